#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace KestroDevtools {

// Stages a content folder for kpack with its Lua scripts enciphered: the tree is copied, and every
// "<name>.lua" inside a pack folder under "assets/script/" becomes "<name>.lua.bytes", TEA-enciphered
// with the script key, as the client's script loader reads it. Other files are copied unchanged.
class ScriptEncipher {
public:
    using ScriptKey = std::array<uint8_t, 16>;

    // The output folder is emptied first. False with `error` for an unreadable source, an output folder
    // inside the source, or a failed write. `scripts` counts the enciphered files.
    static bool Stage(const std::string& contentDir, const std::string& outputDir, const ScriptKey& key,
                      std::string& error, int* scripts = nullptr);
    // 32 hex digits.
    static bool ParseKey(const std::string& hex, ScriptKey& key);
};

}  // namespace KestroDevtools
