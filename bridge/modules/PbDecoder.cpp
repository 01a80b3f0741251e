#include "bridge/modules/PbDecoder.h"

#include <bit>
#include <string>

#include "bridge/modules/PbFieldWire.h"
#include "bridge/modules/PbLimits.h"
#include "bridge/modules/PbLuaValues.h"
#include "bridge/modules/PbWire.h"

namespace gp = google::protobuf;
using FD = gp::FieldDescriptor;
using PbWire::Error;
using PbWire::Reader;
using PbWire::WireType;

namespace {

bool IsPackable(const FD* field) {
    return field->is_repeated() && PbFieldWireType(field) != PbWire::Length &&
           PbFieldWireType(field) != PbWire::StartGroup;
}

class Decoder {
public:
    explicit Decoder(lua_State* L) : m_L(L) {}

    // Reads fields into the table at `table` until the reader ends, or until the end-group tag of
    // `group` when reading a group's fields.
    void Fields(Reader& in, const gp::Descriptor* message, int table, std::uint32_t group = 0) {
        Enter();
        while (!in.AtEnd()) {
            std::uint32_t number = 0;
            WireType type{};
            in.Tag(number, type);
            if (type == PbWire::EndGroup) {
                if (group != number) throw Error("unmatched end-group tag");
                --m_depth;
                return;
            }
            const FD* field = message->FindFieldByNumber(static_cast<int>(number));
            if (field == nullptr) {
                Skip(in, number, type);
                continue;
            }
            Field(in, field, type, table);
        }
        if (group != 0) throw Error("group without end tag");
        --m_depth;
    }

private:
    void Enter() {
        if (m_depth > PbLimits::kMaxDepth)
            throw Error("nesting is deeper than " + std::to_string(PbLimits::kMaxDepth));
        if (!lua_checkstack(m_L, 8)) throw Error("Lua stack overflow");
        ++m_depth;
    }

    void Skip(Reader& in, std::uint32_t number, WireType type) {
        switch (type) {
            case PbWire::Varint:
                in.Varint();
                return;
            case PbWire::Fixed64:
                in.Fixed(8);
                return;
            case PbWire::Fixed32:
                in.Fixed(4);
                return;
            case PbWire::Length:
                in.Bytes();
                return;
            case PbWire::StartGroup: {
                Enter();
                for (;;) {
                    if (in.AtEnd()) throw Error("group without end tag");
                    std::uint32_t inner = 0;
                    WireType innerType{};
                    in.Tag(inner, innerType);
                    if (innerType == PbWire::EndGroup) {
                        if (inner != number) throw Error("unmatched end-group tag");
                        --m_depth;
                        return;
                    }
                    Skip(in, inner, innerType);
                }
            }
            case PbWire::EndGroup:
                break;
        }
        throw Error("unmatched end-group tag");
    }

    [[noreturn]] static void WrongType(const FD* field, WireType type) {
        throw Error("wrong wire type " + std::to_string(type) + " for field '" + field->name() + "'");
    }

    void PushName(const FD* field) { lua_pushlstring(m_L, field->name().data(), field->name().size()); }

    // Pushes the table stored under the field, making it first when absent.
    void PushFieldTable(const FD* field, int table) {
        PushName(field);
        lua_rawget(m_L, table);
        if (lua_istable(m_L, -1)) return;
        lua_pop(m_L, 1);
        lua_newtable(m_L);
        PushName(field);
        lua_pushvalue(m_L, -2);
        lua_rawset(m_L, table);
    }

    void Field(Reader& in, const FD* field, WireType type, int table) {
        if (field->is_map()) {
            if (type != PbWire::Length) WrongType(field, type);
            PushFieldTable(field, table);
            MapEntry(in.Bytes(), field->message_type(), lua_gettop(m_L));
            lua_pop(m_L, 1);
            return;
        }
        if (field->is_repeated()) {
            PushFieldTable(field, table);
            const int array = lua_gettop(m_L);
            if (type == PbWire::Length && IsPackable(field)) {
                Reader packed(in.Bytes());
                while (!packed.AtEnd())
                    Append(array, [&] { Value(packed, field, PbFieldWireType(field), 0); });
            } else {
                Append(array, [&] { Value(in, field, type, 0); });
            }
            lua_pop(m_L, 1);
            return;
        }
        if (const gp::OneofDescriptor* oneof = field->real_containing_oneof()) {
            for (int i = 0; i < oneof->field_count(); ++i) {  // the last member on the wire wins
                if (oneof->field(i) == field) continue;
                lua_pushlstring(m_L, oneof->field(i)->name().data(), oneof->field(i)->name().size());
                lua_pushnil(m_L);
                lua_rawset(m_L, table);
            }
        }
        if (field->cpp_type() == FD::CPPTYPE_MESSAGE) {
            // A message seen twice merges, as protobuf parsers do.
            if (type != PbFieldWireType(field)) WrongType(field, type);
            PushFieldTable(field, table);
            SubMessage(in, field, lua_gettop(m_L));
            lua_pop(m_L, 1);
            return;
        }
        PushName(field);
        Value(in, field, type, 0);
        lua_rawset(m_L, table);
    }

    template <class PushValue>
    void Append(int array, PushValue push) {
        push();
        lua_rawseti(m_L, array, static_cast<int>(lua_objlen(m_L, array)) + 1);
    }

