/*
 * Produces the device id from the first source that has one: the value cached in g_deviceId, the
 * stored file, or new random bytes, which are then written to that file. One mutex guards the
 * cache and the whole load-or-create step.
 */
#include "engine/native/DeviceInfo.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace KestroEngine {

namespace {

std::mutex g_mutex;
std::optional<std::string> g_deviceId;

// Anything but exactly 32 lower-case digits, such as a cut-off or empty file, counts as no id and
// leads to a new one.
bool IsHexId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewHexId() {
    unsigned char bytes[16] = {};
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the device id");
    std::string hex;
    // Two digits and the terminating null; "%02x" keeps the leading zero, so byte 10 gives "0a"
    // and the length stays 32.
    char digits[3];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        hex += digits;
    }
    return hex;
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier() {
    std::lock_guard lock(g_mutex);
    if (g_deviceId) return *g_deviceId;
    const std::string path = Application::persistentDataPath() + "/device_id";
    std::string stored;
    if (std::ifstream in(path); in) std::getline(in, stored);
    if (!IsHexId(stored)) {
        stored = NewHexId();
        // Written and synced under another name, then renamed over the real one, so a crash midway
        // cannot leave a half-written device_id.
        const std::string temp = path + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        bool written = false;
        if (fd >= 0) {
            written = ::write(fd, stored.data(), stored.size()) == static_cast<ssize_t>(stored.size()) &&
                      ::fsync(fd) == 0;
            ::close(fd);
        }
        if (!written || std::rename(temp.c_str(), path.c_str()) != 0)
            Log::Warning("DeviceInfo: the device id could not be stored; it lasts for this run only");
    }
    g_deviceId = stored;
    return stored;
}

std::string DeviceInfo::productName() {
    return Application::Setting("productName", Application::identifier());
}

// Forgets the cached value only; the file stays, so a stored id comes back on the next call.
void DeviceInfo::Reset() {
    std::lock_guard lock(g_mutex);
    g_deviceId.reset();
}

}  // namespace KestroEngine
