#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "tools/EncryptTool.h"
#include "tools/EvpDigest.h"

namespace {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The hex MD5 of the file, or "" with `error` set.
std::string Md5OfFile(const std::string& path, std::string& error) {
    ReadOnlyFile file(path);
    if (file.fd() < 0) {
        error = std::strerror(errno);
        return {};
    }
    EvpDigest::Stream md5(EvpDigest::Algorithm::Md5);
    std::vector<uint8_t> chunk(1 << 16);
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk.data(), chunk.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return {};
        }
        md5.Update({chunk.data(), static_cast<size_t>(got)});
    }
    return EvpDigest::ToHex(md5.Finish());
}

}  // namespace

std::string EncryptTool::GenerateBytesMD5(std::span<const uint8_t> bytes) {
    return EvpDigest::ToHex(EvpDigest::Digest(EvpDigest::Algorithm::Md5, bytes));
}

std::string EncryptTool::GenerateStringMD5(std::string_view str) {
    return GenerateBytesMD5({reinterpret_cast<const uint8_t*>(str.data()), str.size()});
}

std::string EncryptTool::GenerateFileMD5(const std::string& path) {
    std::string error;
    std::string digest = Md5OfFile(path, error);
    if (error.empty()) return digest;
    KestroEngine::Log::Error("GenerateFileMD5 failed: " + path + "\n" + error);
    return {};
}
