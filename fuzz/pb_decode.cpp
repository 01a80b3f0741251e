// pb.decode on any bytes: a table or nil and an error, never a fault. A table that decodes must
// encode, and its encoding must decode and encode again to as many bytes.
// Input: one byte choosing the message type, then the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>
#include <lua.hpp>

#include "bridge/modules/PbModule.h"

namespace {

// Every field kind: scalars, a oneof, nesting, packed and unpacked repeats, enums, a map, a group.
const char* kSchema = R"(
file {
  name: "fuzz.proto" package: "fuzz" syntax: "proto3"
  enum_type { name: "Kind" value { name: "NONE" number: 0 } value { name: "SOME" number: 1 } value { name: "NEG" number: -1 } }
  message_type {
    name: "Node"
    field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "u32" number: 2 label: LABEL_OPTIONAL type: TYPE_UINT32 }
    field { name: "s32" number: 3 label: LABEL_OPTIONAL type: TYPE_SINT32 }
    field { name: "i64" number: 4 label: LABEL_OPTIONAL type: TYPE_INT64 }
    field { name: "u64" number: 5 label: LABEL_OPTIONAL type: TYPE_UINT64 }
    field { name: "s64" number: 6 label: LABEL_OPTIONAL type: TYPE_SINT64 }
    field { name: "f32" number: 7 label: LABEL_OPTIONAL type: TYPE_FIXED32 }
    field { name: "f64" number: 8 label: LABEL_OPTIONAL type: TYPE_FIXED64 }
    field { name: "sf32" number: 9 label: LABEL_OPTIONAL type: TYPE_SFIXED32 }
    field { name: "sf64" number: 10 label: LABEL_OPTIONAL type: TYPE_SFIXED64 }
    field { name: "fl" number: 11 label: LABEL_OPTIONAL type: TYPE_FLOAT }
    field { name: "db" number: 12 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
    field { name: "flag" number: 13 label: LABEL_OPTIONAL type: TYPE_BOOL }
    field { name: "text" number: 14 label: LABEL_OPTIONAL type: TYPE_STRING oneof_index: 0 }
    field { name: "blob" number: 15 label: LABEL_OPTIONAL type: TYPE_BYTES oneof_index: 0 }
    field { name: "kind" number: 16 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fuzz.Kind" }
    field { name: "child" number: 17 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    field { name: "children" number: 18 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    field { name: "packed" number: 19 label: LABEL_REPEATED type: TYPE_SINT64 }
    field { name: "unpacked" number: 20 label: LABEL_REPEATED type: TYPE_INT32 options { packed: false } }
    field { name: "kinds" number: 21 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".fuzz.Kind" }
    field { name: "doubles" number: 22 label: LABEL_REPEATED type: TYPE_DOUBLE }
    field { name: "by_id" number: 23 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Node.ByIdEntry" }
    field { name: "by_name" number: 24 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".fuzz.Node.ByNameEntry" }
    nested_type {
      name: "ByIdEntry" options { map_entry: true }
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_UINT64 }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    }
    nested_type {
      name: "ByNameEntry" options { map_entry: true }
      field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
      field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fuzz.Kind" }
    }
    oneof_decl { name: "choice" }
  }
}
file {
  name: "legacy.proto" package: "fuzz" syntax: "proto2" dependency: "fuzz.proto"
  message_type {
    name: "Old"
    field { name: "id" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 }
    field { name: "g" number: 2 label: LABEL_OPTIONAL type: TYPE_GROUP type_name: ".fuzz.Old.G" }
    field { name: "plain" number: 3 label: LABEL_REPEATED type: TYPE_UINT32 }
    field { name: "node" number: 4 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Node" }
    nested_type {
      name: "G"
      field { name: "x" number: 5 label: LABEL_REPEATED type: TYPE_INT32 }
      field { name: "old" number: 6 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fuzz.Old" }
    }
  }
}
)";

// A Lua chunk that returns the probe function, which looks up pb as a global when it runs. A nil
// from the first decode ends the probe quietly, but a failed assert or any other raised error
// reaches the lua_pcall in the fuzzer entry. Only the lengths of the two encodings are compared:
// map entries pass through Lua tables, whose traversal order is unspecified, so their bytes may be
// ordered differently.
const char* kProbe = R"(
    return function(typeName, bytes)
        local t = pb.decode(typeName, bytes)
        if t == nil then return end
        local again = pb.encode(typeName, t)
        local t2 = assert(pb.decode(typeName, again))
        assert(#pb.encode(typeName, t2) == #again)
    end)";

// Closed at exit, so the leak check at the end sees everything freed.
using StatePtr = std::unique_ptr<lua_State, decltype(&lua_close)>;

// Builds the Lua state on the first call and returns the same one from then on, so the schema is
// loaded once and all inputs share the state. Whatever an input leaves on the stack or in globals
// would be seen by the next.
lua_State* State() {
    static StatePtr L(
        [] {
            google::protobuf::FileDescriptorSet set;
            // The schema is a constant, so a failure here is a mistake in its text and not a
            // finding about the input.
            if (!google::protobuf::TextFormat::ParseFromString(kSchema, &set)) __builtin_trap();
            const std::string bytes = set.SerializeAsString();
            lua_State* s = luaL_newstate();
            // The probe needs the base library for assert.
            luaL_openlibs(s);
            lua_pushcfunction(s, &luaopen_pb);
            // Keeps one result, the module table, on top of the stack, where the next line looks
            // up load. The set-up calls use lua_call without protection, so an error raised in
            // them ends the process through Lua's panic handler.
            lua_call(s, 0, 1);
            lua_getfield(s, -1, "load");
            lua_pushlstring(s, bytes.data(), bytes.size());
            // Takes load and its argument off the stack and leaves one result above the module
            // table.
            lua_call(s, 1, 1);
            if (!lua_toboolean(s, -1)) __builtin_trap();
            // Running the chunk leaves the function it returned on top of the stack, and
            // lua_setglobal pops exactly that value. Nothing may be pushed between the two.
            if (luaL_dostring(s, kProbe) != 0) __builtin_trap();
            lua_setglobal(s, "probe");
            // Clears the module table and the result of load, so the first input starts with an
            // empty stack.
            lua_settop(s, 0);
            return s;
        }(),
        &lua_close);
    return L.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    lua_State* L = State();
    lua_getglobal(L, "probe");
    // The bytes 03 08 01 choose fuzz.Old, as 3 is odd, and leave 08 01 as the message: field 1,
    // id, with the value 1.
    lua_pushstring(L, data[0] % 2 == 0 ? "fuzz.Node" : "fuzz.Old");
    // The length is passed along, so zero bytes inside the message survive. An input of one byte
    // decodes an empty message.
    lua_pushlstring(L, reinterpret_cast<const char*>(data + 1), size - 1);
    if (lua_pcall(L, 2, 0, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        // Running out of memory is tolerated, being a limit of the run and not a wrong answer. The
        // null test comes first because lua_tostring gives null for an error value that is neither
        // a string nor a number, and std::string must not be built from null.
        if (message == nullptr || std::string(message).find("not enough memory") == std::string::npos) {
            std::fprintf(stderr, "pb probe failed: %s\n", message != nullptr ? message : "?");
            __builtin_trap();
        }
    }
    // A tolerated error leaves its message on the stack. Without this line such messages would
    // pile up in the shared state.
    lua_settop(L, 0);
    return 0;
}
