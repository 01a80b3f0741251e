#pragma once

// What kpack writes, so that a client starting up against it reads exactly these files:
//
//   <out>/<platform>/<pack name>        every content pack (the server copy)
//   <out>/<platform>/<platform>         the pack manifest pack
//   <out>/<platform>/res_sizecfg        the size pack: text asset "res_sizecfg", "name,size" per line
//   <out>/<platform>/res_version        five lines: manifest pack MD5, "1" for download on demand (else
//                                       "0"), patch version, manifest pack CRC, size pack CRC
//   <startup manifest>                  merged: resource version and define of (platform key, main version)
//   <app>/<builtin>/<EncryptPath(name)> built-in copies of the chosen packs, scrambled under the pack key
//   <app>/<builtin>/<EncryptPath("assets/res_local_hash")>   "name,hash" per built-in pack, scrambled
//   <app>/<builtin>/assets/res_protect_hash                  the pack key (only when there is one)
//
// <builtin> is the app package's pack folder for the platform: "assets" on Android, "Raw" on iOS,
// "StreamingAssets" otherwise. Without a pack key nothing is scrambled and names stay as they are.
// Served from a root R, <out> is R/Ombrel/<resource version> and the start-up manifest R/Ombrel/
// startup_manifest.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/PackHash.h"

namespace KestroDevtools {

struct PackBuildOptions {
    std::string contentDir;
    std::string outputDir;
    std::string platform = "Android";  // "Android", "iOS", "Windows" or "OSX"
    bool compress = true;              // LZ4 where it makes an asset smaller

    // The version file.
    std::string patchVersion = "1";  // "<timestamp>[.<more>]"; the timestamp busts URL caches
    bool downloadOnDemand = false;

    // The app package, when set: built-in packs, the local hash file and the pack key file.
    std::string appPackageDir;
    std::vector<std::string> builtinPrefixes;  // packs built in: names starting with one; empty: all
    std::string packKey;                       // empty: nothing scrambled
    // Default: "scramblerConstant" of <appPackageDir>/settings.json.
    std::optional<int32_t> scramblerConstant;

    // The start-up manifest, when set: read if it exists (else made empty), then these entries.
    std::string startupManifestPath;
    std::string manifestPlatform = "all";  // the platform key, as the client names its variant
    int32_t mainVersion = 0;
    int32_t resourceVersion = 0;
    std::optional<std::string> define;
    std::vector<std::pair<int32_t, uint32_t>> maintenance;  // main version, end in Unix seconds
    struct Upgrade {
        std::string platform;
        int32_t minVersion = 0;
        std::string url;
    };
    std::vector<Upgrade> upgrades;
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
    std::vector<BuiltPack> packs;           // the content packs, by name
    BuiltPack manifest;                     // the pack named after the platform
    BuiltPack sizeFile;                     // "res_sizecfg"
    std::string versionFile;                // res_version's path
    std::string startupManifest;            // its path, when written
    std::string localHashFile;              // its path, when an app package was written
    std::vector<std::string> builtinFiles;  // the built-in packs' paths
    std::vector<std::string> warnings;
};

// Builds a content folder into resource packs. Every folder whose name ends in ".kestro3d" is one pack,
// named by its path under the content folder in lower case ("assets/ui/prefabs/uilogin.kestro3d"); the
// files under it (dot files aside) are its assets, keyed by the pack name without ".kestro3d" plus their
// path in lower case. An optional deps.json in the pack folder gives
//   {"dependencies": ["<pack name>", ...], "variant": "hd", "types": {"<file path>": "<asset type>"}}.
// Asset types otherwise follow the extension (".prefab" Template, ".wav"/".ogg" AudioClip, ".png"/".jpg"
// Texture2D, ".mat" Material, ...; anything else TextAsset); "x.prefab.json" is stored as "x.prefab". A
// triangle soup "x.navsoup" is baked into the navigation mesh "x.navmesh" (devtools/lib/NavMeshSoupBake.h);
// "x.controller" is an animator controller, its clip events and curves checked. Templates and scenes lose
// their "EditorOnly" objects (devtools/lib/EditorOnlyStrip.h).
//
// Writes the layout at the top of this file. The same content gives the same bytes. Nothing is written
// unless the whole content is valid: unknown or cyclic dependencies, names that clash in lower case,
// unreadable files, a malformed existing start-up manifest and a pack key without a scrambler constant
// are errors.
class PackBuilder {
public:
    static constexpr std::string_view kPackSuffix = ".kestro3d";
    static constexpr std::string_view kDepsFile = "deps.json";
    static constexpr std::string_view kSizePackName = "res_sizecfg";
    static constexpr std::string_view kVersionFile = "res_version";
    static constexpr std::string_view kLocalHashFile = "assets/res_local_hash";
    static constexpr std::string_view kPackKeyFile = "assets/res_protect_hash";

    explicit PackBuilder(PackBuildOptions options) : m_options(std::move(options)) {}

    bool Build(PackBuildResult& result, std::string& error);

    static bool IsPlatform(std::string_view platform);
    // The stored file name and asset type of a source file name.
    static std::string StoredFileName(std::string_view fileName);
    static std::string AssetTypeFor(std::string_view storedFileName);
    // The app package's pack folder for a platform.
    static std::string BuiltinFolder(std::string_view platform);

private:
    PackBuildOptions m_options;
};

}  // namespace KestroDevtools
