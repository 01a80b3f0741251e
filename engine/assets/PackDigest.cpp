/*
 * Feeds each piece of data to an OpenSSL MD5 context and a running zlib CRC32, so both cover the
 * same bytes in the same order.
 */
#include "engine/assets/PackDigest.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <zlib.h>

namespace KestroEngine {

void PackDigest::Free::operator()(evp_md_ctx_st* ctx) const noexcept {
    EVP_MD_CTX_free(ctx);
}

PackDigest::PackDigest() : m_md5(EVP_MD_CTX_new()) {
    if (!m_md5 || EVP_DigestInit_ex(m_md5.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
}

PackDigest::~PackDigest() = default;

void PackDigest::Update(std::span<const uint8_t> bytes) {
    // Not just a shortcut: an empty span may carry a null pointer, for which zlib returns its
    // initial value 0 and would reset the running CRC.
    if (bytes.empty()) return;
    if (EVP_DigestUpdate(m_md5.get(), bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("MD5 digest failed");
    m_crc = static_cast<uint32_t>(crc32_z(m_crc, bytes.data(), bytes.size()));
}

PackHash PackDigest::Finish() {
    PackHash hash;
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_md5.get(), hash.bytes.data(), &length) != 1 || length != hash.bytes.size())
        throw std::runtime_error("MD5 digest failed");
    return hash;
}

}  // namespace KestroEngine
