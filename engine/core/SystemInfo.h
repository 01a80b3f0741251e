#pragma once

#include <string>

namespace KestroEngine {

// Facts about the device. The desktop build has no phone model; tests and the native layer may set one.
class SystemInfo {
public:
    static const std::string& deviceModel() { return Model(); }
    static void SetDeviceModel(std::string model) { Model() = std::move(model); }
    // The machine's host name.
    static std::string deviceName();
    // The per-install identifier (DeviceInfo).
    static std::string deviceUniqueIdentifier();
    // Kernel name and release, as "Linux 6.1.0".
    static std::string operatingSystem();
    static int processorCount();
    // Physical memory in megabytes; 0 when unknown.
    static int systemMemorySize();
    // Nothing is rasterised: there is no graphics device.
    static std::string graphicsDeviceName() { return "Headless"; }
    static int graphicsMemorySize() { return 0; }

private:
    static std::string& Model() {
        static std::string model = "PC";
        return model;
    }
};

}  // namespace KestroEngine
