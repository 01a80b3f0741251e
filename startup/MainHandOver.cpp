#include <stdexcept>

#include <lua.hpp>

#include "bridge/LuaRef.h"
#include "script/LuaManager.h"
#include "startup/Main.h"
#include "startup/StartupManifest.h"

namespace {

// The two halves of the hand-over chunk. Nothing from the server is spliced into them: the values go
// into the module's table through the Lua API between the two, so no text can break out of a literal.
constexpr std::string_view kLoadMain =
    "\r\n        TestByLocalUrl = nil"
    "\r\n        return require('Main')"
    "\r\n        ";
constexpr std::string_view kStartMain =
    "\r\n        local m = require('Main')"
    "\r\n        coroutine.start(m.Main)"
    "\r\n        ";

}  // namespace

void Main::HandOver(const HandOverValues& values) {
    static_assert(TestByLocalUrl == "nil", "the hand-over chunk sets TestByLocalUrl to nil");
    // The first use after isReady: creates the Lua host, whose script loader knows every script pack.
    LuaManager* lua = LuaManager::instance();
    if (!lua) throw std::runtime_error("hand-over: no Lua host (start-up has not marked the host ready)");

    const std::vector<KestroLua::LuaRef> loaded = lua->DoString(kLoadMain, "Main");
    if (loaded.empty() || loaded.front().type() != LUA_TTABLE)
        throw std::runtime_error("hand-over: the Lua module 'Main' did not return a table");
    const KestroLua::LuaTable m(loaded.front());
    m.Set("startLoadingProcess", values.startLoadingProcess);
    m.Set("mainVersion", MainVersion);
    m.Set("buildVersion", BuildVersion);
    m.Set("resourceVersion", values.resourceVersion);
    m.Set("resourceHost", values.resourceHost);
    m.Set("projectFolder", std::string(ProjectFolder));
    m.Set("startupDefines", values.startupDefines);
    lua->DoString(kStartMain, "Main");

    s_isScriptReady = true;
    StartupManifest::Clear();
}
