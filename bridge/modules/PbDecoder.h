#pragma once

#include <string_view>

#include <lua.hpp>

#include <google/protobuf/descriptor.h>

// Pushes a table for the `message` held in `bytes`; throws PbWire::Error on malformed input (the
// stack may then hold partial results; the caller resets it). Only fields present on the wire are
// set: no defaults are filled in and no empty tables are made for absent repeated fields or maps.
// Enums decode to their names (numbers the schema does not know stay numbers); 64-bit integers
// decode to numbers up to 2^53 in magnitude and to decimal strings beyond. Unknown fields are skipped.
void PbDecode(lua_State* L, const google::protobuf::Descriptor* message, std::string_view bytes);
