#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/EncryptTool.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes FromText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

const Bytes kKey = FromText("0123456789abcdef");

// Known answers from an independent script of the same cipher (16 rounds, big-endian words, the tail
// XORed with 9E 37 79 B9).
struct KnownVector {
    Bytes plain;
    Bytes key;
    std::string cipherHex;
};

TEST(Tea, MatchesKnownVectors) {
    Bytes twenty(20);
    for (size_t i = 0; i < twenty.size(); ++i) twenty[i] = static_cast<uint8_t>(i);
    Bytes fortyOne(41);  // five blocks: one group of four side by side, one alone, one tail byte
    for (size_t i = 0; i < fortyOne.size(); ++i) fortyOne[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<KnownVector> vectors = {
        {twenty, kKey, "f783ddbec83c64f94312df9fe8eba3708e266baa"},
        {fortyOne, kKey,
         "d1612d3ce2908ba580696d6a270f3a8e39049312d2726ad080825b17656e16170f466a014375888485"},
        // A short key behaves as the key padded with zero bytes.
        {FromText("KestroTEA"), FromText("short"), "c80b92e88796c5fedf"},
        {Bytes(8, 0), Bytes(16, 0), "a889f798182d8083"},
    };
    for (const auto& v : vectors) {
        Bytes data = v.plain;
        EncryptTool::TeaEncrypt(data, v.key);
        EXPECT_EQ(data, FromHex(v.cipherHex));
        EncryptTool::TeaDecrypt(data, v.key);
        EXPECT_EQ(data, v.plain);
    }
}

TEST(Tea, RoundTripsEveryLengthInPlace) {
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 17u, 33u, 71u}) {
        SCOPED_TRACE(length);
        Bytes plain(length);
        for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
        Bytes data = plain;
        const auto enciphered = EncryptTool::TeaEncrypt(data, kKey);
        EXPECT_EQ(enciphered.data(), data.data());
        EXPECT_EQ(enciphered.size(), length);
        if (length >= 8) {
            EXPECT_NE(data, plain);
        }
        EncryptTool::TeaDecrypt(data, kKey);
        EXPECT_EQ(data, plain);
    }
}

TEST(Tea, ShortDataIsOnlyXored) {
    Bytes data(7, 0);
    EncryptTool::TeaEncrypt(data, kKey);
    EXPECT_EQ(data, FromHex("9e3779b99e3779"));
}

TEST(Tea, KeyBytesPastSixteenAreIgnoredAndShortKeysArePadded) {
    const Bytes plain = FromText("sixteen byte msg");
    Bytes longKey = kKey;
    longKey.push_back(0x55);
    Bytes a = plain, b = plain;
    EncryptTool::TeaEncrypt(a, kKey);
    EncryptTool::TeaEncrypt(b, longKey);
    EXPECT_EQ(a, b);

    Bytes padded = FromText("abc");
    padded.resize(16, 0);
    Bytes c = plain, d = plain;
    EncryptTool::TeaEncrypt(c, FromText("abc"));
    EncryptTool::TeaEncrypt(d, padded);
    EXPECT_EQ(c, d);

    Bytes e = plain;
    EncryptTool::TeaEncrypt(e, Bytes{});
    EncryptTool::TeaDecrypt(e, Bytes(16, 0));
    EXPECT_EQ(e, plain);
}

TEST(FixedUInt32, ReadsAndWritesBigEndianWithinTheLimit) {
    const Bytes two = {0x12, 0x34};
    EXPECT_EQ(EncryptTool::ReadFixedUInt32(two, 0, 2), 0x12340000u);
    const Bytes four = {0xDE, 0xAD, 0xBE, 0xEF};
    EXPECT_EQ(EncryptTool::ReadFixedUInt32(four, 0, 4), 0xDEADBEEFu);
    EXPECT_EQ(EncryptTool::ReadFixedUInt32(four, 0, 3), 0xDEADBE00u);
    // A limit past the array, or an offset before it, reads zeros instead of out of bounds.
    EXPECT_EQ(EncryptTool::ReadFixedUInt32(two, 1, 100), 0x34000000u);
    EXPECT_EQ(EncryptTool::ReadFixedUInt32(four, -2, 4), 0x0000DEADu);

    Bytes out(3, 0);
    EncryptTool::WriteFixedUInt32(0xA1B2C3D4u, out, 0, 2);
    EXPECT_EQ(out, (Bytes{0xA1, 0xB2, 0x00}));
    EncryptTool::WriteFixedUInt32(0xA1B2C3D4u, out, 1, 100);
    EXPECT_EQ(out, (Bytes{0xA1, 0xA1, 0xB2}));
}

}  // namespace
