/*
 * Compares the encoded form bodies byte for byte with their expected text, for URL-encoded and
 * multipart forms. A fixed boundary makes the multipart layout predictable, and a separate test
 * lets the encoder choose its own.
 */
#include <gtest/gtest.h>

#include "engine/io/WebForm.h"

using namespace KestroEngine;

namespace {

// Built from iterators, so a zero byte would not cut the text short.
std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(WebFormTest, UrlEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(UrlEncodeForm({}), "");
    // In a form a space becomes "+", and that holds for keys as well as values.
    EXPECT_EQ(UrlEncodeForm({{"a", "1"}, {"b c", "x y"}}), "a=1&b+c=x+y");
    EXPECT_EQ(UrlEncodeComponent("-._~AZaz09"), "-._~AZaz09");
    EXPECT_EQ(UrlEncodeComponent("&=+%/?#\n"), "%26%3D%2B%25%2F%3F%23%0A");
    // One three-byte UTF-8 character: bytes above 0x7F are escaped one by one.
    EXPECT_EQ(UrlEncodeComponent("\xE4\xB8\xAD"), "%E4%B8%AD");
}

TEST(WebFormTest, MultipartLayoutWithAFixedBoundary) {
    // The sections cover a plain field, a file with and without a type, a nameless section whose
    // header has no name, and a name with a quote and a line break, which are escaped so that they
    // cannot end the header early.
    const auto body = EncodeMultipart({MultipartSection::Field("name", "kim"),
                                       MultipartSection::File("f", {'x', 'y'}, "a.txt", "text/plain"),
                                       MultipartSection::File("g", {'z'}, "b.bin"),
                                       {{}, {'r', 'a', 'w'}, {}, {}},
                                       MultipartSection::Field("q\"uote\r\n", "v")},
                                      "BOUND");
    EXPECT_EQ(body.contentType, "multipart/form-data; boundary=BOUND");
    EXPECT_EQ(Text(body.bytes),
              "--BOUND\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nkim\r\n"
              "--BOUND\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n"
              "Content-Type: text/plain\r\n\r\nxy\r\n"
              "--BOUND\r\nContent-Disposition: form-data; name=\"g\"; filename=\"b.bin\"\r\n"
              "Content-Type: application/octet-stream\r\n\r\nz\r\n"
              "--BOUND\r\nContent-Disposition: form-data\r\n\r\nraw\r\n"
              "--BOUND\r\nContent-Disposition: form-data; name=\"q%22uote%0D%0A\"\r\n\r\nv\r\n"
              "--BOUND--\r\n");
}

TEST(WebFormTest, RandomBoundaryNeverOccursInTheData) {
    for (int i = 0; i < 20; ++i) {
        // The value equals the fixed start of the boundary, so a boundary without a further part
        // would occur in the data.
        const auto body = EncodeMultipart({MultipartSection::Field("a", "KestroFormBoundary")});
        const std::string boundary = body.contentType.substr(body.contentType.find('=') + 1);
        EXPECT_TRUE(boundary.starts_with("KestroFormBoundary"));
        EXPECT_GT(boundary.size(), std::string("KestroFormBoundary").size());
        const std::string text = Text(body.bytes);
        // Exactly the three boundary lines of one part: opening, closing (which contains it once more).
        size_t count = 0;
        // Moves on by one character, so overlapping matches would be counted too.
        for (size_t at = text.find(boundary); at != std::string::npos; at = text.find(boundary, at + 1))
            ++count;
        EXPECT_EQ(count, 2u);
    }
}

}  // namespace