    void SubMessage(Reader& in, const FD* field, int table) {
        if (field->type() == FD::TYPE_GROUP) {
            Fields(in, field->message_type(), table, static_cast<std::uint32_t>(field->number()));
        } else {
            Reader inner(in.Bytes());
            Fields(inner, field->message_type(), table);
        }
    }

    // Pushes one value of the field read with wire type `type`; `table`, when not 0, is an existing
    // table to merge a message into.
    void Value(Reader& in, const FD* field, WireType type, int table) {
        if (type != PbFieldWireType(field)) WrongType(field, type);
        switch (field->type()) {
            case FD::TYPE_INT32:
                return lua_pushnumber(m_L, static_cast<std::int32_t>(in.Varint()));
            case FD::TYPE_UINT32:
                return lua_pushnumber(m_L, static_cast<std::uint32_t>(in.Varint()));
            case FD::TYPE_SINT32:
                return lua_pushnumber(m_L, static_cast<std::int32_t>(
                                               PbWire::UnZigZag(static_cast<std::uint32_t>(in.Varint()))));
            case FD::TYPE_INT64:
                return PbLuaValues::PushSigned(m_L, static_cast<std::int64_t>(in.Varint()));
            case FD::TYPE_UINT64:
                return PbLuaValues::PushUnsigned(m_L, in.Varint());
            case FD::TYPE_SINT64:
                return PbLuaValues::PushSigned(m_L, PbWire::UnZigZag(in.Varint()));
            case FD::TYPE_FIXED32:
                return lua_pushnumber(m_L, static_cast<std::uint32_t>(in.Fixed(4)));
            case FD::TYPE_SFIXED32:
                return lua_pushnumber(m_L,
                                      static_cast<std::int32_t>(static_cast<std::uint32_t>(in.Fixed(4))));
            case FD::TYPE_FIXED64:
                return PbLuaValues::PushUnsigned(m_L, in.Fixed(8));
            case FD::TYPE_SFIXED64:
                return PbLuaValues::PushSigned(m_L, static_cast<std::int64_t>(in.Fixed(8)));
            case FD::TYPE_BOOL:
                return lua_pushboolean(m_L, in.Varint() != 0);
            case FD::TYPE_FLOAT:
                return lua_pushnumber(m_L, std::bit_cast<float>(static_cast<std::uint32_t>(in.Fixed(4))));
            case FD::TYPE_DOUBLE:
                return lua_pushnumber(m_L, std::bit_cast<double>(in.Fixed(8)));
            case FD::TYPE_ENUM: {
                const auto number = static_cast<std::int32_t>(in.Varint());
                const gp::EnumValueDescriptor* v = field->enum_type()->FindValueByNumber(number);
                if (v == nullptr) return lua_pushnumber(m_L, number);
                return lua_pushlstring(m_L, v->name().data(), v->name().size());
            }
            case FD::TYPE_STRING:
            case FD::TYPE_BYTES: {
                const std::string_view s = in.Bytes();
                return lua_pushlstring(m_L, s.data(), s.size());
            }
            case FD::TYPE_MESSAGE:
            case FD::TYPE_GROUP: {
                if (table == 0) {
                    lua_newtable(m_L);
                    table = lua_gettop(m_L);
                } else {
                    lua_pushvalue(m_L, table);
                }
                SubMessage(in, field, lua_gettop(m_L));
                return;
            }
        }
        throw Error("unexpected field type");
    }

    void PushDefault(const FD* field) {
        switch (field->cpp_type()) {
            case FD::CPPTYPE_MESSAGE:
                return lua_newtable(m_L);
            case FD::CPPTYPE_STRING:
                return lua_pushliteral(m_L, "");
            case FD::CPPTYPE_BOOL:
                return lua_pushboolean(m_L, 0);
            case FD::CPPTYPE_ENUM: {
                const std::string& name = field->default_value_enum()->name();
                return lua_pushlstring(m_L, name.data(), name.size());
            }
            default:
                return lua_pushnumber(m_L, 0);
        }
    }

    // One map entry: its key and value, each defaulted when the entry leaves it out.
    void MapEntry(std::string_view bytes, const gp::Descriptor* entry, int map) {
        Enter();
        const FD* keyField = entry->map_key();
        const FD* valueField = entry->map_value();
        lua_pushnil(m_L);
        lua_pushnil(m_L);
        const int key = lua_gettop(m_L) - 1;
        const int value = key + 1;
        Reader in(bytes);
        while (!in.AtEnd()) {
            std::uint32_t number = 0;
            WireType type{};
            in.Tag(number, type);
            if (number == 1 || number == 2) {
                const FD* field = number == 1 ? keyField : valueField;
                const int slot = number == 1 ? key : value;
                const bool merge = field->cpp_type() == FD::CPPTYPE_MESSAGE && lua_istable(m_L, slot);
                Value(in, field, type, merge ? slot : 0);
                lua_replace(m_L, slot);
            } else {
                Skip(in, number, type);
            }
        }
        if (lua_isnil(m_L, key)) {
            PushDefault(keyField);
            lua_replace(m_L, key);
        }
        if (lua_isnil(m_L, value)) {
            PushDefault(valueField);
            lua_replace(m_L, value);
        }
        lua_rawset(m_L, map);
        --m_depth;
    }

    lua_State* m_L;
    int m_depth = 0;
};

}  // namespace

void PbDecode(lua_State* L, const gp::Descriptor* message, std::string_view bytes) {
    lua_newtable(L);
    Reader in(bytes);
    Decoder(L).Fields(in, message, lua_gettop(L));
}
