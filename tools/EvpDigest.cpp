/*
 * Computes digests and HMACs through OpenSSL and returns raw bytes, which ToHex can turn into
 * text. Digest and Hmac take the whole input at once; a Stream starts its context in the
 * constructor, takes any number of Update calls and yields the result from Finish. An OpenSSL call
 * that reports failure becomes an exception through Fail.
 */
#include "tools/EvpDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace {

const EVP_MD* MessageDigest(EvpDigest::Algorithm algorithm) {
    switch (algorithm) {
        case EvpDigest::Algorithm::Md5:
            return EVP_md5();
        case EvpDigest::Algorithm::Sha1:
            return EVP_sha1();
        case EvpDigest::Algorithm::Sha256:
            return EVP_sha256();
    }
    throw std::invalid_argument("unknown digest algorithm");
}

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("OpenSSL ") + what + " failed");
}

}  // namespace

std::vector<uint8_t> EvpDigest::Digest(Algorithm algorithm, std::span<const uint8_t> data) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, MessageDigest(algorithm), nullptr) != 1)
        Fail("EVP_Digest");
    // The buffer starts at OpenSSL's maximum and shrinks to the real size: 16 bytes for MD5, 20
    // for SHA-1, 32 for SHA-256.
    out.resize(length);
    return out;
}

std::vector<uint8_t> EvpDigest::Hmac(Algorithm algorithm, std::span<const uint8_t> key,
                                     std::span<const uint8_t> data) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // HMAC() reads the key pointer even for an empty key, so give it a valid one.
    static const uint8_t kNoKey = 0;
    const uint8_t* keyData = key.empty() ? &kNoKey : key.data();
    if (!HMAC(MessageDigest(algorithm), keyData, static_cast<int>(key.size()), data.data(), data.size(),
              out.data(), &length))
        Fail("HMAC");
    out.resize(length);
    return out;
}

std::string EvpDigest::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // High nibble first: 0xA7 gives "a7".
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 0x0F];
    }
    return out;
}

// Defined here so that the header needs no OpenSSL include.
struct EvpDigest::Stream::Context {
    struct Free {
        void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> ctx{EVP_MD_CTX_new()};
};

EvpDigest::Stream::Stream(Algorithm algorithm) : m_context(std::make_unique<Context>()) {
    // A failed allocation leaves ctx null, so that is tested first. When Fail throws, m_context is
    // already built and still frees the context.
    if (!m_context->ctx || EVP_DigestInit_ex(m_context->ctx.get(), MessageDigest(algorithm), nullptr) != 1)
        Fail("EVP_DigestInit_ex");
}

// Has to follow Context's definition, since unique_ptr deletes it here and needs the complete
// type.
EvpDigest::Stream::~Stream() = default;

void EvpDigest::Stream::Update(std::span<const uint8_t> data) {
    if (EVP_DigestUpdate(m_context->ctx.get(), data.data(), data.size()) != 1) Fail("EVP_DigestUpdate");
}

// Ends the stream: OpenSSL takes no further Update until the context is initialised again, which
// only the constructor does.
std::vector<uint8_t> EvpDigest::Stream::Finish() {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context->ctx.get(), out.data(), &length) != 1) Fail("EVP_DigestFinal_ex");
    out.resize(length);
    return out;
}
