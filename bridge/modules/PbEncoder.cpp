/*
 * Turns a Lua table into protobuf wire bytes by walking the schema's fields, not the table's keys.
 * Message fetches a field by name, Field picks between map, array, single value and leaving it
 * out, and Single and Scalar append tag and value. Submessages recurse through Message into the
 * same output string and get their length put in front once the body is known. An Encoder serves
 * one PbEncode call: a failure throws PbEncodeError and leaves its path, its depth and the Lua
 * stack as they stood.
 */
#include "bridge/modules/PbEncoder.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <vector>

#include "bridge/modules/PbFieldWire.h"
#include "bridge/modules/PbLimits.h"
#include "bridge/modules/PbLuaValues.h"
#include "bridge/modules/PbWire.h"

namespace gp = google::protobuf;
using FD = gp::FieldDescriptor;

namespace {

class Encoder {
public:
    Encoder(lua_State* L, const PbSchema& schema) : m_L(L), m_schema(schema) {}

    void Message(std::string& out, const gp::Descriptor* message, int table) {
        Enter();
        for (const FD* field : m_schema.FieldsByNumber(message)) {
            lua_pushlstring(m_L, field->name().data(), field->name().size());
            // The raw read runs no __index metamethod, so no Lua code can change the table in the
            // middle of an encode.
            lua_rawget(m_L, table);
            if (!lua_isnil(m_L, -1)) {
                m_path.push_back(field->name());
                Field(out, field, lua_gettop(m_L));
                m_path.pop_back();
            }
            lua_pop(m_L, 1);
        }
        --m_depth;
    }

private:
    // Every message level counts, map entries included, as the decoder counts them.
    void Enter() {
        // Tested before the increment: the top message enters at 0, so 100 levels below it pass
        // and the next one fails. A map of messages uses two levels per step, one for the entry
        // and one for the message.
        if (m_depth > PbLimits::kMaxDepth)
            Fail("nesting is deeper than " + std::to_string(PbLimits::kMaxDepth) +
                 " (a table that holds itself?)");
        // Lua grants a C function only a limited number of slots, so each level reserves its own.
        // A level uses at most four: the field value, then a map's key, value and key copy.
        if (!lua_checkstack(m_L, 8)) Fail("Lua stack overflow");
        ++m_depth;
    }

    // Joins the path with dots but sets indices directly behind their field: "items", "[2]", "id"
    // reads items[2].id. Nothing is unwound, as the Encoder is dropped after the throw.
    [[noreturn]] void Fail(const std::string& why) const {
        std::string path;
        for (const std::string& part : m_path)
            path += (path.empty() || part.front() == '[' ? "" : ".") + part;
        throw PbEncodeError(path.empty() ? why : "field '" + path + "': " + why);
    }

    void ExpectTable(int index) const {
        if (lua_type(m_L, index) != LUA_TTABLE)
            Fail(std::string("table expected, got ") + luaL_typename(m_L, index));
    }

    void Field(std::string& out, const FD* field, int value) {
        if (field->is_map()) return Map(out, field, value);
        if (!field->is_repeated()) {
            // Only fields without presence may be dropped; a proto3 optional or a oneof member set
            // to 0 is written, so the reader can tell it from unset.
            if (!field->has_presence() && IsDefault(field, value)) return;
            return Single(out, field, value);
        }
        ExpectTable(value);
        const auto count = static_cast<int>(lua_objlen(m_L, value));
        if (count == 0) return;
        const bool packed = field->is_packed();
        // A packed array is one tag, one length and the bare values: field 5 holding 1 and 300
        // becomes 2A 03 01 AC 02. The length goes in last, at `body`, because varint sizes are not
        // known beforehand.
        if (packed) PbWire::PutTag(out, static_cast<std::uint32_t>(field->number()), PbWire::Length);
        const std::size_t body = out.size();
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(m_L, value, i);
            m_path.push_back("[" + std::to_string(i) + "]");
            if (lua_isnil(m_L, -1)) Fail("array has a hole");
            if (packed)
                Scalar(out, field, lua_gettop(m_L));
            else
                Single(out, field, lua_gettop(m_L));
            m_path.pop_back();
            lua_pop(m_L, 1);
        }
        if (packed) PbWire::PrefixLength(out, body);
    }

