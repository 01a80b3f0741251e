/*
 * Replaces a file by writing the bytes to a uniquely named sibling, flushing it and renaming it
 * over the target. Each step that fails before the rename completes returns an error text, and
 * once the temp file is open it is also unlinked. A small descriptor owner closes the files on the
 * early returns.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace KestroEngine {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Leaves -1 behind, so the destructor does not close the same number a second time.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

std::atomic<unsigned> g_tempCounter{0};

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::span<const char> bytes, unsigned mode) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    // The error code is not examined: if the folder is still absent, the open below fails and
    // reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // For "a/b.json" in process 42 the first name is "a/b.json.tmp42-0". The process id separates
    // processes and the counter separates calls within one; staying in the target's folder lets
    // rename work within one file system.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (fd.get() < 0) return "cannot create " + temp + ": " + std::strerror(errno);
    ::fchmod(fd.get(), mode);
    size_t written = 0;
    // write may accept only part: if 4 of 10 bytes go through, the next round sends 6 from offset
    // 4. An empty span skips the loop and yields an empty file.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is built before unlink, which could overwrite errno.
            std::string error = "cannot write " + temp + ": " + std::strerror(errno);
            ::unlink(temp.c_str());
            return error;
        }
        written += static_cast<size_t>(n);
    }
    // close is checked too, because some file systems report delayed write errors only there. If
    // fsync fails, close is skipped here and left to the destructor.
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
        std::string error = "cannot flush " + temp + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return error;
    }
    // Syncing the folder makes the rename itself durable. A failure here is not reported, as the
    // new content is already in place.
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace KestroEngine
