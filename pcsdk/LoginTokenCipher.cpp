#include "pcsdk/LoginTokenCipher.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Application.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "tools/Base64.h"

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
using Key = std::array<unsigned char, kKeySize>;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const noexcept { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<Key> ReadKey(const std::string& path) {
    FileCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return std::nullopt;
    Key key{};
    unsigned char extra = 0;
    if (::read(file.fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) return std::nullopt;
    if (::read(file.fd, &extra, 1) != 0) return std::nullopt;
    return key;
}

Key MakeKey(const std::string& path) {
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw std::runtime_error("no random bytes for the login key");
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    {
        FileCloser file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        if (file.fd < 0) throw std::runtime_error("the login key file cannot be created");
        ::fchmod(file.fd, 0600);
        if (::write(file.fd, key.data(), key.size()) != static_cast<ssize_t>(key.size()) ||
            ::fsync(file.fd) != 0)
            throw std::runtime_error("the login key file cannot be written");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("the login key file cannot be stored");
    return key;
}

Key LoadOrMakeKey() {
    const std::string path = LoginTokenCipher::KeyPath();
    if (auto key = ReadKey(path)) return *key;
    if (std::filesystem::exists(path))
        DebugWindowsTrelvikSDK::LogWarning("the login key file is damaged; remembered tokens are lost");
    return MakeKey(path);
}

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string LoginTokenCipher::KeyPath() {
    return KestroEngine::Application::persistentDataPath() + "/TrelvikSDK/login.key";
}

std::string LoginTokenCipher::Encrypt(const std::string& token, const std::string& uid) {
    const Key key = LoadOrMakeKey();
    std::vector<uint8_t> out(kNonceSize + token.size() + kTagSize);
    if (RAND_bytes(out.data(), static_cast<int>(kNonceSize)) != 1)
        throw std::runtime_error("no random nonce");
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1;
    ok = ok &&
         EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(uid).data(), static_cast<int>(uid.size())) == 1;
    ok = ok && EVP_EncryptUpdate(ctx.get(), out.data() + kNonceSize, &length, Bytes(token).data(),
                                 static_cast<int>(token.size())) == 1;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceSize + length, &length) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                   out.data() + kNonceSize + token.size()) == 1;
    if (!ok) throw std::runtime_error("the login token cannot be ciphered");
    return Base64::Encode(out);
}

std::optional<std::string> LoginTokenCipher::Decrypt(const std::string& text, const std::string& uid) {
    const auto bytes = Base64::Decode(text);
    if (!bytes || bytes->size() < kNonceSize + kTagSize) return std::nullopt;
    const auto key = ReadKey(KeyPath());
    if (!key) return std::nullopt;
    const size_t size = bytes->size() - kNonceSize - kTagSize;
    std::string plain(size, '\0');
    std::array<uint8_t, kTagSize> tag{};
    std::copy(bytes->end() - kTagSize, bytes->end(), tag.begin());
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes->data()) == 1;
    ok = ok &&
         EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(uid).data(), static_cast<int>(uid.size())) == 1;
    ok = ok && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                                 bytes->data() + kNonceSize, static_cast<int>(size)) == 1;
    ok = ok &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1;
    unsigned char final[16];
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), final, &length) == 1;
    if (!ok) return std::nullopt;
    return plain;
}