    // One occurrence: tag and value.
    void Single(std::string& out, const FD* field, int value) {
        const auto number = static_cast<std::uint32_t>(field->number());
        if (field->type() == FD::TYPE_GROUP) {
            ExpectTable(value);
            PbWire::PutTag(out, number, PbWire::StartGroup);
            Message(out, field->message_type(), value);
            PbWire::PutTag(out, number, PbWire::EndGroup);
            return;
        }
        PbWire::PutTag(out, number, PbFieldWireType(field));
        if (field->type() == FD::TYPE_MESSAGE) {
            ExpectTable(value);
            const std::size_t body = out.size();
            Message(out, field->message_type(), value);
            PbWire::PrefixLength(out, body);
            return;
        }
        Scalar(out, field, value);
    }

    // Map entries: one length-delimited entry per key, key and value always written.
    void Map(std::string& out, const FD* field, int value) {
        ExpectTable(value);
        const FD* keyField = field->message_type()->map_key();
        const FD* valueField = field->message_type()->map_value();
        lua_pushnil(m_L);
        // Entries come out in lua_next order, which is unspecified, so equal tables can give
        // different bytes. The loop must leave the key on top for the next call, hence the pop of
        // two: the value and the key copy.
        while (lua_next(m_L, value) != 0) {
            const int v = lua_gettop(m_L);
            lua_pushvalue(m_L, v - 1);  // a copy: converting the key itself would upset lua_next
            const int k = lua_gettop(m_L);
            m_path.push_back("[key]");
            PbWire::PutTag(out, static_cast<std::uint32_t>(field->number()), PbWire::Length);
            const std::size_t body = out.size();
            Enter();
            // Single is called directly, past Field's default test, so a key of 0 or an empty
            // value still reaches the wire.
            Single(out, keyField, k);
            m_path.back() = "[value]";
            Single(out, valueField, v);
            --m_depth;
            PbWire::PrefixLength(out, body);
            m_path.pop_back();
            lua_pop(m_L, 2);
        }
    }

    // Decides whether a value may be left out. Text it cannot judge, such as an unknown enum name
    // or a malformed number, counts as not default, so that Scalar gets it and reports the error.
    bool IsDefault(const FD* field, int value) const {
        switch (lua_type(m_L, value)) {
            case LUA_TNUMBER: {
                // Floating fields compare bits, so -0.0 is kept and written; for integers it is
                // plain zero.
                const lua_Number n = lua_tonumber(m_L, value);
                return field->cpp_type() == FD::CPPTYPE_DOUBLE || field->cpp_type() == FD::CPPTYPE_FLOAT
                           ? std::bit_cast<std::uint64_t>(static_cast<double>(n)) == 0
                           : n == 0;
            }
            case LUA_TBOOLEAN:
                return !lua_toboolean(m_L, value);
            case LUA_TSTRING: {
                if (field->cpp_type() == FD::CPPTYPE_STRING) return lua_objlen(m_L, value) == 0;
                if (field->cpp_type() == FD::CPPTYPE_ENUM) {
                    const gp::EnumValueDescriptor* v =
                        field->enum_type()->FindValueByName(lua_tostring(m_L, value));
                    return v != nullptr && v->number() == 0;
                }
                PbLuaValues::WholeNumber n;
                std::string why;
                return PbLuaValues::ReadWholeNumber(m_L, value, n, why) && n.magnitude == 0;
            }
            default:
                return false;
        }
    }

    // Gives 64 bits even for narrow types. A negative int32 comes back sign-extended, so -1 is all
    // ones and takes ten varint bytes, the form protobuf uses for int32 and enum.
    std::uint64_t Integer(const FD* field, int value, bool isSigned, int bits) const {
        PbLuaValues::WholeNumber n;
        std::string why;
        if (!PbLuaValues::ReadWholeNumber(m_L, value, n, why)) Fail(why);
        std::uint64_t bitsOut = 0;
        const bool fits = isSigned ? PbLuaValues::FitsSigned(n, bits, bitsOut)
                                   : PbLuaValues::FitsUnsigned(n, bits, bitsOut);
        if (!fits) Fail("integer out of range for " + std::string(field->type_name()));
        return bitsOut;
    }

    double Number(int value) const {
        if (lua_type(m_L, value) != LUA_TNUMBER)
            Fail(std::string("number expected, got ") + luaL_typename(m_L, value));
        return lua_tonumber(m_L, value);
    }

