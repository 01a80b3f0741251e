/*
 * Exposes the codec to Lua as six functions that share one PbSchema per Lua state. Open gets the
 * schema from PushSchema, which builds it on first use, and binds it to each function as an
 * upvalue; the functions then resolve type names in it and hand the work to PbEncode, PbDecode or
 * the descriptors. Bad arguments and values that cannot be encoded leave as C++ exceptions for
 * NativeModules::Guarded, while a failed load or malformed input bytes come back as ordinary
 * results.
 */
#include "bridge/modules/PbModule.h"

#include <new>
#include <string>

#include "bridge/modules/ModuleBoundary.h"
#include "bridge/modules/PbDecoder.h"
#include "bridge/modules/PbEncoder.h"
#include "bridge/modules/PbSchema.h"
#include "bridge/modules/PbWire.h"

namespace gp = google::protobuf;
using NativeModules::ArgumentError;
using NativeModules::CheckString;

namespace {

// The registry key of the state's schema userdata.
const char kSchemaKey = 0;

static_assert(alignof(PbSchema) <= 8, "Lua userdata is 8-byte aligned");

// Valid only inside a closure made by Open, whose first upvalue is the schema userdata. That
// upvalue also keeps the schema alive while the function can still be called.
PbSchema& Schema(lua_State* L) {
    return *static_cast<PbSchema*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Lua frees the userdata's memory but runs no C++ destructor, so __gc has to.
int CollectSchema(lua_State* L) {
    static_cast<PbSchema*>(lua_touserdata(L, 1))->~PbSchema();
    return 0;
}

// The schema lookups strip one leading dot, so a name given out here can be passed straight back
// in.
std::string DottedName(const std::string& fullName) {
    return "." + fullName;
}

// Throws on an unknown name, where type, fields and enum answer nil.
const gp::Descriptor* MessageArg(lua_State* L, int arg) {
    const std::string_view name = CheckString(L, arg);
    const gp::Descriptor* message = Schema(L).FindMessage(name);
    if (message == nullptr) throw ArgumentError(arg, "unknown message type '" + std::string(name) + "'");
    return message;
}

void PushString(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
}

int Load(lua_State* L) {
    const std::string error = Schema(L).Load(CheckString(L, 1));
    if (error.empty()) {
        lua_pushboolean(L, 1);
        return 1;
    }
    lua_pushboolean(L, 0);
    PushString(L, error);
    return 2;
}

int Encode(lua_State* L) {
    const gp::Descriptor* message = MessageArg(L, 1);
    NativeModules::CheckTable(L, 2);
    lua_settop(L, 2);
    PushString(L, PbEncode(L, Schema(L), message, 2));
    return 1;
}

int Decode(lua_State* L) {
    const gp::Descriptor* message = MessageArg(L, 1);
    const std::string_view bytes = CheckString(L, 2);
    // Sets the height that the catch block goes back to: PbDecode may throw with half-built tables
    // on the stack.
    lua_settop(L, 2);
    try {
        PbDecode(L, message, bytes);
        return 1;
    } catch (const PbWire::Error& e) {
        lua_settop(L, 2);
        lua_pushnil(L);
        lua_pushstring(L, e.what());
        return 2;
    }
}

int Type(lua_State* L) {
    const std::string_view name = CheckString(L, 1);
    if (const gp::Descriptor* message = Schema(L).FindMessage(name)) {
        PushString(L, DottedName(message->full_name()));
        PushString(L, message->name());
        lua_pushliteral(L, "message");
        return 3;
    }
    if (const gp::EnumDescriptor* e = Schema(L).FindEnum(name)) {
        PushString(L, DottedName(e->full_name()));
        PushString(L, e->name());
        lua_pushliteral(L, "enum");
        return 3;
    }
    lua_pushnil(L);
    return 1;
}

std::string FieldTypeName(const gp::FieldDescriptor* field) {
    // A map field is a repeated entry message underneath, so it shows the entry type's name and
    // the label "repeated".
    if (field->message_type() != nullptr) return DottedName(field->message_type()->full_name());
    if (field->enum_type() != nullptr) return DottedName(field->enum_type()->full_name());
    return field->type_name();
}

const char* LabelName(const gp::FieldDescriptor* field) {
    switch (field->label()) {
        case gp::FieldDescriptor::LABEL_REQUIRED:
            return "required";
        case gp::FieldDescriptor::LABEL_REPEATED:
            return "repeated";
        default:
            return "optional";
    }
}

int Fields(lua_State* L) {
    const gp::Descriptor* message = Schema(L).FindMessage(CheckString(L, 1));
    if (message == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    const auto& fields = Schema(L).FieldsByNumber(message);
    lua_createtable(L, static_cast<int>(fields.size()), 0);
    int i = 0;
    for (const gp::FieldDescriptor* field : fields) {
        lua_createtable(L, 0, 4);
        PushString(L, field->name());
        lua_setfield(L, -2, "name");
        lua_pushnumber(L, field->number());
        lua_setfield(L, -2, "number");
        PushString(L, FieldTypeName(field));
        lua_setfield(L, -2, "type");
        lua_pushstring(L, LabelName(field));
        lua_setfield(L, -2, "label");
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

int Enum(lua_State* L) {
    const gp::EnumDescriptor* e = Schema(L).FindEnum(CheckString(L, 1));
    const int type = lua_type(L, 2);
    if (type != LUA_TNUMBER && type != LUA_TSTRING)
        throw ArgumentError(2, "string or number expected, got " + std::string(luaL_typename(L, 2)));
    if (e == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    if (type == LUA_TNUMBER) {
        const lua_Number n = lua_tonumber(L, 2);
        // The range test must come first, because casting an out-of-range double to int is
        // undefined; NaN fails it too. 1.5 passes the range but differs from its cast 1 and gives
        // nil.
        const gp::EnumValueDescriptor* v = n >= -2147483648.0 && n <= 2147483647.0 && n == static_cast<int>(n)
                                               ? e->FindValueByNumber(static_cast<int>(n))
                                               : nullptr;
        if (v == nullptr)
            lua_pushnil(L);
        else
            PushString(L, v->name());
        return 1;
    }
    const gp::EnumValueDescriptor* v = e->FindValueByName(lua_tostring(L, 2));
    if (v == nullptr)
        lua_pushnil(L);
    else
        lua_pushnumber(L, v->number());
    return 1;
}

// Pushes the state's schema, made on first use so that every opening shares it.
void PushSchema(lua_State* L) {
    // The address of kSchemaKey is the key, so it cannot collide with another module's entry; its
    // value is never read.
    lua_pushlightuserdata(L, const_cast<char*>(&kSchemaKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isuserdata(L, -1)) return;
    lua_pop(L, 1);
    // The metatable comes first: once the schema is built, nothing may fail before __gc is set.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &CollectSchema);
    lua_setfield(L, -2, "__gc");
    void* memory = lua_newuserdata(L, sizeof(PbSchema));
    // Should the constructor throw, the block still has no metatable, so __gc will not destroy an
    // object that was never built.
    new (memory) PbSchema();
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    lua_remove(L, -2);
    // The registry entry keeps the schema until the state closes, so opening again finds the
    // loaded sets.
    lua_pushlightuserdata(L, const_cast<char*>(&kSchemaKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

int Open(lua_State* L) {
    static const luaL_Reg functions[] = {
        {"load", &NativeModules::Guarded<&Load>},     {"encode", &NativeModules::Guarded<&Encode>},
        {"decode", &NativeModules::Guarded<&Decode>}, {"type", &NativeModules::Guarded<&Type>},
        {"fields", &NativeModules::Guarded<&Fields>}, {"enum", &NativeModules::Guarded<&Enum>},
    };
    static const luaL_Reg none[] = {{nullptr, nullptr}};
    // Sets up the module table without functions, since this call cannot attach upvalues; the loop
    // adds the closures. The stack is then the module table and the schema, so with a closure on
    // top the table is at -3.
    luaL_register(L, "pb", none);
    PushSchema(L);
    for (const luaL_Reg& f : functions) {
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, f.func, 1);
        lua_setfield(L, -3, f.name);
    }
    lua_pop(L, 1);
    return 1;
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
    return NativeModules::Guarded<&Open>(L);
}
