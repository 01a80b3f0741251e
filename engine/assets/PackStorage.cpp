/*
 * Gives pack bytes one read-only view, whether they come from a mapped file or from a buffer
 * handed over. MapFile checks that the path is a regular file before mapping it, and the object
 * then owns the mapping until its destructor unmaps it.
 */
#include "engine/assets/PackStorage.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KestroEngine {

namespace {

// Closes the descriptor on every path out of MapFile.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

PackStorage::~PackStorage() {
    if (m_map) ::munmap(m_map, m_mapSize);
}

std::shared_ptr<const PackStorage> PackStorage::MapFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<const PackStorage> {
        if (error) *error = what + ": " + std::strerror(errno);
        return nullptr;
    };
    // Non-blocking so that a FIFO in place of a pack cannot hang the loader; regular files ignore it.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return fail("cannot open file");
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail("cannot read file status");
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "not a regular file";
        return nullptr;
    }
    std::shared_ptr<PackStorage> storage(new PackStorage());
    // mmap refuses a length of zero, so an empty file gets a storage with an empty view instead of
    // an error.
    if (info.st_size == 0) return storage;
    const size_t size = static_cast<size_t>(info.st_size);
    // The mapping outlives the descriptor, which is closed on return.
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (map == MAP_FAILED) return fail("cannot map file");
    ::madvise(map, size, MADV_WILLNEED);
    storage->m_map = map;
    storage->m_mapSize = size;
    storage->m_view = std::span<const uint8_t>(static_cast<const uint8_t*>(map), size);
    return storage;
}

std::shared_ptr<const PackStorage> PackStorage::FromBytes(std::vector<uint8_t> bytes) {
    std::shared_ptr<PackStorage> storage(new PackStorage());
    storage->m_owned = std::move(bytes);
    // The view is taken after the move, so it points into the buffer this object now owns.
    storage->m_view = std::span<const uint8_t>(storage->m_owned.data(), storage->m_owned.size());
    return storage;
}

}  // namespace KestroEngine