    // Names must exist in the enum, but numbers need only fit in 32 bits, so values unknown to the
    // schema can be passed through.
    std::uint64_t EnumValue(const FD* field, int value) const {
        if (lua_type(m_L, value) == LUA_TSTRING) {
            const gp::EnumValueDescriptor* v = field->enum_type()->FindValueByName(lua_tostring(m_L, value));
            if (v == nullptr)
                Fail("'" + std::string(lua_tostring(m_L, value)) + "' is not a value of " +
                     field->enum_type()->full_name());
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(v->number()));
        }
        return Integer(field, value, true, 32);
    }

    // The value alone, without a tag (as it stands in packed arrays too).
    void Scalar(std::string& out, const FD* field, int value) {
        switch (field->type()) {
            case FD::TYPE_INT32:
                return PbWire::PutVarint(out, Integer(field, value, true, 32));
            case FD::TYPE_INT64:
                return PbWire::PutVarint(out, Integer(field, value, true, 64));
            case FD::TYPE_UINT32:
                return PbWire::PutVarint(out, Integer(field, value, false, 32));
            case FD::TYPE_UINT64:
                return PbWire::PutVarint(out, Integer(field, value, false, 64));
            case FD::TYPE_SINT32:
            case FD::TYPE_SINT64: {
                const std::uint64_t bits =
                    Integer(field, value, true, field->type() == FD::TYPE_SINT32 ? 32 : 64);
                // Zigzag over 64 bits gives sint32 the same result as over 32: -2147483648 becomes
                // 4294967295 either way.
                return PbWire::PutVarint(out, PbWire::ZigZag(static_cast<std::int64_t>(bits)));
            }
            case FD::TYPE_FIXED32:
                return PbWire::PutFixed(out, Integer(field, value, false, 32), 4);
            case FD::TYPE_SFIXED32:
                return PbWire::PutFixed(out, Integer(field, value, true, 32), 4);
            case FD::TYPE_FIXED64:
                return PbWire::PutFixed(out, Integer(field, value, false, 64), 8);
            case FD::TYPE_SFIXED64:
                return PbWire::PutFixed(out, Integer(field, value, true, 64), 8);
            case FD::TYPE_BOOL:
                if (lua_type(m_L, value) != LUA_TBOOLEAN)
                    Fail(std::string("boolean expected, got ") + luaL_typename(m_L, value));
                return PbWire::PutVarint(out, lua_toboolean(m_L, value) ? 1 : 0);
            case FD::TYPE_ENUM:
                return PbWire::PutVarint(out, EnumValue(field, value));
            case FD::TYPE_DOUBLE:
                return PbWire::PutFixed(out, std::bit_cast<std::uint64_t>(Number(value)), 8);
            case FD::TYPE_FLOAT: {
                const double n = Number(value);
                // A finite double beyond FLT_MAX, such as 1e39, is turned into infinity by hand
                // because casting it to float can be undefined in C++; NaN and infinities go
                // through the cast.
                const float f = std::isfinite(n) && std::fabs(n) > FLT_MAX ? (n > 0 ? INFINITY : -INFINITY)
                                                                           : static_cast<float>(n);
                return PbWire::PutFixed(out, std::bit_cast<std::uint32_t>(f), 4);
            }
            case FD::TYPE_STRING:
            case FD::TYPE_BYTES: {
                if (lua_type(m_L, value) != LUA_TSTRING)
                    Fail(std::string("string expected, got ") + luaL_typename(m_L, value));
                // The type check above matters here: lua_tolstring would turn a number into a
                // string in place. The explicit size keeps zero bytes inside the string.
                std::size_t size = 0;
                const char* s = lua_tolstring(m_L, value, &size);
                PbWire::PutVarint(out, size);
                out.append(s, size);
                return;
            }
            case FD::TYPE_MESSAGE:
            case FD::TYPE_GROUP:
                break;
        }
        Fail("unexpected field type");
    }

    lua_State* m_L;
    const PbSchema& m_schema;
    std::vector<std::string> m_path;
    int m_depth = 0;
};

}  // namespace

std::string PbEncode(lua_State* L, const PbSchema& schema, const gp::Descriptor* message, int index) {
    // With three values on the stack, -1 becomes 3. The encoder pushes values, which would shift
    // what a relative index points at.
    if (index < 0) index = lua_gettop(L) + index + 1;
    std::string out;
    Encoder(L, schema).Message(out, message, index);
    return out;
}
