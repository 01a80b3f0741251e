/*
 * Tests the struct library's pack, unpack and size functions by running Lua chunks in a bare
 * module state. Run returns an empty string when a chunk succeeds and the error text when it
 * fails, so successes are compared with "" and refusals are searched for a message. The checks on
 * bytes and values are written in Lua, in helpers that SetUp defines before each test. Tables of
 * rows supply the formats and data.
 */
#include <gtest/gtest.h>

#include "tests/bridge/NativeModuleState.h"

namespace {

class StructModuleTest : public ::testing::Test {
protected:
    // Each test gets a new fixture and so a new Lua state, which is why the helpers are defined
    // every time. If this fails, the ASSERT keeps the test body from running.
    void SetUp() override {
        // The parentheses around gsub drop its second result, the match count. struct.unpack
        // returns the position after the last byte read behind the values, which is why one result
        // more than want is expected, and why it must equal #s + 1.
        ASSERT_EQ(lua.Run(R"(
            function hex(s) return (s:gsub('.', function(c) return string.format('%02x', c:byte()) end)) end
            function roundtrip(fmt, args, wantHex, want)
                local s = struct.pack(fmt, unpack(args))
                assert(hex(s) == wantHex, 'packed ' .. hex(s))
                local got = {struct.unpack(fmt, s)}
                assert(#got == #want + 1, 'unpacked ' .. #got .. ' values')
                for i = 1, #want do assert(got[i] == want[i], 'value ' .. i .. ' is ' .. tostring(got[i])) end
                assert(got[#got] == #s + 1, 'next position ' .. tostring(got[#got]))
            end
        )"),
                  "");
    }
    NativeModuleState lua;
};

// One row of the round trip test. The args and unpacked fields are separate because the values
// that come back can differ: -1 packed as an unsigned byte reads back as 255.
struct RoundTrip {
    const char* format;
    const char* args;   // Lua expressions
    const char* bytes;  // hex
    const char* unpacked;
};

TEST_F(StructModuleTest, PacksToKnownBytesAndUnpacksBack) {
    // A byte order mark holds until the next one, so '<h >H' writes -1 little-endian and 258
    // big-endian as 0102. '!n' caps the alignment: '<!4 b i4' puts three zero bytes after the
    // first byte, and '<!2 b d' just one, although the double is eight bytes long.
    const RoundTrip cases[] = {
        {"<i4", "-2", "feffffff", "-2"},
        {">I2", "65535", "ffff", "65535"},
        {"<h >H", "-1, 258", "ffff0102", "-1, 258"},
        {"bB", "-128, 255", "80ff", "-128, 255"},
        {"<I3 >i3", "0x123456, -2", "563412fffffe", "0x123456, -2"},
        {">i8", "-2^53", "ffe0000000000000", "-2^53"},
        {"<I8", "2^53", "0000000000002000", "2^53"},
        {"<d >f", "1.5, -2.5", "000000000000f83fc0200000", "1.5, -2.5"},
        {"s c3", "'ab', 'xyz'", "61620078797a", "'ab', 'xyz'"},
        {"<!4 b i4", "1, 2", "0100000002000000", "1, 2"},
        {"<!2 b d", "1, 0", "01000000000000000000", "1, 0"},
        {"<x i2 x", "7", "00070000", "7"},
        {"<B c0", "2, 'hi'", "026869", "'hi'"},  // c0 takes its length from the value before
        {"=i2", "1", "0100", "1"},
        {"<B", "-1", "ff", "255"},  // two's complement: a value fits if either reading of the bytes holds it
    };
    for (const RoundTrip& c : cases) {
        // The fields are pasted into the chunk as Lua source, so the first row becomes
        // roundtrip('<i4', {-2}, 'feffffff', {-2}).
        const std::string chunk = std::string("roundtrip('") + c.format + "', {" + c.args + "}, '" + c.bytes +
                                  "', {" + c.unpacked + "})";
        EXPECT_EQ(lua.Run(chunk), "") << c.format;
    }
}

TEST_F(StructModuleTest, UnpackStartsAtInitAndSizeCountsAlignment) {
    // Reading starts at byte 3: the two bytes 5 and 0 give 5, byte 5 gives 9, and the next
    // position is 6. For '<!4 b i4 d' the size is 1 + 3 padding + 4 + 8 = 16. Without '!' there is
    // no padding, so 'b h' takes 3.
    EXPECT_EQ(lua.Run(R"(
        local a, b, next = struct.unpack('<i2 B', 'xx\5\0\9', 3)
        assert(a == 5 and b == 9 and next == 6)
        assert(struct.size('<!4 b i4 d') == 16)
        assert(struct.size('b h') == 3)
        assert(struct.size('!8 b d') == 16)
        assert(struct.size('c10 x') == 11)
        assert(struct.size('i') == 4)
    )"),
              "");
}

// Every prefix of a valid string is refused with an error, never read past its end.
TEST_F(StructModuleTest, EveryTruncationIsRefused) {
    // Seven values and the next position make eight results. The format mixes alignments, so some
    // cuts fall inside padding, such as those after 1 to 3 bytes. Two messages are allowed because
    // a cut inside the 's' field shows up as a missing terminator, not as too few bytes.
    EXPECT_EQ(lua.Run(R"(
        local fmt = '<!4 b i4 d s c2 !1 >I3 !4 f'
        local s = struct.pack(fmt, 1, -7, 2.25, 'text', 'ab', 99, 0.5)
        assert(select('#', struct.unpack(fmt, s)) == 8)
        for n = 0, #s - 1 do
            local ok, err = pcall(struct.unpack, fmt, s:sub(1, n))
            assert(not ok, 'prefix ' .. n .. ' accepted')
            assert(err:find('data string too short', 1, true) or err:find('unfinished string', 1, true), err)
        end
    )"),
              "");
}

// The error field is a fragment. Rows that include "bad argument #n" also pin the argument number,
// and the others leave it open.
struct Refusal {
    const char* chunk;
    const char* error;
};

TEST_F(StructModuleTest, RefusesBadFormatsAndValues) {
    // Doubled backslashes leave the escape for Lua to decode. The byte 255 read as 'b' is -1,
    // which cannot be a length for c0, while '\5' promises five bytes where two remain. The i8 row
    // holds 2^63 - 1, which a double cannot represent exactly. One byte accepts -128 to 255
    // whichever letter is used, so 256 and -129 overflow. size refuses 's' and 'c0' because their
    // length depends on the data.
    const Refusal cases[] = {
        {"struct.unpack('<i4', 'abc')", "bad argument #2 to 'unpack' (data string too short)"},
        {"struct.unpack('<i2', 'ab', 2)", "data string too short"},
        {"struct.unpack('<!4 b i4', '\\1\\0\\0')", "data string too short"},
        {"struct.unpack('s', 'abc')", "unfinished string in data"},
        {"struct.unpack('c0', 'abc')", "format 'c0' needs a previous size"},
        {"struct.unpack('<b c0', '\\255ab')", "format 'c0' needs a previous size"},
        {"struct.unpack('<B c0', '\\5ab')", "data string too short"},
        {"struct.unpack('<i4', 'abcd', 0)", "bad argument #3 to 'unpack' (initial position out of string)"},
        {"struct.unpack('<i4', 'abcd', 6)", "initial position out of string"},
        {"struct.unpack('<i8', '\\255\\255\\255\\255\\255\\255\\255\\127')",
         "does not fit a Lua number exactly"},
        {"struct.pack('i9', 1)", "integral size 9 is out of limits [1,8]"},
        {"struct.pack('i0', 1)", "integral size 0 is out of limits [1,8]"},
        {"struct.pack('!3 i4', 1)", "alignment 3 is not a power of 2"},
        {"struct.pack('!4 i3', 1)", "format asks for alignment not power of 2"},
        {"struct.pack('z', 1)", "bad argument #1 to 'pack' (invalid format option 'z')"},
        {"struct.pack('<b', 256)", "bad argument #2 to 'pack' (integer overflow)"},
        {"struct.pack('<B', -129)", "integer overflow"},
        {"struct.pack('<i8', 2^64)", "integer overflow"},
        {"struct.pack('<i4', 1.5)", "number has no integer representation"},
        {"struct.pack('<i4', 0/0)", "number has no integer representation"},
        {"struct.pack('<b i4', 1, 'x')", "bad argument #3 to 'pack' (number expected, got string)"},
        {"struct.pack('s', 'a\\0b')", "string contains zeros"},
        {"struct.pack('c5', 'abc')", "bad argument #2 to 'pack' (string too short)"},
        {"struct.size('s')", "option 's' has no fixed size"},
        {"struct.size('b c0')", "option 'c0' has no fixed size"},
        {"struct.size('c99999999999')", "count in format is too large"},
    };
    for (const Refusal& c : cases) {
        const std::string error = lua.Run(c.chunk);
        // A chunk that is wrongly accepted returns an empty string, which contains no message, so
        // the row fails as it should.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.chunk << " gave: " << error;
    }
}

}  // namespace
