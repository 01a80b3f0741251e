/*
 * Exposes facts about the device, operating system, processor, memory and graphics hardware to
 * Lua. They are static properties bound with getters alone, so scripts read them on the class,
 * without an instance, and cannot assign them.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/SystemInfo.h"

namespace KestroLua {

using namespace KestroEngine;

void SystemInfoWrap::Register(Registrar& reg) {
    reg.Class<SystemInfo>("SystemInfo")
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .StaticProperty("deviceName", &SystemInfo::deviceName)
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
        .StaticProperty("operatingSystem", &SystemInfo::operatingSystem)
        .StaticProperty("processorCount", &SystemInfo::processorCount)
        .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize)
        .StaticProperty("graphicsDeviceName", &SystemInfo::graphicsDeviceName)
        .StaticProperty("graphicsMemorySize", &SystemInfo::graphicsMemorySize);
}

}  // namespace KestroLua
