#pragma once

#include <stdexcept>
#include <string>

#include <lua.hpp>

#include "bridge/modules/PbSchema.h"

// A Lua value that does not fit its field; the text names the field path.
class PbEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Encodes the Lua table at `index` as a `message`. Fields are written in number order; keys that
// name no field are ignored; proto3 fields without presence are left out when they hold their
// default; repeated scalars are packed where the schema packs them.
std::string PbEncode(lua_State* L, const PbSchema& schema, const google::protobuf::Descriptor* message,
                     int index);
