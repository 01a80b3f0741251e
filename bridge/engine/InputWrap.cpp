/*
 * Exposes input state to scripts as static members of one class, with touches copied into plain
 * Lua tables. The Stack specialization is what turns a Touch into such a table, so it has to stand
 * before the code that returns touches. Key queries are raw Lua functions, because their one
 * argument may be a number or a name.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/Input.h"

namespace KestroLua {

using namespace KestroEngine;

// A touch reaches scripts as a table: fingerId, position, deltaPosition, phase, tapCount.
template <>
struct Stack<Touch> {
    static void Push(lua_State* L, const Touch& touch) {
        // Presized for no array items and five named fields. Each value is pushed on top of the
        // table, which is why the table is at -2 when lua_setfield stores the value and pops it; a
        // sixth field should raise the 5.
        lua_createtable(L, 0, 5);
        lua_pushinteger(L, touch.fingerId);
        lua_setfield(L, -2, "fingerId");
        Stack<Vector2>::Push(L, touch.position);
        lua_setfield(L, -2, "position");
        Stack<Vector2>::Push(L, touch.deltaPosition);
        lua_setfield(L, -2, "deltaPosition");
        lua_pushinteger(L, static_cast<int>(touch.phase));
        lua_setfield(L, -2, "phase");
        lua_pushinteger(L, touch.tapCount);
        lua_setfield(L, -2, "tapCount");
    }
};

namespace {

// A key is a key code or the key's input name ("space", "a").
template <bool (*ByCode)(KeyCode), bool (*ByName)(const std::string&)>
int KeyQuery(lua_State* L) {
    // A raw function works on the Lua stack directly and counts its own arguments: both GetKey()
    // and GetKey("a", 1) throw here.
    if (lua_gettop(L) != 1) throw ArgCountError(1, 1, lua_gettop(L));
    // Tests the actual type, not whether the value converts to a number: the string "1" would pass
    // lua_isnumber, yet here it has to be looked up as a key name.
    const bool state = lua_type(L, 1) == LUA_TNUMBER ? ByCode(static_cast<KeyCode>(Check<int>(L, 1)))
                                                     : ByName(Check<std::string>(L, 1));
    lua_pushboolean(L, state);
    return 1;
}

std::vector<Touch> Touches() {
    std::vector<Touch> touches;
    // Each touch is copied, so the list is a snapshot that later input does not change; with no
    // touches it is empty.
    for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::GetTouch(i));
    return touches;
}

}  // namespace

void InputWrap::Register(Registrar& reg) {
    using ByCode = bool (*)(KeyCode);
    using ByName = bool (*)(const std::string&);
    auto cls = reg.Class<Input>("Input");
    // GetKey, GetKeyDown and GetKeyUp are overloaded on code and name; the casts pick the overload
    // for each template argument of KeyQuery.
    cls.StaticProperty("touchCount", &Input::touchCount)
        .StaticProperty("touches", &Touches)
        .StaticProperty("touchSupported", &Input::touchSupported)
        .Static<&Input::GetTouch>("GetTouch")
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("mouseScrollDelta", &Input::mouseScrollDelta)
        .Static<&Input::GetMouseButton>("GetMouseButton")
        .Static<&Input::GetMouseButtonDown>("GetMouseButtonDown")
        .Static<&Input::GetMouseButtonUp>("GetMouseButtonUp")
        .RawStatic("GetKey",
                   &KeyQuery<static_cast<ByCode>(&Input::GetKey), static_cast<ByName>(&Input::GetKey)>)
        .RawStatic(
            "GetKeyDown",
            &KeyQuery<static_cast<ByCode>(&Input::GetKeyDown), static_cast<ByName>(&Input::GetKeyDown)>)
        .RawStatic("GetKeyUp",
                   &KeyQuery<static_cast<ByCode>(&Input::GetKeyUp), static_cast<ByName>(&Input::GetKeyUp)>)
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .Static<&Input::GetAxis>("GetAxis")
        .Static<&Input::GetAxisRaw>("GetAxisRaw");
    // Registered through the class rather than the registrar, unlike KeyCode.
    cls.Enum<TouchPhase>("TouchPhase")
        .Value("Began", TouchPhase::Began)
        .Value("Moved", TouchPhase::Moved)
        .Value("Stationary", TouchPhase::Stationary)
        .Value("Ended", TouchPhase::Ended)
        .Value("Canceled", TouchPhase::Canceled);
}

}  // namespace KestroLua
