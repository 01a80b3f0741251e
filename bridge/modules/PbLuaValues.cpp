/*
 * Carries integers between Lua values and 64-bit wire values. The push functions choose a number
 * up to kExactLimit and decimal text above it. In the other direction ReadWholeNumber splits a
 * number or such text into sign and magnitude, and a Fits function then checks the field's width
 * and yields the bits.
 */
#include "bridge/modules/PbLuaValues.h"

#include <cmath>

namespace PbLuaValues {

void PushSigned(lua_State* L, std::int64_t v) {
    // Negating in unsigned arithmetic keeps INT64_MIN defined: its magnitude comes out as 2^63.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    if (magnitude <= kExactLimit) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
    } else {
        const std::string text = std::to_string(v);
        lua_pushlstring(L, text.data(), text.size());
    }
}

void PushUnsigned(lua_State* L, std::uint64_t v) {
    if (v <= kExactLimit) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
    } else {
        const std::string text = std::to_string(v);
        lua_pushlstring(L, text.data(), text.size());
    }
}

namespace {

bool FromNumber(lua_Number n, WholeNumber& out, std::string& why) {
    if (!std::isfinite(n) || std::trunc(n) != n) {
        why = "number has no integer representation";
        return false;
    }
    // 2^64 itself is refused, since casting it to uint64 would be undefined.
    if (std::fabs(n) >= 18446744073709551616.0) {  // 2^64
        why = "integer overflow";
        return false;
    }
    out.negative = n < 0;
    out.magnitude = static_cast<std::uint64_t>(std::fabs(n));
    return true;
}

bool FromDecimal(const char* s, std::size_t size, WholeNumber& out, std::string& why) {
    why = "not a decimal integer";
    std::size_t i = 0;
    out.negative = size > 0 && s[0] == '-';
    if (out.negative) ++i;
    if (i == size) return false;
    out.magnitude = 0;
    for (; i < size; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        const auto digit = static_cast<std::uint64_t>(s[i] - '0');
        // Tests before multiplying: after 1844674407370955161 a final 5 gives UINT64_MAX and
        // passes, while a 6 is refused.
        if (out.magnitude > (UINT64_MAX - digit) / 10) {
            why = "integer overflow";
            return false;
        }
        out.magnitude = out.magnitude * 10 + digit;
    }
    return true;
}

}  // namespace

bool ReadWholeNumber(lua_State* L, int index, WholeNumber& out, std::string& why) {
    switch (lua_type(L, index)) {
        case LUA_TNUMBER:
            return FromNumber(lua_tonumber(L, index), out, why);
        case LUA_TSTRING: {
            std::size_t size = 0;
            const char* s = lua_tolstring(L, index, &size);
            return FromDecimal(s, size, out, why);
        }
        default:
            why = std::string("number expected, got ") + luaL_typename(L, index);
            return false;
    }
}

bool FitsSigned(const WholeNumber& n, int bits, std::uint64_t& out) {
    const std::uint64_t limit = std::uint64_t{1} << (bits - 1);
    // The negative side reaches one further: for 32 bits, -2147483648 passes and 2147483648 does
    // not.
    if (n.negative ? n.magnitude > limit : n.magnitude >= limit) return false;
    out = n.negative ? 0 - n.magnitude : n.magnitude;
    return true;
}

bool FitsUnsigned(const WholeNumber& n, int bits, std::uint64_t& out) {
    // The text "-0" is read as negative with magnitude 0 and must still count as zero.
    if (n.negative && n.magnitude != 0) return false;
    // The width test comes first because shifting by 64 is undefined.
    if (bits < 64 && n.magnitude >= (std::uint64_t{1} << bits)) return false;
    out = n.magnitude;
    return true;
}

}  // namespace PbLuaValues
