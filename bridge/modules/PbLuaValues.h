#pragma once

#include <cstdint>
#include <string>

#include <lua.hpp>

// How 64-bit integers cross between Lua numbers (doubles) and the wire.
namespace PbLuaValues {

// Largest magnitude below which every integer is a double: values beyond it become decimal strings.
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;

void PushSigned(lua_State* L, std::int64_t v);
void PushUnsigned(lua_State* L, std::uint64_t v);

// An integer read from Lua: a whole number, or a decimal string for values a number cannot hold.
struct WholeNumber {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// False, with the reason, when the value at `index` is no integer.
bool ReadWholeNumber(lua_State* L, int index, WholeNumber& out, std::string& why);

// Range checks; each gives the two's complement bits to write.
bool FitsSigned(const WholeNumber& n, int bits, std::uint64_t& out);
bool FitsUnsigned(const WholeNumber& n, int bits, std::uint64_t& out);

}  // namespace PbLuaValues
