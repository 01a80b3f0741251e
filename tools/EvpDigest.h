#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Message digests and HMAC over OpenSSL EVP, for the host's hex digests and request signatures.
class EvpDigest {
public:
    enum class Algorithm { Md5, Sha1, Sha256 };

    static std::vector<uint8_t> Digest(Algorithm algorithm, std::span<const uint8_t> data);
    static std::vector<uint8_t> Hmac(Algorithm algorithm, std::span<const uint8_t> key,
                                     std::span<const uint8_t> data);
    // Two lower-case hexadecimal digits per byte, in order.
    static std::string ToHex(std::span<const uint8_t> bytes);

    // A digest fed in pieces (files read in chunks).
    class Stream {
    public:
        explicit Stream(Algorithm algorithm);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        void Update(std::span<const uint8_t> data);
        std::vector<uint8_t> Finish();

    private:
        struct Context;
        std::unique_ptr<Context> m_context;
    };
};
