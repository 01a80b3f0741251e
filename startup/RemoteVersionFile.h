#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/assets/PackHash.h"

// The version file "res_version" on the resource server: five lines joined by line feeds (manifest pack
// hash, "1" for download on demand, patch version, manifest pack CRC, size pack CRC).
struct RemoteVersionFile {
    KestroEngine::PackHash remoteHash128;
    bool downloadWhenNeed = false;
    std::string resPatchVersion;
    std::string resPatchTimestamp;  // the patch version up to its first "."
    uint32_t manifestCRC = 0;
    uint32_t sizecfgCRC = 0;

    // The start-up error code of the first fault: 201 not exactly five parts, 202 no valid hash,
    // 203 and 204 a CRC that is not an unsigned 32-bit decimal.
    using ParseResult = std::variant<RemoteVersionFile, int>;
    static ParseResult Parse(std::string_view content);

    // "?v=<patch timestamp>_<platform folder>".
    std::string UrlVersion(std::string_view platformFolder) const;
};
