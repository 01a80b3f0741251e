#pragma once

#include <string>

// Lua folders and library switches of the Lua host. The folders follow the configured application.
class LuaConst {
public:
    // Development layout only; this build reads scripts through the script loader.
    static std::string luaDir();
    static std::string kestroLuaDir();
    // Platform folder inside luaResDir.
    static const std::string osDir;
    // "<persistent data>/<osDir>/Lua": searched only by the bridge's plain reader outside pack mode.
    static std::string luaResDir();
    // Folder of the remote-debugger scripts.
    static std::string zbsDir();

    static bool openLuaCjson;
    // LuaSocket is not part of this build: on, it only logs that the socket modules are missing.
    static bool openLuaSocket;
    static bool openZbsDebugger;
};
