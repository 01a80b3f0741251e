#pragma once

namespace KestroLua {
class Registrar;
}

class WaitForSignalWrap {
public:
    static void Register(KestroLua::Registrar& reg);
};
