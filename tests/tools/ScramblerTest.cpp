#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "tools/BuiltinResEncrypt.h"
#include "tools/EncryptTool.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Scrambler : public ::testing::Test {
protected:
    void SetUp() override { EncryptTool::Configure(nlohmann::json{{"scramblerConstant", 1733}}); }
    void TearDown() override {
        EncryptTool::Reset();
        BuiltinResEncrypt::Reset();
    }
};

TEST_F(Scrambler, ConfigureReadsTheConstantAndRefusesMalformedValues) {
    EXPECT_EQ(EncryptTool::mixingConstant(), 1733);
    EncryptTool::Configure(nlohmann::json{{"scramblerConstant", "42"}});
    EXPECT_EQ(EncryptTool::mixingConstant(), 42);
    EncryptTool::Configure(nlohmann::json::object());  // missing: unchanged
    EXPECT_EQ(EncryptTool::mixingConstant(), 42);
    for (const auto& bad : {nlohmann::json(-1), nlohmann::json(1.5), nlohmann::json("x"),
                            nlohmann::json(int64_t{1} << 40), nlohmann::json::array()}) {
        try {
            EncryptTool::Configure(nlohmann::json{{"scramblerConstant", bad}});
            ADD_FAILURE() << "accepted " << bad.dump();
        } catch (const std::invalid_argument& e) {
            // The message names the setting and never echoes its value.
            EXPECT_NE(std::string(e.what()).find("scramblerConstant"), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find(bad.dump()), std::string::npos);
        }
    }
}

TEST_F(Scrambler, TheDemoPackageConfiguresTheConstant) {
    EncryptTool::Reset();
    std::ifstream file(std::string(KESTRO_SOURCE_DIR) + "/demo/app/settings.json");
    ASSERT_TRUE(file);
    EncryptTool::Configure(nlohmann::json::parse(file));
    EXPECT_TRUE(EncryptTool::mixingConstant().has_value());
}

TEST_F(Scrambler, EncryptXorsOneKeyByteChosenFromCountKeyLengthAndConstant) {
    const Bytes key = {10, 20, 30, 40, 50};
    // count 6: a = 6 mod 5 = 1; index = (7 + 1)^2 mod 5 = 4, so key byte 50 over the whole range.
    Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
    EncryptTool::Encrypt(data, key, 1, 6, 7);
    EXPECT_EQ(data, (Bytes{1, 2 ^ 50, 3 ^ 50, 4 ^ 50, 5 ^ 50, 6 ^ 50, 7 ^ 50, 8}));
    EncryptTool::Encrypt(data, key, 1, 6, 7);
    EXPECT_EQ(data, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    // count 0 or less leaves the data alone, even with an empty key.
    EncryptTool::Encrypt(data, Bytes{}, 0, 0, 7);
    EXPECT_EQ(data, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Scrambler, EncryptRefusesBadArgumentsAndWrappedSquaresStayInTheKey) {
    Bytes data(4, 0);
    EXPECT_THROW(EncryptTool::Encrypt(data, Bytes{}, 0, 4, 1), std::invalid_argument);
    EXPECT_THROW(EncryptTool::Encrypt(data, Bytes{1}, 1, 4, 1), std::out_of_range);
    EXPECT_THROW(EncryptTool::Encrypt(data, Bytes{1}, -1, 2, 1), std::out_of_range);

    // 50000^2 wraps to a negative 32-bit value (-1794967296); its remainder is taken non-negative:
    // -1794967296 rem 7 = -3, so index 4.
    const Bytes key = {0, 1, 2, 3, 4, 5, 6};
    Bytes wrapped(7, 0);
    EncryptTool::Encrypt(wrapped, key, 0, 7, 50000);
    EXPECT_EQ(wrapped, Bytes(7, 4));
}

TEST_F(Scrambler, StringCipherRoundTripsAndFailsAsEmpty) {
    for (const std::string text : {"", "a", "remembered login 登录", "+/="}) {
        const std::string enc = EncryptTool::EncryptString(text, "pc-sdk-key");
        EXPECT_EQ(EncryptTool::DecryptString(enc, "pc-sdk-key"), text);
    }
    EXPECT_EQ(EncryptTool::EncryptString("hello", ""), "");
    EXPECT_EQ(EncryptTool::DecryptString("aGVsbG8=", ""), "");
    EXPECT_EQ(EncryptTool::DecryptString("not base64!", "k"), "");
    // The scrambled bytes are Base64 of the XORed text: "hello" with key "k" uses the only key byte.
    EXPECT_EQ(EncryptTool::EncryptString("hello", "k"), EncryptTool::ToBase64("\x03\x0e\x07\x07\x04"));
    EncryptTool::Reset();
    EXPECT_EQ(EncryptTool::EncryptString("hello", "k"), "");
}

TEST_F(Scrambler, WithoutAKeyBuiltinFilesPassThrough) {
    for (bool setEmpty : {false, true}) {
        if (setEmpty) BuiltinResEncrypt::SetKey("");
        EXPECT_FALSE(BuiltinResEncrypt::hasKey());
        EXPECT_EQ(BuiltinResEncrypt::EncryptPath("assets/res_local_hash"), "assets/res_local_hash");
        Bytes bytes = {1, 2, 3};
        EXPECT_EQ(BuiltinResEncrypt::DecryptBytes(bytes).data(), bytes.data());
        EXPECT_EQ(bytes, (Bytes{1, 2, 3}));
    }
}

TEST_F(Scrambler, WithAKeyPathsAndBytesAreScrambled) {
    BuiltinResEncrypt::SetKey("pack-key");
    ASSERT_TRUE(BuiltinResEncrypt::hasKey());
    EXPECT_EQ(BuiltinResEncrypt::dynamicKeyBytes(), (Bytes{'p', 'a', 'c', 'k', '-', 'k', 'e', 'y'}));

    const std::string scrambledName = EncryptTool::EncryptString("res_local_hash", "pack-key");
    EXPECT_EQ(BuiltinResEncrypt::EncryptPath("assets/res_local_hash"), "assets/" + scrambledName);
    EXPECT_EQ(BuiltinResEncrypt::EncryptPath("res_local_hash"), "/" + scrambledName);
    EXPECT_EQ(BuiltinResEncrypt::DecryptPath("assets/" + scrambledName), "assets/res_local_hash");

    const Bytes plain = {'p', 'a', 'c', 'k', 0, 0xFF};
    Bytes bytes = plain;
    BuiltinResEncrypt::EncryptBytes(bytes);
    EXPECT_NE(bytes, plain);
    BuiltinResEncrypt::DecryptBytes(bytes);
    EXPECT_EQ(bytes, plain);

    EncryptTool::Reset();
    EXPECT_THROW(BuiltinResEncrypt::DecryptBytes(bytes), std::logic_error);
    EXPECT_THROW(BuiltinResEncrypt::EncryptPath("a/b"), std::logic_error);
}

}  // namespace
