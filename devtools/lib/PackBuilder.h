#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PackHash.h"

namespace KestroDevtools {

struct PackBuildOptions {
    std::string contentDir;
    std::string outputDir;
    std::string platform = "Android";  // "Android", "iOS", "Windows" or "OSX"
    bool compress = true;              // LZ4 where it makes an asset smaller
};

struct BuiltPack {
    std::string name;
    std::string path;  // the file written
    uint64_t size = 0;
    KestroEngine::PackHash hash;  // MD5 of the file
    uint32_t crc = 0;             // zlib CRC32 of the file
    std::vector<std::string> dependencies;
    size_t assetCount = 0;
};

struct PackBuildResult {
    std::vector<BuiltPack> packs;  // the content packs, by name
    BuiltPack manifest;            // the pack named after the platform
    BuiltPack sizeFile;            // "res_sizecfg"
    std::vector<std::string> warnings;
};

// Builds a content folder into resource packs. Every folder whose name ends in ".kestro3d" is one pack,
// named by its path under the content folder in lower case ("assets/ui/prefabs/uilogin.kestro3d"); the
// files under it (dot files aside) are its assets, keyed by the pack name without ".kestro3d" plus their
// path in lower case. An optional deps.json in the pack folder gives
//   {"dependencies": ["<pack name>", ...], "variant": "hd", "types": {"<file path>": "<asset type>"}}.
// Asset types otherwise follow the extension (".prefab" Template, ".wav"/".ogg" AudioClip, ".png"/".jpg"
// Texture2D, ".mat" Material, ...; anything else TextAsset); "x.prefab.json" is stored as "x.prefab".
//
// Writes <out>/<platform>/<pack name> for each pack, the manifest pack <out>/<platform>/<platform> and
// the size pack <out>/<platform>/res_sizecfg ("name,size" per pack). The same content gives the same
// bytes. Nothing is written unless the whole content is valid: unknown or cyclic dependencies, names
// that clash in lower case and unreadable files are errors.
class PackBuilder {
public:
    static constexpr std::string_view kPackSuffix = ".kestro3d";
    static constexpr std::string_view kDepsFile = "deps.json";
    static constexpr std::string_view kSizePackName = "res_sizecfg";

    explicit PackBuilder(PackBuildOptions options) : m_options(std::move(options)) {}

    bool Build(PackBuildResult& result, std::string& error);

    static bool IsPlatform(std::string_view platform);
    // The stored file name and asset type of a source file name.
    static std::string StoredFileName(std::string_view fileName);
    static std::string AssetTypeFor(std::string_view storedFileName);

private:
    PackBuildOptions m_options;
};

}  // namespace KestroDevtools
