/*
 * Tests the QuickLZ codec with hand-laid blocks whose bytes are known, with round trips at levels
 * 1 and 3, and with damaged blocks that must raise QuickLZError. Beside compress and decompress,
 * the two size functions are checked against the real block and data lengths. The last test
 * repeats the main calls from Lua, where a codec error arrives as error text. The C++ tests share
 * byte helpers but no state.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bridge/modules/QuickLZ.h"
#include "tests/bridge/NativeModuleState.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& s) {
    return {s.begin(), s.end()};
}

// Spaces may separate groups but not split a pair, since the two characters at i are read as one
// byte. The step is 1 for a space and 2 for a byte, so the loop header has no increment.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

Bytes Repeat(const std::string& s, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += s;
    return FromText(all);
}

// Blocks laid out by hand from the format. Level 1 "abc" hashes to entry 0x457:
// v = 0x636261, ((v >> 12) ^ v) & 0xfff.
struct KnownBlock {
    const char* what;
    const char* block;  // hex
    Bytes data;
    bool ourCompressorAgrees;  // level 1 is deterministic, so ours must give the reference's bytes
};

// A short header is three bytes: flags, block size, data size. In 45 17 1a the block is 23 bytes
// with its header and the data 26, which is 15 + 11. In the flags, bit 0 means compressed, bit 1 a
// long header and bits 2 and 3 hold the level. The long header has four-byte little-endian sizes,
// so the same payload makes a block of 23 + 6 = 29 bytes, 0x1d.
std::vector<KnownBlock> KnownBlocks() {
    const Bytes tail = FromText("0123456789A");
    auto with = [&](Bytes head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Three literals and matches of 3, 18, 33 and 100 bytes give 157 bytes, one past the 156 of 52
    // repeats, hence the first inserted x. The last match copies 3 bytes from 157 - 100 = 57, a
    // multiple of 3, so it yields xyz.
    Bytes reused3 = with(Repeat("xyz", 52));
    reused3.insert(reused3.begin() + 156, {'x', 'x', 'y', 'z'});
    return {
        // Control word 0x80000008: 3 literals, a match, then literals; sentinel in bit 31.
        // Match code 0x457a: hash 0x457, length 10 + 2. Positions 15.. are the 11 tail literals.
        {"level 1, short match code", "45 17 1a 08000080 616263 7a45 30 31323334353637383941",
         with(Repeat("abc", 5)), true},
        // Length 27 needs the 3-byte code: hash << 4 with a zero nibble, then the length byte.
        {"level 1, long match code", "45 18 29 08000080 616263 70451b 30 31323334353637383941",
         with(Repeat("abc", 10)), true},
        // The same block with the 9-byte header.
        {"level 1, long header", "47 1d000000 1a000000 08000080 616263 7a45 30 31323334353637383941",
         with(Repeat("abc", 5)), false},
        // Level 3: match code 0x00e6 = length (9 << 2) + 3, offset 3 << 6, form bits 10.
        {"level 3, 2-byte length code", "4d 17 1a 08000080 616263 e600 30 31323334353637383941",
         with(Repeat("abc", 5)), true},
        // Every level 3 code: 0c (offset 3, length 3), be01 (offset 6, length 18), 7f0c00 (offset 24,
        // length 33), 83b00100 (offset 3, length 100), 9101 (offset 100, length 3).
        {"level 3, every code form",
         "4d 21 ab f8000080 78797a 0c be01 7f0c00 83b00100 9101 30313233343536373839 41", reused3, false},
        // One literal; the reference pads a compressed payload to 9 bytes.
        {"padded payload", "45 0c 01 00000080 61 00000000", FromText("a"), false},
        {"stored, short header", "44 06 03 616263", FromText("abc"), true},
        {"stored, empty", "44 03 00", {}, true},
    };
}

TEST(QuickLZTest, DecodesBlocksInTheReferenceLayout) {
    for (const KnownBlock& k : KnownBlocks()) {
        const Bytes block = FromHex(k.block);
        EXPECT_EQ(QuickLZ::decompress(block), k.data) << k.what;
        EXPECT_EQ(QuickLZ::sizeCompressed(block), block.size()) << k.what;
        EXPECT_EQ(QuickLZ::sizeDecompressed(block), k.data.size()) << k.what;
        if (k.ourCompressorAgrees) {
            // Reads the level from bits 2 and 3 of the flags: 0x4d gives 3, while 0x44 and 0x45
            // give 1.
            const int level = ((block[0] >> 2) & 3) == 3 ? 3 : 1;
            EXPECT_EQ(QuickLZ::compress(k.data, level), block) << k.what;
        }
    }
}

TEST(QuickLZTest, RoundTripsTextRandomAndRepetitiveData) {
    std::mt19937 rng(20240);
    Bytes random(70000);
    for (auto& b : random) b = static_cast<std::uint8_t>(rng());
    Bytes text;
    const std::string words[] = {"the ", "quick ", "hero ", "opens ", "a ", "chest ", "of ", "gold\n"};
    while (text.size() < 50000) {
        const std::string& w = words[rng() % 8];
        text.insert(text.end(), w.begin(), w.end());
    }
    Bytes runs;
    // Makes runs of 40 equal bytes that cycle through 0, 1 and 2.
    for (int i = 0; i < 300000; ++i) runs.push_back(static_cast<std::uint8_t>((i / 40) % 3));
    const std::vector<std::pair<const char*, Bytes>> inputs = {
        {"empty", {}},
        {"one byte", {7}},
        {"eleven bytes", FromText("abcabcabcab")},
        {"215 bytes (last short header)", FromText(std::string(215, 'q'))},
        {"216 bytes", FromText(std::string(216, 'q'))},
        {"random", random},
        {"text", text},
        {"runs", runs},
        {"zeros", Bytes(200000, 0)},
    };
    for (const auto& [what, data] : inputs) {
        for (int level : {1, 3}) {
            const Bytes block = QuickLZ::compress(data, level);
            EXPECT_EQ(QuickLZ::decompress(block), data) << what << " level " << level;
            EXPECT_EQ(QuickLZ::sizeCompressed(block), block.size()) << what;
            EXPECT_EQ(QuickLZ::sizeDecompressed(block), data.size()) << what;
            // The size of the data, not of the block, selects the header: 215 bytes still get the
            // short one and 216 the long one.
            EXPECT_EQ(block[0] & 2, data.size() < 216 ? 0 : 2) << what << ": header length";
            EXPECT_EQ((block[0] >> 2) & 3, level) << what;
            // Data that does not shrink is stored raw, so the cost is at most the 9-byte header.
            EXPECT_LE(block.size(), data.size() + 9) << what << ": stored when incompressible";
        }
    }
    EXPECT_LT(QuickLZ::compress(text, 3).size(), text.size() / 3);
    EXPECT_LT(QuickLZ::compress(runs, 1).size(), runs.size() / 5);
    EXPECT_EQ(QuickLZ::compress(random, 1)[0] & 1, 0) << "random data is stored raw";
}

TEST(QuickLZTest, RefusesLevelsOtherThanOneAndThree) {
    // 0 and 2 would fit in the two level bits of the header, whereas 4 and -1 would not.
    for (int level : {0, 2, 4, -1})
        EXPECT_THROW(QuickLZ::compress(FromText("data"), level), QuickLZError) << level;
}

TEST(QuickLZTest, RefusesCorruptBlocks) {
    struct Corruption {
        const char* what;
        const char* block;
        const char* error;
    };
    // Most entries alter one part of a valid block. 7a46 names hash 0x467, which no earlier bytes
    // have filled. e60f means offset 0x0fe6 >> 6 = 63 with only 3 bytes written. With data size
    // 0x0e, 3 literals and a match of 12 reach 15, past the 14 allowed.
    const Corruption cases[] = {
        {"empty", "", "empty"},
        {"short header cut", "45 17", "shorter than its 3-byte header"},
        {"long header cut", "47 1d000000 1a", "shorter than its 9-byte header"},
        {"block size below header", "44 02 00", "smaller than its header"},
        {"block size past the data", "44 09 03 616263", "truncated"},
        {"stored size mismatch", "44 06 04 616263", "stored size mismatch"},
        {"level 2", "49 17 1a 08000080 616263 7a45 30 31323334353637383941", "level 2 is not supported"},
        {"level 0", "41 17 1a 08000080 616263 7a45 30 31323334353637383941", "level 0 is not supported"},
        {"streaming", "55 17 1a 08000080 616263 7a45 30 31323334353637383941", "streaming"},
        {"payload ends early", "45 0f 1a 08000080 616263 7a45 30 3132", "payload ends early"},
        {"empty hash entry", "45 17 1a 08000080 616263 7a46 30 31323334353637383941", "empty hash entry"},
        {"level 1 zero length", "45 18 29 08000080 616263 704500 30 31323334353637383941", "shorter than 3"},
        {"offset before start", "4d 17 1a 08000080 616263 e60f 30 31323334353637383941", "before the start"},
        {"match past the end", "4d 17 0e 08000080 616263 e600 30 31323334353637383941", "past the end"},
        {"control word zero", "45 17 1a 00000000 616263 7a45 30 31323334353637383941", "sentinel"},
        {"huge size claimed", "47 0d000000 ffffffff 00000080 61", "payload ends early"},
    };
    for (const Corruption& c : cases) {
        // EXPECT_THROW checks only the type of the exception, so the message is examined in a
        // handler. Reaching ADD_FAILURE means the block was accepted.
        try {
            QuickLZ::decompress(FromHex(c.block));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const QuickLZError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The size functions read only the header, so they must check for a short one themselves.
    EXPECT_THROW(QuickLZ::sizeCompressed(FromHex("47 1d00")), QuickLZError);
    EXPECT_THROW(QuickLZ::sizeDecompressed(Bytes{}), QuickLZError);
}

// Cutting a block anywhere (and fixing its size field to match) is refused, at both levels.
TEST(QuickLZTest, RefusesEveryTruncation) {
    const Bytes data =
        FromText("a block of text, a block of text with some text repeated, repeated, repeated");
    for (int level : {1, 3}) {
        const Bytes block = QuickLZ::compress(data, level);
        // A stored block would leave the decoding of matches and literals untested, so the test
        // insists on a compressed one.
        ASSERT_EQ(block[0] & 1, 1);
        for (std::size_t n = 0; n < block.size(); ++n) {
            Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(QuickLZ::decompress(cut), QuickLZError) << n;
            if (n >= 3) {
                // The data is shorter than 216 bytes, so the header is short and byte 1 is the
                // block size. With that byte corrected the cut passes the size check, and the
                // decoder itself has to notice that the payload ends early.
                cut[1] = static_cast<std::uint8_t>(n);
                EXPECT_THROW(QuickLZ::decompress(cut), QuickLZError) << n << " with size fixed";
            }
        }
    }
}

TEST(QuickLZTest, LuaFunctionsWrapTheCodec) {
    NativeModuleState lua;
    EXPECT_EQ(lua.Run(R"(
        local text = string.rep('quicklz text ', 40)
        for _, level in ipairs({1, 3}) do
            local block = QuickLZ.compress(text, level)
            assert(#block < #text)
            assert(QuickLZ.sizeCompressed(block) == #block)
            assert(QuickLZ.sizeDecompressed(block) == #text)
            assert(QuickLZ.decompress(block) == text)
        end
    )"),
              "");
    EXPECT_NE(lua.Run("QuickLZ.compress('abc', 2)").find("level 2 is not supported"), std::string::npos);
    // Lua's escapes are decimal: \69\23 is 0x45 0x17, a short header without its third byte.
    EXPECT_NE(lua.Run("QuickLZ.decompress('\\69\\23')").find("shorter than its 3-byte header"),
              std::string::npos);
    // From Lua the level has no default and must be given.
    EXPECT_NE(lua.Run("QuickLZ.compress('abc')")
                  .find("bad argument #2 to 'compress' (number expected, got no value)"),
              std::string::npos);
    EXPECT_NE(lua.Run("QuickLZ.decompress({})")
                  .find("bad argument #1 to 'decompress' (string expected, got table)"),
              std::string::npos);
}

}  // namespace
