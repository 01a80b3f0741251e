/*
 * Defines the library switches and builds the Lua folder paths anew on each call, so they follow
 * the application's current paths.
 */
#include "script/LuaConst.h"

#include "engine/core/Application.h"

using KestroEngine::Application;

const std::string LuaConst::osDir = "Android";
bool LuaConst::openLuaCjson = true;
bool LuaConst::openLuaSocket = false;
bool LuaConst::openZbsDebugger = false;

std::string LuaConst::luaDir() {
    return Application::appPackagePath() + "/Lua";
}

std::string LuaConst::kestroLuaDir() {
    return Application::appPackagePath() + "/KestroLua/Lua";
}

std::string LuaConst::luaResDir() {
    return Application::persistentDataPath() + "/" + osDir + "/Lua";
}

// Ends in a slash, unlike the other folders, so append file names directly.
std::string LuaConst::zbsDir() {
    return luaResDir() + "/mobdebug/";
}
