#pragma once

#include <string>

namespace KestroEngine {

// Facts about the device. The desktop build has no phone model; tests and the native layer may set one.
class SystemInfo {
public:
    static const std::string& deviceModel() { return Model(); }
    static void SetDeviceModel(std::string model) { Model() = std::move(model); }

private:
    static std::string& Model() {
        static std::string model = "PC";
        return model;
    }
};

}  // namespace KestroEngine
