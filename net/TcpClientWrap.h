#pragma once

namespace KestroLua {
class Registrar;
}

// GameNet.TcpClient for scripts.
struct GameNet_TcpClientWrap {
    static void Register(KestroLua::Registrar& reg);
    // Module "TcpClient" (the class's table): the callback constructor "PostReceiveBytes".
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};
