#pragma once

#include <string_view>

namespace KestroEngine {

// The animator of a character model. For now only the name hash that state paths and parameters are
// known by; the controller-driven component comes with the scene subsystem.
class Animator {
public:
    // The zlib CRC-32 of the name's bytes, its 32 bits read as a signed int. Stable across runs and
    // platforms, so hashes written into scripts and controller assets stay valid.
    static int StringToHash(std::string_view name);
};

}  // namespace KestroEngine
