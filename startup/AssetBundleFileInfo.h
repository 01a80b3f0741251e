#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/core/Ref.h"

namespace KestroEngine {
class PackManifest;
class ResourcePack;
}  // namespace KestroEngine

class AssetBundleFileInfo;

// A pack name with its record, as the download and unpack lists give them.
struct AssetBundleFileInfoEntry {
    std::string name;
    AssetBundleFileInfo* info;  // owned by the table, never removed
};
using AssetBundleFileInfoList = std::vector<AssetBundleFileInfoEntry>;

// Where the current copy of each resource pack lives: per pack the content hash of the built-in copy,
// of the copy in the persistent data folder and of the copy on the resource server, and its size. One
// static table, filled from the local hash file, the persistent hash file, the size file and the pack
// manifest; it only grows. Failures set one last-error text that is never cleared; while it is set the
// parsers parse nothing more. Main thread only.
//
// Hash and size files: one "name,value" line per pack, separated by line feeds, empty lines skipped,
// nothing trimmed (a carriage return stays in the value). Persistent paths are the persistent data folder
// + "/" + a relative path; absolute paths, "..", backslashes and control bytes are refused before any
// path is built.
class AssetBundleFileInfo {
public:
    KestroEngine::PackHash local;       // built-in copy; invalid when the local hash file lacks the pack
    KestroEngine::PackHash persistent;  // stored copy; invalid when there is none
    KestroEngine::PackHash remote;      // server copy, from the pack manifest; invalid until checked out
    int64_t size = 0;                   // bytes, from the size file

    static const std::optional<std::string>& GetLastError();
    // Null after logging "Invalid asset bundle name: " + name for a name not in the table.
    static AssetBundleFileInfo* GetFileInfo(std::string_view assetBundleName);
    // The pack must come from the resource server: neither the stored nor the built-in copy is current.
    static bool IsNeedDownload(std::string_view assetBundleName);

    static void ParseLocalHashFile(std::optional<std::string_view> text);
    static void ParsePersistentHashFile(std::optional<std::string_view> text);
    // Reads the text asset "res_sizecfg" of the pack, then unloads the pack with its objects.
    static void ParseSizeFile(const KestroEngine::Ref<KestroEngine::ResourcePack>& ab);
    static void ParseLocalHashLine(std::string_view line);
    static void ParsePersistentHashLine(std::string_view line);
    static void ParseSizeLine(std::string_view line);

    // Sets every `remote` from the pack manifest of the pack manager and returns the packs to download,
    // in manifest order; empty (with the last error) when a manifest pack has no record, or when there
    // is no manifest.
    static AssetBundleFileInfoList CheckoutUndownloadFiles();
    static AssetBundleFileInfoList CheckoutUndownloadFiles(const KestroEngine::PackManifest& manifest);
    // The built-in packs to copy into the persistent data folder, in table order.
    static AssetBundleFileInfoList CheckoutUnzipFiles();

    // Writes the file atomically. Bytes for a pack whose server hash is known must carry the pack
    // signature and have that MD5, else nothing is written and the last error says why.
    static bool WriteBytesToPersistent(std::string_view relativePath, std::span<const uint8_t> bytes);
    // One "name,hash" line per pack with a stored copy, in table order; written atomically.
    static void WritePersistentHashFile(std::string_view relativePath);
    // None when the file does not exist; read failures are logged and also give none.
    static std::optional<std::string> ReadPersistentHashFile(std::string_view relativePath);
    static bool DeletePersistentFile(std::string_view relativePath);
    // The engine's pack signature: "KestroP" and a zero byte.
    static bool CheckAssetBundleHeader(std::span<const uint8_t> bytes);

    // A stored copy found damaged (failed its hash check, an asset failed its CRC): it no longer counts
    // as stored, and the persistent hash file is rewritten without it, so the next start-up fetches it
    // again. Remembered for the process.
    static void MarkStoredPackDamaged(std::string_view relativePath, std::string_view why);
    // Whether a stored copy of a pack whose name starts with `prefix` was found damaged.
    static bool HasDamagedStoredPack(std::string_view prefix);
    static bool IsStoredPackDamaged(std::string_view assetBundleName);

    // Every record in table order.
    static AssetBundleFileInfoList All();
    // The persistent data folder + "/" + a checked relative path; none (with `error`) when unsafe.
    static std::optional<std::string> PersistentPath(std::string_view relativePath, std::string* error);
    // Tests: empties the table and the last error.
    static void Reset();
};
