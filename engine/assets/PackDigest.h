#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/assets/PackHash.h"

struct evp_md_ctx_st;

namespace KestroEngine {

// The MD5 (a pack's content hash) and zlib CRC32 of bytes fed in pieces, so a body is checked while it
// arrives instead of in a second pass once it is whole. One thread at a time.
class PackDigest {
public:
    PackDigest();
    ~PackDigest();
    PackDigest(const PackDigest&) = delete;
    PackDigest& operator=(const PackDigest&) = delete;

    void Update(std::span<const uint8_t> bytes);
    // The MD5 of everything fed; the digest is spent afterwards.
    PackHash Finish();
    uint32_t crc32() const noexcept { return m_crc; }

private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const noexcept;
    };
    std::unique_ptr<evp_md_ctx_st, Free> m_md5;
    uint32_t m_crc = 0;
};

}  // namespace KestroEngine
