#include "startup/PersistentFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::function<void(const std::string&)>& beforeRenameHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

std::string Failure(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string PersistentFileWriter::PartialPath(const std::string& path) {
    const std::filesystem::path target(path);
    return (target.parent_path() / ("." + target.filename().string() + ".partial")).string();
}

std::string PersistentFileWriter::Write(const std::string& path, std::span<const char> bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return "cannot create " + target.parent_path().string() + ": " + ec.message();
    }
    const std::string partial = PartialPath(path);
    Descriptor fd(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Failure("cannot create", partial);
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string error = Failure("cannot write", partial);
            ::unlink(partial.c_str());
            return error;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
        std::string error = Failure("cannot flush", partial);
        ::unlink(partial.c_str());
        return error;
    }
    if (beforeRenameHook()) beforeRenameHook()(partial);
    if (::rename(partial.c_str(), path.c_str()) != 0) {
        std::string error = Failure("cannot rename " + partial + " to", path);
        ::unlink(partial.c_str());
        return error;
    }
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

void PersistentFileWriter::SetBeforeRenameHook(std::function<void(const std::string&)> hook) {
    beforeRenameHook() = std::move(hook);
}
