#pragma once

#include <string>

namespace KestroEngine {

// What the device and the installed app say about themselves on the desktop.
class DeviceInfo {
public:
    // A per-install identifier: 32 lower-case hex digits made once and kept in the persistent folder
    // (file "device_id", mode 0600). Stable across runs of the same install.
    static std::string deviceUniqueIdentifier();
    // The app's display name: the "productName" setting of the app package, else its identifier.
    static std::string productName();
    static void Reset();  // tests
};

}  // namespace KestroEngine
