#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/CodePages.h"
#include "tools/EncryptTool.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"中文", "5Lit5paH"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(EncryptTool::ToBase64(plain), encoded);
        EXPECT_EQ(EncryptTool::FromBase64(encoded), plain);
    }
    EXPECT_EQ(EncryptTool::FromBase64(" Zm9v\r\nYmFy "), "foobar");
}

TEST(Base64, RefusesMalformedText) {
    for (const std::string bad : {"Zg", "Zg=", "Z===", "Zm9v====", "Zg=a", "Zm9*", "=Zm9"})
        EXPECT_THROW(EncryptTool::FromBase64(bad), std::invalid_argument) << bad;
}

TEST(Utf8, DecodingReplacesEachIllFormedSubpart) {
    EXPECT_EQ(EncryptTool::FromUtf8Bytes(B("plain 文字")), "plain 文字");
    // A truncated three-byte sequence is one replacement; a stray continuation byte and an overlong
    // form are one each per byte.
    EXPECT_EQ(EncryptTool::FromUtf8Bytes(Bytes{'a', 0xE6, 0x96, 'b'}), "a\uFFFDb");
    EXPECT_EQ(EncryptTool::FromUtf8Bytes(Bytes{0x80, 0xC0, 0xAF}), "\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(EncryptTool::FromUtf8Bytes(Bytes{0xED, 0xA0, 0x80}), "\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(EncryptTool::ToUtf8Bytes("é"), (Bytes{0xC3, 0xA9}));
}

TEST(Uri, EscapesDataComponentsAndWholeUris) {
    const std::string all = "aZ09-_.!~*'() ;/?:@&=+$,#%[]\"<>中";
    EXPECT_EQ(EncryptTool::ToUriString(all, false),
              "aZ09-_.!~*'()%20%3B%2F%3F%3A%40%26%3D%2B%24%2C%23%25%5B%5D%22%3C%3E%E4%B8%AD");
    EXPECT_EQ(EncryptTool::ToUriString(all, true), "aZ09-_.!~*'()%20;/?:@&=+$,#%25%5B%5D%22%3C%3E%E4%B8%AD");
}

TEST(Uri, UnescapesAndKeepsWhatIsNotAWellFormedEscape) {
    EXPECT_EQ(EncryptTool::FromeUriString("a%20b%2fc%E4%B8%ADd+e"), "a b/c中d+e");
    EXPECT_EQ(EncryptTool::FromeUriString("100%"), "100%");
    EXPECT_EQ(EncryptTool::FromeUriString("%G1%4"), "%G1%4");
    // Escaped bytes that are not UTF-8 stay escaped as written.
    EXPECT_EQ(EncryptTool::FromeUriString("x%e4%b8y%FF"), "x%e4%b8y%FF");
    const std::string text = "key=值&x=1/2 #";
    EXPECT_EQ(EncryptTool::FromeUriString(EncryptTool::ToUriString(text, false)), text);
}

TEST(Md5, MatchesRfc1321) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : vectors) {
        EXPECT_EQ(EncryptTool::GenerateStringMD5(text), hex);
        EXPECT_EQ(EncryptTool::GenerateBytesMD5(B(text)), hex);
    }
}

class FileMd5 : public ::testing::Test {
protected:
    void SetUp() override {
        m_subscription = KestroEngine::Log::Subscribe(
            [this](const std::string& text, const std::string&, KestroEngine::LogType type) {
                if (type == KestroEngine::LogType::Error) m_errors.push_back(text);
            });
        m_dir = ::testing::TempDir() + "/file_md5_" + std::to_string(::getpid());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        KestroEngine::Log::Unsubscribe(m_subscription);
        std::filesystem::remove_all(m_dir);
    }
    int m_subscription = 0;
    std::vector<std::string> m_errors;
    std::string m_dir;
};

TEST_F(FileMd5, HashesTheWholeFileOrLogsWhyNot) {
    const std::string path = m_dir + "/pack.bin";
    std::string big(200000, 'x');
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(big.data(), 1, big.size(), f);
    std::fclose(f);
    EXPECT_EQ(EncryptTool::GenerateFileMD5(path), EncryptTool::GenerateStringMD5(big));
    EXPECT_TRUE(m_errors.empty());

    for (const std::string& bad : {m_dir + "/missing", m_dir}) {
        m_errors.clear();
        EXPECT_EQ(EncryptTool::GenerateFileMD5(bad), "");
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_EQ(m_errors[0].rfind("GenerateFileMD5 failed: " + bad + "\n", 0), 0u) << m_errors[0];
    }
}

TEST(CodePage, ConvertsBetweenGbkUtf8AndUtf16) {
    const Bytes utf8 = B("中文abc");
    const Bytes gbk = {0xD6, 0xD0, 0xCE, 0xC4, 'a', 'b', 'c'};
    EXPECT_EQ(EncryptTool::EncodingConvert(utf8, 65001, 936), gbk);
    EXPECT_EQ(EncryptTool::EncodingConvert(gbk, 936, 65001), utf8);
    EXPECT_EQ(EncryptTool::EncodingConvert(B("A"), 65001, 1200), (Bytes{'A', 0}));  // no byte-order mark
    EXPECT_THROW(EncryptTool::EncodingConvert(Bytes{0xE6, 0x96}, 65001, 936), std::runtime_error);
}

TEST(CodePage, EveryListedCodePageIsKnownToIconv) {
    // A name iconv does not know would be logged and the input handed back unchanged.
    std::vector<std::string> errors;
    const int id = KestroEngine::Log::Subscribe(
        [&](const std::string& text, const std::string&, KestroEngine::LogType) { errors.push_back(text); });
    const Bytes ascii = B("Ab1");
    for (int codePage : CodePages::Supported()) {
        const Bytes there = EncryptTool::EncodingConvert(ascii, 65001, codePage);
        EXPECT_EQ(EncryptTool::EncodingConvert(there, codePage, 65001), ascii) << codePage;
    }
    KestroEngine::Log::Unsubscribe(id);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(CodePage, UnknownCodePageIsLoggedAndTheInputReturned) {
    std::vector<std::string> errors;
    const int id = KestroEngine::Log::Subscribe(
        [&](const std::string& text, const std::string&, KestroEngine::LogType) { errors.push_back(text); });
    const Bytes input = B("abc");
    EXPECT_EQ(EncryptTool::EncodingConvert(input, 65001, 99999), input);
    KestroEngine::Log::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "EncodingConvert failed: source code page=65001, dest code page=99999 \nunsupported code page 99999");
}

}  // namespace
