#include "engine/core/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

#include "engine/native/DeviceInfo.h"

namespace KestroEngine {

std::string SystemInfo::deviceName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string SystemInfo::deviceUniqueIdentifier() {
    return DeviceInfo::deviceUniqueIdentifier();
}

std::string SystemInfo::operatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

int SystemInfo::processorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace KestroEngine
