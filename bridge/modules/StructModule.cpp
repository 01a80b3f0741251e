#include "bridge/modules/StructModule.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bridge/modules/ModuleBoundary.h"

// The bodies below raise Lua errors directly: they hold no object with a destructor, and build
// their results in a luaL_Buffer.
namespace {

constexpr int kMaxIntSize = 8;
constexpr int kMaxAlign = 8;                        // alignment of the widest native scalar
constexpr int kMaxCount = 1 << 30;                  // largest count a format may give
constexpr double kExactLimit = 9007199254740992.0;  // 2^53: integers beyond it lose digits in a double

enum class Endian { Little, Big };

struct Format {
    const char* at;
    const char* end;
    Endian endian = std::endian::native == std::endian::big ? Endian::Big : Endian::Little;
    int align = 1;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int ReadCount(lua_State* L, Format& f, int fallback) {
    if (f.at == f.end || !IsDigit(*f.at)) return fallback;
    long long n = 0;
    while (f.at != f.end && IsDigit(*f.at)) {
        n = n * 10 + (*f.at++ - '0');
        if (n > kMaxCount) luaL_error(L, "count in format is too large");
    }
    return static_cast<int>(n);
}

bool IsIntegerOption(char opt) {
    switch (opt) {
        case 'b':
        case 'B':
        case 'h':
        case 'H':
        case 'l':
        case 'L':
        case 'T':
        case 'i':
        case 'I':
            return true;
        default:
            return false;
    }
}

// Size in bytes of the next option's value (0 for options that take no room or have variable size).
size_t OptionSize(lua_State* L, char opt, Format& f) {
    switch (opt) {
        case 'b':
        case 'B':
            return 1;
        case 'h':
        case 'H':
            return sizeof(short);
        case 'l':
        case 'L':
            return sizeof(long);
        case 'T':
            return sizeof(size_t);
        case 'f':
            return sizeof(float);
        case 'd':
            return sizeof(double);
        case 'x':
            return 1;
        case 'c':
            return static_cast<size_t>(ReadCount(L, f, 1));
        case 'i':
        case 'I': {
            int size = ReadCount(L, f, sizeof(int));
            if (size < 1 || size > kMaxIntSize)
                luaL_error(L, "integral size %d is out of limits [1,%d]", size, kMaxIntSize);
            return static_cast<size_t>(size);
        }
        default:
            return 0;
    }
}

size_t PaddingBefore(lua_State* L, size_t offset, const Format& f, char opt, size_t size) {
    if (size == 0 || opt == 'c' || opt == 'x') return 0;
    size_t align = size < static_cast<size_t>(f.align) ? size : static_cast<size_t>(f.align);
    if (align <= 1) return 0;
    if ((align & (align - 1)) != 0) luaL_error(L, "format asks for alignment not power of 2");
    return (align - (offset & (align - 1))) & (align - 1);
}

// Endianness, alignment and spaces; anything else is not an option.
void ControlOption(lua_State* L, char opt, Format& f) {
    switch (opt) {
        case ' ':
            return;
        case '<':
            f.endian = Endian::Little;
            return;
        case '>':
            f.endian = Endian::Big;
            return;
        case '=':
            f.endian = std::endian::native == std::endian::big ? Endian::Big : Endian::Little;
            return;
        case '!': {
            int align = ReadCount(L, f, kMaxAlign);
            if (align < 1 || (align & (align - 1)) != 0)
                luaL_error(L, "alignment %d is not a power of 2", align);
            f.align = align;
            return;
        }
        default:
            luaL_argerror(L, 1, lua_pushfstring(L, "invalid format option '%c'", opt));
    }
}

void PutBytes(luaL_Buffer* b, uint64_t value, size_t size, Endian endian) {
    char bytes[kMaxIntSize];
    for (size_t i = 0; i < size; ++i) {
        size_t at = endian == Endian::Little ? i : size - 1 - i;
        bytes[at] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
    luaL_addlstring(b, bytes, size);
}

uint64_t GetBytes(const char* data, size_t size, Endian endian) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) {
        size_t at = endian == Endian::Little ? size - 1 - i : i;
        value = (value << 8) | static_cast<unsigned char>(data[at]);
    }
    return value;
}

// A whole number that fits `size` bytes as either a signed or an unsigned value, as two's complement.
uint64_t CheckInteger(lua_State* L, int arg, size_t size) {
    lua_Number n = luaL_checknumber(L, arg);
    if (!std::isfinite(n) || std::trunc(n) != n)
        luaL_argerror(L, arg, "number has no integer representation");
    const double low = -std::ldexp(1.0, static_cast<int>(size * 8 - 1));
    const double high = std::ldexp(1.0, static_cast<int>(size * 8));  // exclusive
    if (n < low || n >= high) luaL_argerror(L, arg, "integer overflow");
    if (n < 0) return static_cast<uint64_t>(static_cast<int64_t>(n));
    return static_cast<uint64_t>(n);
}

float ToFloat(lua_Number n) {
    if (std::isfinite(n) && std::fabs(n) > FLT_MAX)
        return std::copysign(INFINITY, static_cast<float>(n > 0 ? 1 : -1));
    return static_cast<float>(n);
}

int Pack(lua_State* L) {
    size_t formatSize = 0;
    const char* format = luaL_checklstring(L, 1, &formatSize);
    Format f{format, format + formatSize};
    int arg = 2;
    size_t total = 0;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    while (f.at != f.end) {
        char opt = *f.at++;
        size_t size = OptionSize(L, opt, f);
        size_t padding = PaddingBefore(L, total, f, opt, size);
        total += padding;
        while (padding-- > 0) luaL_addchar(&b, '\0');
        if (IsIntegerOption(opt)) {
            PutBytes(&b, CheckInteger(L, arg, size), size, f.endian);
            ++arg;
        } else if (opt == 'x') {
            luaL_addchar(&b, '\0');
        } else if (opt == 'f') {
            PutBytes(&b, std::bit_cast<uint32_t>(ToFloat(luaL_checknumber(L, arg++))), size, f.endian);
        } else if (opt == 'd') {
            PutBytes(&b, std::bit_cast<uint64_t>(static_cast<double>(luaL_checknumber(L, arg++))), size,
                     f.endian);
        } else if (opt == 'c' || opt == 's') {
            size_t length = 0;
            const char* s = luaL_checklstring(L, arg, &length);
            if (opt == 's' && std::memchr(s, '\0', length) != nullptr)
                luaL_argerror(L, arg, "string contains zeros");
            if (size == 0) size = length;
            if (length < size) luaL_argerror(L, arg, "string too short");
            luaL_addlstring(&b, s, size);
            if (opt == 's') {
                luaL_addchar(&b, '\0');
                ++size;
            }
            ++arg;
        } else {
            ControlOption(L, opt, f);
        }
        total += size;
    }
    luaL_pushresult(&b);
    return 1;
}

void CheckRoom(lua_State* L, size_t pos, size_t size, size_t length) {
    if (size > length || pos > length - size) luaL_argerror(L, 2, "data string too short");
}

void PushInteger(lua_State* L, char opt, uint64_t bits, size_t size, size_t pos) {
    double value;
    if (opt >= 'a' && opt <= 'z') {  // signed: extend the sign bit
        if (size < 8 && (bits >> (size * 8 - 1)) & 1) bits |= ~uint64_t{0} << (size * 8);
        value = static_cast<double>(static_cast<int64_t>(bits));
    } else {
        value = static_cast<double>(bits);
    }
    if (size > 6 && std::fabs(value) > kExactLimit)
        luaL_error(L, "integer at position %d does not fit a Lua number exactly", static_cast<int>(pos + 1));
    lua_pushnumber(L, value);
}

int Unpack(lua_State* L) {
    size_t formatSize = 0, length = 0;
    const char* format = luaL_checklstring(L, 1, &formatSize);
    const char* data = luaL_checklstring(L, 2, &length);
    lua_Integer init = luaL_optinteger(L, 3, 1);
    luaL_argcheck(L, init >= 1 && static_cast<size_t>(init - 1) <= length, 3,
                  "initial position out of string");
    size_t pos = static_cast<size_t>(init - 1);
    Format f{format, format + formatSize};
    int results = 0;
    while (f.at != f.end) {
        char opt = *f.at++;
        size_t size = OptionSize(L, opt, f);
        size_t padding = PaddingBefore(L, pos, f, opt, size);
        if (padding > length - pos) luaL_argerror(L, 2, "data string too short");
        pos += padding;
        CheckRoom(L, pos, size, length);
        luaL_checkstack(L, 2, "too many results");
        if (IsIntegerOption(opt)) {
            PushInteger(L, opt, GetBytes(data + pos, size, f.endian), size, pos);
            ++results;
        } else if (opt == 'x') {
        } else if (opt == 'f') {
            lua_pushnumber(L,
                           std::bit_cast<float>(static_cast<uint32_t>(GetBytes(data + pos, size, f.endian))));
            ++results;
        } else if (opt == 'd') {
            lua_pushnumber(L, std::bit_cast<double>(GetBytes(data + pos, size, f.endian)));
            ++results;
        } else if (opt == 'c') {
            if (size == 0) {  // c0: the length is the value read just before
                if (results == 0 || !lua_isnumber(L, -1)) luaL_error(L, "format 'c0' needs a previous size");
                lua_Number n = lua_tonumber(L, -1);
                if (!(n >= 0) || std::trunc(n) != n) luaL_error(L, "format 'c0' needs a previous size");
                if (n > static_cast<lua_Number>(length - pos)) luaL_argerror(L, 2, "data string too short");
                size = static_cast<size_t>(n);
                lua_pop(L, 1);
                --results;
            }
            lua_pushlstring(L, data + pos, size);
            ++results;
        } else if (opt == 's') {
            const void* zero = std::memchr(data + pos, '\0', length - pos);
            if (zero == nullptr) luaL_argerror(L, 2, "unfinished string in data");
            size = static_cast<size_t>(static_cast<const char*>(zero) - (data + pos)) + 1;
            lua_pushlstring(L, data + pos, size - 1);
            ++results;
        } else {
            ControlOption(L, opt, f);
        }
        pos += size;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(pos + 1));
    return results + 1;
}

int Size(lua_State* L) {
    size_t formatSize = 0;
    const char* format = luaL_checklstring(L, 1, &formatSize);
    Format f{format, format + formatSize};
    size_t pos = 0;
    while (f.at != f.end) {
        char opt = *f.at++;
        size_t size = OptionSize(L, opt, f);
        pos += PaddingBefore(L, pos, f, opt, size);
        if (opt == 's') luaL_argerror(L, 1, "option 's' has no fixed size");
        if (opt == 'c' && size == 0) luaL_argerror(L, 1, "option 'c0' has no fixed size");
        if (size == 0 && opt != 'c') ControlOption(L, opt, f);
        pos += size;
    }
    lua_pushnumber(L, static_cast<lua_Number>(pos));
    return 1;
}

int Open(lua_State* L) {
    static const luaL_Reg functions[] = {
        {"pack", &NativeModules::Guarded<&Pack>},
        {"unpack", &NativeModules::Guarded<&Unpack>},
        {"size", &NativeModules::Guarded<&Size>},
        {nullptr, nullptr},
    };
    luaL_register(L, "struct", functions);
    return 1;
}

}  // namespace

extern "C" int luaopen_struct(lua_State* L) {
    return NativeModules::Guarded<&Open>(L);
}
