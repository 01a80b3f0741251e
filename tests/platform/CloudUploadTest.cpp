/*
 * Checks byte for byte what the upload helpers produce: the signature, the file digest, the
 * multipart body and the time stamp. The expected results are literals or are assembled here from
 * the same inputs, so a change in framing, field order, number format or rounding fails at once.
 * The tests share no state; those that need files write them to a TempDir of their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/CloudUpload.h"
#include "tests/support/EngineHarness.h"
#include "tools/Base64.h"
#include "tools/EvpDigest.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Hex(const std::string& bytes) {
    return EvpDigest::ToHex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// Both ends are included: KeyBytes(1, 25) gives 25 bytes, 0x01 to 0x19.
std::string KeyBytes(int from, int to) {
    std::string key;
    for (int b = from; b <= to; ++b) key.push_back(static_cast<char>(b));
    return key;
}

}  // namespace

TEST(CloudUploadTest, SignatureIsHmacSha1FollowedBySourceInBase64) {
    struct Case {
        std::string key, data, digest;
    };
    // RFC 2202, section 3.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {KeyBytes(1, 25), std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
        // An empty source signs to the digest alone.
        {"key", "", "f42bb0eeb018ebbd4597ae7213711ec60760843f"},
    };
    for (const Case& c : cases) {
        // The data goes first and the key second, the reverse of the order in Case.
        const std::string signature = CloudUpload::CloudStorageSignature(c.data, c.key);
        // The 73-byte source makes 93 bytes and so 124 Base64 characters, long enough for an
        // encoder that wraps its lines to show it here.
        EXPECT_EQ(signature.find_first_of("\r\n"), std::string::npos);
        const auto decoded = Base64::Decode(signature);
        ASSERT_TRUE(decoded) << signature;
        const std::string bytes = Text(*decoded);
        // The size must be right before the cuts below, since substr(20) throws on anything
        // shorter than 20 bytes.
        ASSERT_EQ(bytes.size(), 20 + c.data.size());
        EXPECT_EQ(Hex(bytes.substr(0, 20)), c.digest) << c.data;
        EXPECT_EQ(bytes.substr(20), c.data);
    }
}

TEST(CloudUploadTest, FileSha1InLowerCaseHex) {
    KestroTest::TempDir dir;
    KestroTest::WriteFile(dir / "empty", "");
    KestroTest::WriteFile(dir / "abc", "abc");
    // A million bytes fill 15625 SHA-1 blocks of 64 bytes exactly, so the padding needs a block of
    // its own.
    KestroTest::WriteFile(dir / "million", std::string(1000000, 'a'));
    EXPECT_EQ(CloudUpload::CloudStorageComputeFileSHA1(dir / "empty"),
              "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(CloudUpload::CloudStorageComputeFileSHA1(dir / "abc"),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CloudUpload::CloudStorageComputeFileSHA1(dir / "million"),
              "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // A file that cannot be read must throw, as the digest of no bytes would look like that of an
    // empty file.
    EXPECT_THROW(CloudUpload::CloudStorageComputeFileSHA1(dir / "missing"), std::runtime_error);
    EXPECT_THROW(CloudUpload::CloudStorageComputeFileSHA1(dir.path()), std::runtime_error);
}

TEST(CloudUploadTest, BodyWithBoundaryOnly) {
    EXPECT_EQ(Text(CloudUpload::CloudStorageBuildUploadContent(R"({"boundary":"b0und"})")),
              "\r\n--b0und--\r\n");
    // A number serves as boundary through its text, and with no parts the closing delimiter is all
    // that remains.
    EXPECT_EQ(Text(CloudUpload::CloudStorageBuildUploadContent(R"({"boundary":42})")), "\r\n--42--\r\n");
}

TEST(CloudUploadTest, BodyWithFieldsInTextOrderAndAFileInASubFolder) {
    KestroTest::TempDir dir;
    std::string content;
    // As 7 and 256 share no factor, the first 256 steps visit all byte values, NUL, CR and LF
    // among them, which C string handling would spoil.
    for (int i = 0; i < 2500; ++i) content.push_back(static_cast<char>(i * 7 % 256));
    std::filesystem::create_directories(dir / "photos/2024");
    const std::string file = dir / "photos/2024/pic.bin";
    KestroTest::WriteFile(file, content);

    // The path is pasted in without JSON escaping, so it must hold no quote or backslash. z-key
    // stands before count to expose a container that sorts its keys.
    const std::string json = R"({"boundary":"XyZ","contentDispositions":{"z-key":"photos/a.jpg","count":5,)"
                             R"("ratio":1.5,"whole":2.0,"ok":true,"no":false,"neg":-3},"localFile":")" +
                             file + R"("})";
    auto field = [](const std::string& name, const std::string& value) {
        return "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
    };
    // The number 2.0 is written as 2, booleans as True and False, and the file part comes last
    // with the bare name, without photos/2024.
    const std::string expected = field("z-key", "photos/a.jpg") + field("count", "5") +
                                 field("ratio", "1.5") + field("whole", "2") + field("ok", "True") +
                                 field("no", "False") + field("neg", "-3") +
                                 "\r\n--XyZ\r\nContent-Disposition: form-data; name=\"fileContent\"; "
                                 "filename=\"pic.bin\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                                 content + "\r\n--XyZ--\r\n";
    EXPECT_EQ(Text(CloudUpload::CloudStorageBuildUploadContent(json)), expected);
}

TEST(CloudUploadTest, BodyRefusesBadDescriptions) {
    KestroTest::TempDir dir;
    // The file exists, so its refusal below comes from the quote in its name and not from a failed
    // open.
    KestroTest::WriteFile(dir / "a\"b.bin", "x");
    struct Case {
        std::string json, message;
    };
    // Inside the raw strings \r, \n and \" reach the JSON parser as escapes, which turns them into
    // real line breaks and quotes; in a header line these would end the value early.
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1]", "not a JSON object"},
        {R"({"contentDispositions":{}})", "\"boundary\" is missing"},
        {R"({"boundary":null})", "is null"},
        {R"({"boundary":"b\r\nX-Injected: 1"})", "CR or LF"},
        {R"({"boundary":"b","contentDispositions":[1]})", "not an object"},
        {R"({"boundary":"b","contentDispositions":{"a":null}})", "is null"},
        {R"({"boundary":"b","contentDispositions":{"a":{"b":1}}})", "not a text, number or boolean"},
        {R"({"boundary":"b","contentDispositions":{"a\"; filename=\"x":"v"}})", "double quote"},
        {R"({"boundary":"b","contentDispositions":{"a\r\nX: y":"v"}})", "double quote, CR or LF"},
        {R"({"boundary":"b","contentDispositions":{"a\n":"v"}})", "double quote, CR or LF"},
        {R"({"boundary":"b","localFile":")" + dir / "a\\\"b.bin" + "\"}", "file name holds a double quote"},
        {R"({"boundary":"b","localFile":")" + dir / "missing.bin" + "\"}", "cannot open"},
    };
    for (const Case& c : cases) {
        try {
            CloudUpload::CloudStorageBuildUploadContent(c.json);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

TEST(CloudUploadTest, TimeStampRoundsHalfToEven) {
    using namespace std::chrono;
    struct Case {
        int64_t milliseconds;
        std::string text;
    };
    // A half goes to the even second: 1500 gives 2, but 2500 also gives 2, where rounding up would
    // give 3.
    const Case cases[] = {{0, "0"},
                          {1499, "1"},
                          {1500, "2"},
                          {2500, "2"},
                          {2501, "3"},
                          {1700000000499, "1700000000"},
                          {1700000000500, "1700000000"},
                          {1700000001500, "1700000002"}};
    for (const Case& c : cases)
        EXPECT_EQ(CloudUpload::GetTimeStamp(system_clock::time_point(milliseconds(c.milliseconds))), c.text)
            << c.milliseconds;

    const int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const int64_t stamp = std::stoll(CloudUpload::GetTimeStamp());
    // The stamp rounds while now is cut down, so they can differ by one even at the same instant;
    // the rest allows for the clock moving on between the reads.
    EXPECT_LE(std::abs(stamp - now), 2);
}
