/*
 * Checks EvpDigest's keyed and plain hashes against published results, and its incremental form
 * against the one-shot form. Digests are compared mostly as lower-case hex text, which keeps a
 * mismatch readable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/EvpDigest.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Algorithm = EvpDigest::Algorithm;

// Copies the characters only; the string's terminating zero does not become part of the data.
Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

struct HmacVector {
    Algorithm algorithm;
    Bytes key;
    Bytes data;
    std::string hex;
};

// RFC 2202 (HMAC-MD5, HMAC-SHA1) and RFC 4231 (HMAC-SHA256) test cases 1 to 3, 6 and 7 (keys longer
// than a block), and an empty key.
TEST(EvpDigest, HmacMatchesTheRfcVectors) {
    const Bytes longData(50, 0xDD);
    // All three algorithms use 64-byte blocks, so the 80-byte and 131-byte keys are hashed down
    // before use, while the shorter ones are padded with zeros.
    const std::vector<HmacVector> vectors = {
        {Algorithm::Md5, Bytes(16, 0x0B), B("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
        {Algorithm::Md5, B("Jefe"), B("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
        {Algorithm::Md5, Bytes(16, 0xAA), longData, "56be34521d144c88dbb8c733f0e8b3f6"},
        {Algorithm::Sha1, Bytes(20, 0x0B), B("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Algorithm::Sha1, B("Jefe"), B("what do ya want for nothing?"),
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Algorithm::Sha1, Bytes(20, 0xAA), longData, "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Algorithm::Sha1, Bytes(80, 0xAA), B("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Algorithm::Sha256, Bytes(20, 0x0B), B("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Algorithm::Sha256, B("Jefe"), B("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Algorithm::Sha256, Bytes(131, 0xAA), B("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Algorithm::Sha1, Bytes{}, Bytes{}, "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(EvpDigest::ToHex(EvpDigest::Hmac(v.algorithm, v.key, v.data)), v.hex);
}

TEST(EvpDigest, StreamEqualsOneShot) {
    const Bytes data = B("The quick brown fox jumps over the lazy dog");
    // The one-shot result is checked against a fixed digest first, so it can serve as the
    // reference for the stream below.
    EXPECT_EQ(EvpDigest::ToHex(EvpDigest::Digest(Algorithm::Sha1, data)),
              "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
    EvpDigest::Stream stream(Algorithm::Sha1);
    // The 43 bytes go in as 10 and 33. Neither part fills a 64-byte block, so the stream has to
    // carry the first over to the second, and the point of the split must not affect the digest.
    stream.Update({data.data(), 10});
    stream.Update({data.data() + 10, data.size() - 10});
    EXPECT_EQ(stream.Finish(), EvpDigest::Digest(Algorithm::Sha1, data));
}

}  // namespace
