#pragma once

#include <optional>

namespace KestroEngine {

// Whether the device can reach a network, as the engine reports it. The desktop looks for a network
// interface other than loopback that is up; tests pin an answer.
class InternetReachability {
public:
    enum class Kind { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

    static Kind Current();
    // Pins the answer; nullopt goes back to asking the system.
    static void Override(std::optional<Kind> kind);
};

}  // namespace KestroEngine
