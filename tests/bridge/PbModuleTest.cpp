/*
 * Tests the Lua `pb` module against libprotobuf's generated C++ classes, which serve as the
 * reference for both bytes and values. Data crosses between the two sides as Lua globals: a test
 * stores bytes in `input`, a script leaves its result in `output`, and Run hands back the error
 * text, with "" for a script that succeeded. The fixture loads the descriptor set and defines
 * `same` before a test body starts, so scripts can use both at once. Valid messages come from a
 * fixed builder, a seeded random one and small hand-made cases; malformed ones are written as hex.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/util/message_differencer.h>

#include "test_legacy.pb.h"
#include "test_messages.pb.h"
#include "tests/bridge/NativeModuleState.h"

namespace {

namespace gp = google::protobuf;
using gp::util::MessageDifferencer;
using kestro::test::Colour;
using kestro::test::Everything;

// Binary mode keeps the bytes as they are on platforms that translate line ends. A path that
// cannot be opened yields an empty string here, not an exception.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes two digits per byte with no separators, so "0a05" gives the bytes 0x0a and 0x05. A lone
// last digit is dropped, and a pair that does not start with a hex digit makes stoi throw.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// GoogleTest constructs a new fixture object for each test, so each one starts with its own Lua
// state and no globals or loaded schemas carry over.
class PbModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        lua.SetGlobalString("descriptorSet", ReadFile(KESTRO_TEST_DESCRIPTOR_SET));
        // The assert turns a refused load into a Lua error whose text shows up in the failure. A
        // fatal failure in SetUp also keeps the test body from running without a schema.
        ASSERT_EQ(lua.Run("assert(pb.load(descriptorSet))"), "");
        // The first loop finds keys that are absent or different in b, the second finds keys that
        // only b has; without it {1} and {1, 2} would count as the same. Values that are not
        // tables are compared with ==, so the number 5 and the string '5' differ, which matters
        // for 64-bit fields.
        ASSERT_EQ(lua.Run(R"(
            function same(a, b)
                if type(a) ~= 'table' or type(b) ~= 'table' then return a == b end
                for k, v in pairs(a) do if not same(v, b[k]) then return false end end
                for k in pairs(b) do if a[k] == nil then return false end end
                return true
            end
        )"),
                  "");
    }

    // pb decodes libprotobuf's bytes and encodes the table again.
    std::string ThroughPb(const std::string& type, const std::string& bytes) {
        // Failures are recorded with EXPECT because GoogleTest's ASSERT macros return void and
        // cannot be used in a method that returns a string. After a failure the returned string
        // means nothing.
        lua.SetGlobalString("input", bytes);
        EXPECT_EQ(lua.Run("local t = assert(pb.decode('" + type + "', input)) output = pb.encode('" + type +
                          "', t)"),
                  "");
        return lua.GlobalString("output");
    }

    // The error text pb.decode gives for `bytes`, or "" when it decodes.
    std::string DecodeError(const std::string& type, const std::string& bytes) {
        lua.SetGlobalString("input", bytes);
        // The script ends in an error on either path, so the result travels back as Run's return
        // value. Level 0 stops Lua from putting a source position in front of the text, which the
        // exact comparison with "decoded" relies on. A nil result without a string message counts
        // as decoded too, so a test expecting an error then fails.
        const std::string error = lua.Run(R"(
            local t, err = pb.decode(')" + type +
                                          R"(', input)
            if t ~= nil or type(err) ~= 'string' then error('decoded', 0) end
            error(err, 0))");
        return error == "decoded" ? "" : error;
    }

    NativeModuleState lua;
};

// A message with every kind of field at its awkward values.
Everything AwkwardEverything(bool withMaps) {
    // kAwkwardTable describes this same message in Lua, and tests compare the two in both
    // directions, so a value changed here has to change there as well. Pass false for withMaps
    // when bytes are to be compared.
    Everything m;
    m.set_name("hero");
    m.mutable_origin()->set_x(-5);
    m.mutable_origin()->set_y(INT32_MAX);
    m.add_path()->set_x(1);
    // An empty message is still an element. It has to appear as {} in the table and keep its place
    // when encoded.
    m.add_path();
    // 300 does not fit in the seven payload bits of one varint byte, so it checks that elements in
    // a packed field may differ in width.
    for (int v : {INT32_MIN, -1, 300}) m.add_packed_ints(v);
    m.add_packed_sints(INT64_MIN);
    m.add_packed_sints(INT64_MAX);
    m.add_unpacked_ints(7);
    m.add_unpacked_ints(8);
    m.add_packed_fixed(UINT32_MAX);
    m.add_tags("a");
    m.add_tags("");
    m.add_colours(kestro::test::RED);
    // INFRARED is -1, and protobuf writes a negative enum number as a sign-extended varint of ten
    // bytes.
    m.add_colours(kestro::test::INFRARED);
    m.mutable_colours()->Add(42);  // a number the enum does not name
    m.add_flags(true);
    m.add_flags(false);
    // The keys test how 64-bit integers become Lua keys. 9007199254740993 is 2^53 + 1, which a
    // double would round to 2^53, so the table has it as a string, while key 0 stays a number.
    // switches[false] holds the enum's zero value, and the entry must show up all the same.
    if (withMaps) {
        (*m.mutable_counts())["gold"] = 12;
        (*m.mutable_counts())["silver"] = -3;
        (*m.mutable_points())[INT64_MIN].set_x(1);
        (*m.mutable_points())[9007199254740993].set_y(2);
        (*m.mutable_names())[UINT64_MAX] = "max";
        (*m.mutable_names())[0] = "zero";
        (*m.mutable_switches())[true] = kestro::test::GREEN;
        (*m.mutable_switches())[false] = kestro::test::COLOUR_UNSET;
    }
    // Values at the ends of each range expose a wrong sign or width: UINT32_MAX read as signed
    // would come out as -1, and INT32_MIN read as unsigned as 2147483648.
    kestro::test::Scalars* s = m.mutable_scalars();
    s->set_i32(INT32_MIN);
    s->set_u32(UINT32_MAX);
    s->set_s32(INT32_MIN);
    s->set_f32(UINT32_MAX);
    s->set_sf32(INT32_MIN);
    s->set_i64(INT64_MIN);
    s->set_u64(UINT64_MAX);
    s->set_s64(INT64_MIN);
    s->set_f64(UINT64_MAX);
    s->set_sf64(INT64_MIN);
    // -1.5 is exact in single precision, so widening it to a Lua double still compares equal to
    // the literal in the table.
    s->set_fl(-1.5f);
    s->set_db(1e300);
    s->set_flag(true);
    s->set_text("\xc3\xbcmlaut");
    // The length is given because the first byte is zero; built from the bare literal, the string
    // would end there and be empty.
    s->set_blob(std::string("\0\xff", 2));
    s->set_colour(kestro::test::INFRARED);
    // These two values sit on either side of a limit: 2^53 comes back as a Lua number, while
    // -(2^53) - 1 has no exact double and comes back as a string.
    m.add_scalar_list()->set_i64(int64_t{1} << 53);
    m.add_scalar_list()->set_i64(-(int64_t{1} << 53) - 1);
    m.mutable_inner()->mutable_leaf()->set_name("deep");
    m.mutable_inner()->add_values(0.25);
    m.mutable_inner()->add_values(-2);
    // number shares a oneof with text, so text must stay unset in this message and absent from the
    // table.
    m.set_number(-42);
    m.set_maybe(0);  // explicit presence: a zero that is written
    // far_field has number 1000, so its tag is above 127 and takes more than one varint byte.
    m.set_far_field(1);
    return m;
}

// The table pb gives for AwkwardEverything, and accepts back.
const char* kAwkwardTable = R"({
    name = 'hero',
    origin = {x = -5, y = 2147483647},
    path = {{x = 1}, {}},
    packed_ints = {-2147483648, -1, 300},
    packed_sints = {'-9223372036854775808', '9223372036854775807'},
    unpacked_ints = {7, 8},
    packed_fixed = {4294967295},
    tags = {'a', ''},
    colours = {'RED', 'INFRARED', 42},
    flags = {true, false},
    counts = {gold = 12, silver = -3},
    points = {['-9223372036854775808'] = {x = 1}, ['9007199254740993'] = {y = 2}},
    names = {['18446744073709551615'] = 'max', [0] = 'zero'},
    switches = {[true] = 'GREEN', [false] = 'COLOUR_UNSET'},
    scalars = {
        i32 = -2147483648, u32 = 4294967295, s32 = -2147483648, f32 = 4294967295, sf32 = -2147483648,
        i64 = '-9223372036854775808', u64 = '18446744073709551615', s64 = '-9223372036854775808',
        f64 = '18446744073709551615', sf64 = '-9223372036854775808',
        fl = -1.5, db = 1e300, flag = true, text = '\195\188mlaut', blob = '\0\255', colour = 'INFRARED',
    },
    scalar_list = {{i64 = 2^53}, {i64 = '-9007199254740993'}},
    inner = {leaf = {name = 'deep'}, values = {0.25, -2}},
    number = -42,
    maybe = 0,
    far_field = 1,
})";

// Fields are compared one at a time so that a failure names the field. The second loop is needed
// because the first looks only at expected keys and would miss a field that pb made up.
TEST_F(PbModuleTest, DecodesWhatLibprotobufWrites) {
    lua.SetGlobalString("input", AwkwardEverything(true).SerializeAsString());
    EXPECT_EQ(lua.Run(std::string("expected = ") + kAwkwardTable + R"(
        local t = assert(pb.decode('kestro.test.Everything', input))
        for k, v in pairs(expected) do assert(same(t[k], v), 'field ' .. k) end
        for k in pairs(t) do assert(expected[k] ~= nil, 'extra field ' .. k) end
    )"),
              "");
}

TEST_F(PbModuleTest, EncodesWhatLibprotobufReads) {
    EXPECT_EQ(lua.Run(std::string("output = pb.encode('kestro.test.Everything', ") + kAwkwardTable + ")"),
              "");
    Everything parsed;
    ASSERT_TRUE(parsed.ParseFromString(lua.GlobalString("output")));
    // Messages are compared instead of bytes because map entries may be written in any order.
    EXPECT_TRUE(MessageDifferencer::Equals(parsed, AwkwardEverything(true))) << parsed.DebugString();

    // Numbers where they are exact, strings where not: both are accepted for 64-bit fields.
    EXPECT_EQ(lua.Run(R"(output = pb.encode('kestro.test.Scalars', {i64 = -2^63, u64 = '18446744073709551615',
                                                                     s64 = 2^53, sf64 = '-1'}))"),
              "");
    kestro::test::Scalars s;
    ASSERT_TRUE(s.ParseFromString(lua.GlobalString("output")));
    // -2^63 is a power of two, so a Lua number holds it exactly even though it lies far beyond
    // 2^53.
    EXPECT_EQ(s.i64(), INT64_MIN);
    EXPECT_EQ(s.u64(), UINT64_MAX);
    EXPECT_EQ(s.s64(), int64_t{1} << 53);
    EXPECT_EQ(s.sf64(), -1);
}

// Without maps (whose order is free) pb writes the very bytes libprotobuf writes: number order,
// packed proto3 scalars, defaults of fields without presence left out.
TEST_F(PbModuleTest, WritesLibprotobufsBytes) {
    const Everything m = AwkwardEverything(false);
    EXPECT_EQ(ThroughPb("kestro.test.Everything", m.SerializeAsString()), m.SerializeAsString());
    // Each field here is at its default and has no presence, so nothing at all may be written. u64
    // = '0' shows that the string form is turned into a number before the test for zero.
    EXPECT_EQ(lua.Run("output = pb.encode('kestro.test.Scalars', {i32 = 0, text = '', flag = false, colour = "
                      "'COLOUR_UNSET', db = 0, u64 = '0'})"),
              "");
    EXPECT_EQ(lua.GlobalString("output"), "");
    // Negative zero compares equal to zero but has its sign bit set, so a plain comparison with 0
    // would drop it. The expected bytes are taken from libprotobuf and not spelled out here.
    EXPECT_EQ(lua.Run("output = pb.encode('kestro.test.Scalars', {db = -0.0})"), "");
    kestro::test::Scalars negativeZero;
    negativeZero.set_db(-0.0);
    EXPECT_EQ(lua.GlobalString("output"), negativeZero.SerializeAsString());
}

// Walks the descriptor by reflection, so a field added to the schema is covered without a change
// here as long as its type has a case below. The generator is passed by reference and shared
// through the recursion, which makes the whole tree a function of the seed.
void FillRandom(gp::Message& m, std::mt19937_64& rng, int depth) {
    const gp::Descriptor* d = m.GetDescriptor();
    const gp::Reflection* r = m.GetReflection();
    // Arguments are evaluated before the call, so a random candidate uses up a draw even when
    // another value is picked. Adding a candidate changes the messages that a given seed produces.
    auto pick = [&](auto... values) {
        const std::common_type_t<decltype(values)...> all[] = {values...};
        return all[rng() % sizeof...(values)];
    };
    // Gives 0 to 5 characters. Proto3 string fields must hold valid UTF-8, so only bytes fields
    // get arbitrary bytes and the others get the letters a to z.
    auto text = [&](bool anyByte) {
        std::string s(rng() % 6, ' ');
        for (char& c : s) c = anyByte ? static_cast<char>(rng()) : static_cast<char>('a' + rng() % 26);
        return s;
    };
    using FD = gp::FieldDescriptor;
    for (int i = 0; i < d->field_count(); ++i) {
        const FD* f = d->field(i);
        // About one field in three is left out, so absent fields are tested along with present
        // ones.
        if (rng() % 3 == 0) continue;
        // Repeated fields get 0 to 3 elements; a singular field is set once.
        const int count = f->is_repeated() ? static_cast<int>(rng() % 4) : 1;
        for (int n = 0; n < count; ++n) {
            const bool add = f->is_repeated();
            switch (f->cpp_type()) {
                case FD::CPPTYPE_INT32: {
                    const int32_t v = pick(0, 1, -1, INT32_MIN, INT32_MAX, static_cast<int32_t>(rng()));
                    add ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_INT64: {
                    const int64_t v = pick(int64_t{0}, int64_t{-1}, INT64_MIN, INT64_MAX, int64_t{1} << 53,
                                           -(int64_t{1} << 53) - 1, static_cast<int64_t>(rng()));
                    add ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_UINT32: {
                    const uint32_t v = pick(0u, 1u, UINT32_MAX, static_cast<uint32_t>(rng()));
                    add ? r->AddUInt32(&m, f, v) : r->SetUInt32(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_UINT64: {
                    const uint64_t v = pick(uint64_t{0}, UINT64_MAX, uint64_t{1} << 53,
                                            (uint64_t{1} << 53) + 1, static_cast<uint64_t>(rng()));
                    add ? r->AddUInt64(&m, f, v) : r->SetUInt64(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_FLOAT: {
                    // NaN is left out because it does not equal itself, and MessageDifferencer
                    // would then report a difference for a correct round trip.
                    const float v = pick(0.0f, -0.0f, 1.5f, FLT_MAX, -FLT_MIN, INFINITY);
                    add ? r->AddFloat(&m, f, v) : r->SetFloat(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_DOUBLE: {
                    // DBL_MIN / 4 is a subnormal number, which would turn into zero in a codec
                    // that flushes such values.
                    const double v = pick(0.0, -0.0, 1e300, -2.5, DBL_MIN / 4, -INFINITY);
                    add ? r->AddDouble(&m, f, v) : r->SetDouble(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_BOOL: {
                    const bool v = rng() % 2 == 0;
                    add ? r->AddBool(&m, f, v) : r->SetBool(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_STRING: {
                    // string and bytes fields share one C++ type, so the declared type decides
                    // which characters are allowed.
                    const std::string v = text(f->type() == FD::TYPE_BYTES);
                    add ? r->AddString(&m, f, v) : r->SetString(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_ENUM: {
                    const gp::EnumDescriptor* e = f->enum_type();
                    // One value in five is 42, which Colour does not name. Such a number has no
                    // value descriptor, so it is set through the integer calls AddEnumValue and
                    // SetEnumValue.
                    const int v =
                        rng() % 5 == 0 ? 42 : e->value(static_cast<int>(rng() % e->value_count()))->number();
                    add ? r->AddEnumValue(&m, f, v) : r->SetEnumValue(&m, f, v);
                    break;
                }
                case FD::CPPTYPE_MESSAGE: {
                    // Messages at depths 0 to 2 may get children and those at depth 3 get none, so
                    // the recursion ends even for a type that contains itself. The break leaves
                    // only the switch, and the submessage stays unset.
                    if (depth >= 3) break;
                    // Reflection presents a map field as repeated entry messages, so maps are
                    // filled here too, and two entries may get the same key.
                    gp::Message* child = add ? r->AddMessage(&m, f) : r->MutableMessage(&m, f);
                    FillRandom(*child, rng, depth + 1);
                    break;
                }
            }
        }
    }
}

// libprotobuf -> pb -> libprotobuf gives the same message, for many random messages.
TEST_F(PbModuleTest, RandomMessagesRoundTripThroughBothCodecs) {
    // The fixed seed gives the same 300 messages on each run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 300; ++i) {
        Everything random;
        FillRandom(random, rng, 0);
        Everything expected;
        // Parsing the bytes once settles what the random fill left open, such as repeated map
        // keys, so pb is compared with a message as libprotobuf itself reads it.
        ASSERT_TRUE(expected.ParseFromString(random.SerializeAsString()));
        Everything back;
        ASSERT_TRUE(back.ParseFromString(ThroughPb("kestro.test.Everything", expected.SerializeAsString())));
        // ASSERT ends the test at the first mismatch, so the log holds the dump of one message
        // pair and not of up to 300.
        ASSERT_TRUE(MessageDifferencer::Equals(back, expected)) << expected.DebugString() << "\n---\n"
                                                                << back.DebugString();
    }
}

// Concatenated messages merge: scalars last-wins, repeated fields append, messages merge, and a
// later oneof member clears the earlier one.
TEST_F(PbModuleTest, ConcatenatedMessagesMergeAsLibprotobufMergesThem) {
    Everything first;
    first.mutable_origin()->set_x(1);
    first.set_text("chosen first");
    first.add_packed_ints(1);
    first.set_name("old");
    Everything second;
    second.mutable_origin()->set_y(2);
    second.set_number(5);
    second.add_packed_ints(2);
    second.set_name("new");
    // A serialized message carries no length or end mark of its own, so two joined strings are
    // valid input for one message. Here the merge gives origin {x = 1, y = 2}, packed_ints {1, 2},
    // name "new" and number 5.
    const std::string both = first.SerializeAsString() + second.SerializeAsString();
    Everything expected;
    ASSERT_TRUE(expected.ParseFromString(both));
    Everything back;
    ASSERT_TRUE(back.ParseFromString(ThroughPb("kestro.test.Everything", both)));
    EXPECT_TRUE(MessageDifferencer::Equals(back, expected)) << back.DebugString();
    lua.SetGlobalString("input", both);
    // The comparison above could miss a table that kept both oneof members, since the parser keeps
    // whichever comes last in the bytes. Looking at the table itself settles it.
    EXPECT_EQ(
        lua.Run(
            "local t = pb.decode('kestro.test.Everything', input) assert(t.text == nil and t.number == 5)"),
        "");
}

TEST_F(PbModuleTest, FollowsProto2Rules) {
    kestro::legacy::Record r;
    r.set_id(3);
    // An unpacked field writes a tag before each element, while a packed one writes a single tag
    // and a length for all of them. Parsers accept both forms, so only the byte comparison below
    // can tell whether pb chose the declared one.
    r.add_plain(1);
    r.add_plain(2);
    r.add_packed(3);
    r.add_packed(-4);
    r.mutable_extra()->set_level(6);
    r.mutable_extra()->add_notes("n");
    r.set_colour(kestro::test::GREEN);
    // This field tracks presence, so an explicit zero is written, must appear in the table as zero
    // = 0 and must be written again.
    r.set_zero(0);
    const std::string bytes = r.SerializeAsString();
    lua.SetGlobalString("input", bytes);
    EXPECT_EQ(lua.Run(R"(
        local t = assert(pb.decode('kestro.legacy.Record', input))
        assert(same(t, {id = 3, plain = {1, 2}, packed = {3, -4}, extra = {level = 6, notes = {'n'}},
                        colour = 'GREEN', zero = 0}))
        output = pb.encode('kestro.legacy.Record', t)
    )"),
              "");
    EXPECT_EQ(lua.GlobalString("output"), bytes) << "unpacked plain, packed on request, group, present zero";
}

// A tag is the varint of (number << 3) | wire type: 99 << 3 is 792, written as 98 06. Skipping has
// to consume exactly each field's payload, including the nested group up to its own end tag. The
// known field comes last, so one byte too many or too few would spoil `name`.
TEST_F(PbModuleTest, SkipsUnknownFields) {
    // varint 99, group 98 holding a varint and a nested group, fixed32 97, fixed64 96, bytes 95, then name.
    const std::string bytes = FromHex(
        "980601"
        "9306"
        "0801"
        "23"
        "24"
        "9406"
        "8d06"
        "01020304"
        "8106"
        "0000000000000000"
        "fa05"
        "02abcd"
        "0a026869");
    lua.SetGlobalString("input", bytes);
    EXPECT_EQ(
        lua.Run(
            "local t = assert(pb.decode('kestro.test.Everything', input)) assert(same(t, {name = 'hi'}))"),
        "");
}

TEST_F(PbModuleTest, RefusesGarbageWithAnError) {
    struct Garbage {
        const char* what;
        // Two of these traced: 0a05616263 is field 1 with a stated length of 5 and only 3 bytes
        // behind it, and cb06d406 opens group 105 but then closes group 106.
        const char* hex;
        // A fragment to look for in the message, so the rest of the wording may change.
        const char* error;
    };
    const Garbage cases[] = {
        {"value missing", "a001", "truncated varint"},
        {"tag cut", "80", "truncated varint"},
        {"length missing", "12", "truncated varint"},
        {"length past the end", "0a05616263", "length runs past the end"},
        {"unknown field past the end", "9a060a00", "length runs past the end"},
        {"varint of 11 bytes", "a001ffffffffffffffffffff01", "varint is too long"},
        {"tag over 32 bits", "ffffffff7f", "tag is too large"},
        {"field number 0", "00", "field number 0"},
        {"wire type 7", "0f", "invalid wire type 7"},
        {"string as fixed32", "0d00000000", "wrong wire type 5 for field 'name'"},
        {"message as varint", "1001", "wrong wire type 0 for field 'origin'"},
        {"inside a message", "1a0108", "truncated varint"},
        {"inside a packed field", "2202ffff", "truncated varint"},
        {"map key of the wrong type", "5a050d00000000", "wrong wire type 5 for field 'key'"},
        {"fixed64 cut", "c13e010203", "truncated fixed-width value"},
        {"end group alone", "0c", "unmatched end-group tag"},
        {"group left open", "cb06", "group without end tag"},
        {"group closed by another number", "cb06d406", "unmatched end-group tag"},
    };
    // An input that decodes gives "", which contains none of the fragments, so wrongly accepted
    // bytes fail here as well.
    for (const Garbage& g : cases) {
        const std::string error = DecodeError("kestro.test.Everything", FromHex(g.hex));
        EXPECT_NE(error.find(g.error), std::string::npos) << g.what << " gave: " << error;
    }
    // No bytes at all is a valid message without fields, so the result is an empty table and not
    // an error.
    EXPECT_EQ(lua.Run("assert(same(pb.decode('kestro.test.Everything', ''), {}))"), "");
}

// The top message does not count as a level: levels = 2 gives depth 0 holding depth 1 holding an
// empty Chain, three messages in all.
std::string NestedChain(int levels) {
    kestro::test::Chain top;
    kestro::test::Chain* at = &top;
    for (int i = 0; i < levels; ++i) {
        at->set_depth(i);
        at = at->mutable_next();
    }
    return top.SerializePartialAsString();
}

TEST_F(PbModuleTest, RefusesNestingDeeperThan100) {
    // 100 and 101 lie on either side of the limit, so a bound that is off by one in either
    // direction fails.
    EXPECT_EQ(DecodeError("kestro.test.Chain", NestedChain(100)), "");
    EXPECT_NE(DecodeError("kestro.test.Chain", NestedChain(101)).find("nesting is deeper than 100"),
              std::string::npos);
    // A group nested in unknown groups is bounded too.
    std::string groups;
    // Each cb06 opens a group that is never closed. The depth limit has to stop the decoder before
    // it reaches the end of the input and complains about a missing end tag.
    for (int i = 0; i < 200; ++i) groups += FromHex("cb06");
    EXPECT_NE(DecodeError("kestro.test.Chain", groups).find("nesting is deeper than 100"), std::string::npos);

    lua.SetGlobalString("input", NestedChain(100));
    EXPECT_EQ(lua.Run("output = pb.encode('kestro.test.Chain', pb.decode('kestro.test.Chain', input))"), "");
    EXPECT_EQ(lua.GlobalString("output"), NestedChain(100));
    // A table that contains itself has no deepest level, so the limit is what turns endless
    // recursion in the encoder into an error.
    EXPECT_NE(lua.Run("local t = {} t.next = t pb.encode('kestro.test.Chain', t)")
                  .find("nesting is deeper than 100"),
              std::string::npos);
}

TEST_F(PbModuleTest, RefusesValuesThatDoNotFitTheirField) {
    struct Bad {
        const char* table;
        const char* error;
    };
    // Several numbers lie just past a limit: 2^31 is INT32_MAX + 1 and '9223372036854775808' is
    // INT64_MAX + 1. Paths in the errors count from 1 as Lua does, so the 5 in {{x = 1}, 5} is
    // path[2], and a map names the faulty half as [key] or [value].
    const Bad cases[] = {
        {"{name = 5}", "field 'name': string expected, got number"},
        {"{origin = 'x'}", "field 'origin': table expected, got string"},
        {"{path = {{x = 1}, 5}}", "field 'path[2]': table expected, got number"},
        {"{scalars = {i32 = 2^31}}", "field 'scalars.i32': integer out of range for int32"},
        {"{scalars = {u32 = -1}}", "integer out of range for uint32"},
        {"{scalars = {s32 = -2^31 - 1}}", "integer out of range for sint32"},
        {"{scalars = {i64 = '9223372036854775808'}}", "integer out of range for int64"},
        {"{scalars = {u64 = '18446744073709551616'}}", "integer overflow"},
        {"{scalars = {u64 = 2^64}}", "integer overflow"},
        {"{scalars = {u64 = '12x'}}", "not a decimal integer"},
        {"{scalars = {i32 = 1.5}}", "number has no integer representation"},
        {"{scalars = {db = 'one'}}", "number expected, got string"},
        {"{scalars = {flag = 1}}", "boolean expected, got number"},
        {"{colours = {'PURPLE'}}", "field 'colours[1]': 'PURPLE' is not a value of kestro.test.Colour"},
        {"{counts = {[1] = 2}}", "field 'counts[key]': string expected, got number"},
        {"{points = {[1] = 2}}", "field 'points[value]': table expected, got number"},
        {"{tags = 'a'}", "field 'tags': table expected, got string"},
    };
    for (const Bad& b : cases) {
        // encode raises its errors, so the script needs no assert around the call.
        const std::string error =
            lua.Run(std::string("pb.encode('kestro.test.Everything', ") + b.table + ")");
        EXPECT_NE(error.find(b.error), std::string::npos) << b.table << " gave: " << error;
    }
    EXPECT_NE(
        lua.Run("pb.encode('nope', {})").find("bad argument #1 to 'encode' (unknown message type 'nope')"),
        std::string::npos);
    EXPECT_NE(lua.Run("pb.encode('kestro.test.Point', 'x')")
                  .find("bad argument #2 to 'encode' (table expected, got string)"),
              std::string::npos);
    // decode raises when an argument has the wrong type, whereas malformed bytes make it return
    // nil and a message.
    EXPECT_NE(lua.Run("pb.decode('kestro.test.Point', {})")
                  .find("bad argument #2 to 'decode' (string expected, got table)"),
              std::string::npos);
}

TEST_F(PbModuleTest, AnswersTypeFieldAndEnumQueries) {
    // Type names are accepted with or without the leading dot and come back with it; unknown names
    // give nil. fields returns a list by position, so far_field, number 1000, is simply the last
    // entry. A map field is reported as a repeated field of its entry message, and enum looks up
    // in both directions.
    EXPECT_EQ(lua.Run(R"(
        assert(same({pb.type('kestro.test.Everything')}, {'.kestro.test.Everything', 'Everything', 'message'}))
        assert(same({pb.type('.kestro.test.Everything.Inner.Leaf')}, {'.kestro.test.Everything.Inner.Leaf', 'Leaf', 'message'}))
        assert(same({pb.type('kestro.test.Colour')}, {'.kestro.test.Colour', 'Colour', 'enum'}))
        assert(pb.type('kestro.test.Nothing') == nil)
        assert(same(pb.fields('kestro.test.Point'), {
            {name = 'x', number = 1, type = 'sint32', label = 'optional'},
            {name = 'y', number = 2, type = 'sint32', label = 'optional'}}))
        local fields = pb.fields('kestro.test.Everything')
        assert(fields[#fields].name == 'far_field' and fields[#fields].number == 1000)
        assert(same(fields[12], {name = 'points', number = 12, type = '.kestro.test.Everything.PointsEntry', label = 'repeated'}))
        assert(pb.fields('kestro.legacy.Record')[1].label == 'required')
        assert(pb.fields('nothing') == nil)
        assert(pb.enum('kestro.test.Colour', 'INFRARED') == -1)
        assert(pb.enum('.kestro.test.Colour', 2) == 'GREEN')
        assert(pb.enum('kestro.test.Colour', 7) == nil and pb.enum('kestro.test.Colour', 'BLUE') == nil)
        assert(pb.enum('kestro.test.Nothing', 1) == nil)
    )"),
              "");
}

// Builds a proto3 file with one message whose single field `p` is a kestro.test.Point. That type
// resolves only if the file imports the one defining it, so a loadable file passes
// test_messages.proto as the dependency.
gp::FileDescriptorProto File(const std::string& name, const std::string& package, const std::string& message,
                             const std::string& dependency = "") {
    gp::FileDescriptorProto file;
    file.set_name(name);
    file.set_package(package);
    file.set_syntax("proto3");
    if (!dependency.empty()) file.add_dependency(dependency);
    gp::DescriptorProto* m = file.add_message_type();
    m->set_name(message);
    gp::FieldDescriptorProto* f = m->add_field();
    f->set_name("p");
    f->set_number(1);
    f->set_label(gp::FieldDescriptorProto::LABEL_OPTIONAL);
    f->set_type(gp::FieldDescriptorProto::TYPE_MESSAGE);
    // The leading dot marks a fully qualified name, so the lookup does not begin in the new file's
    // own package.
    f->set_type_name(".kestro.test.Point");
    return file;
}

// Files keep the order of the list, which lets a test put a good file ahead of a bad one.
std::string SetOf(std::initializer_list<gp::FileDescriptorProto> files) {
    gp::FileDescriptorSet set;
    for (const auto& f : files) *set.add_file() = f;
    return set.SerializeAsString();
}

TEST_F(PbModuleTest, LoadsSetsWholeOrNotAtAll) {
    struct Refused {
        const char* what;
        std::string set;
        const char* error;
    };
    const Refused cases[] = {
        {"not a set", "\xff\xff", "not a serialized FileDescriptorSet"},
        {"missing import", SetOf({File("lost.proto", "kestro.lost", "Lost", "missing.proto")}),
         "missing.proto"},
        {"changed file", SetOf({File("test_messages.proto", "kestro.test", "Other")}),
         "already loaded with different content"},
        // The first file is fine; the second redefines a loaded name, so neither is taken.
        {"name defined twice",
         SetOf({File("fresh.proto", "kestro.fresh", "Fresh", "test_messages.proto"),
                File("clash.proto", "kestro.test", "Point", "test_messages.proto")}),
         "Point"},
    };
    // pb.load reports a refusal as false plus a message, which the script raises again. If a set
    // were accepted, the assert would fail with a text that lacks the expected fragment.
    for (const Refused& r : cases) {
        lua.SetGlobalString("set", r.set);
        const std::string error = lua.Run("local ok, err = pb.load(set) assert(ok == false) error(err, 0)");
        EXPECT_NE(error.find(r.error), std::string::npos) << r.what << " gave: " << error;
    }
    // fresh.proto was valid by itself, so finding its type here would mean that part of a refused
    // set had been kept.
    EXPECT_EQ(lua.Run("assert(pb.type('kestro.fresh.Fresh') == nil and pb.type('kestro.lost.Lost') == nil)"),
              "");

    lua.SetGlobalString("set", SetOf({File("extra.proto", "kestro.extra", "Thing", "test_messages.proto")}));
    // Loading identical content again succeeds, unlike the changed file above. Thing then uses
    // Point from the earlier load, which shows that sets add to one another and that the refusals
    // left the schema usable.
    EXPECT_EQ(lua.Run(R"(
        assert(pb.load(descriptorSet) == true, 'the same set again')
        assert(pb.load(set) == true)
        local bytes = pb.encode('kestro.extra.Thing', {p = {x = -1}})
        assert(same(pb.decode('kestro.extra.Thing', bytes), {p = {x = -1}}))
        assert(pb.type('kestro.test.Point'))
    )"),
              "");
}

TEST_F(PbModuleTest, OpeningAgainSharesTheLoadedSchema) {
    // luaopen_pb is called directly because require would return the module cached in
    // package.loaded without running it again. No pb.load follows, so pb2 can know Point only from
    // the schema already loaded, and the registered module must still be the first one.
    lua_pushcfunction(lua.L(), &luaopen_pb);
    lua_call(lua.L(), 0, 1);
    lua_setglobal(lua.L(), "pb2");
    EXPECT_EQ(lua.Run("assert(pb2.type('kestro.test.Point')) assert(package.loaded.pb == pb)"), "");
}

}  // namespace
