#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/lib/PackBuilder.h"
#include "engine/assets/PackHash.h"

namespace KestroDevtools {

// A file the pack builder writes besides the packs.
struct PatchFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

struct BuiltinPack {
    std::string name;
    KestroEngine::PackHash hash;
    std::span<const uint8_t> bytes;
};

// The five lines of "res_version", joined by line feeds, none after the last. False with `error` for a
// patch version holding a line break.
bool VersionFileText(const KestroEngine::PackHash& manifestHash, bool downloadOnDemand,
                     std::string_view patchVersion, uint32_t manifestCrc, uint32_t sizeCrc, std::string& text,
                     std::string& error);

// The start-up manifest `existing` (none: a new one) with the options' entries, written through the
// client's own manifest class. False with `error` when `existing` is not a manifest.
bool MergeStartupManifest(const std::optional<std::string>& existing, const PackBuildOptions& options,
                          std::string& text, std::string& error);

// The app package's built-in packs, local hash file and pack key file under `folder`, scrambled as the
// client unscrambles them. False with `error` when a key is given without a scrambler constant.
bool AppPackageFiles(const std::string& folder, const std::vector<BuiltinPack>& packs,
                     const std::string& packKey, std::optional<int32_t> scramblerConstant,
                     std::vector<PatchFile>& files, std::string& error);

}  // namespace KestroDevtools
