#include "startup/AssetBundleFileInfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "resources/AssetBundleManager.h"
#include "resources/StringKeyMap.h"
#include "startup/PersistentFileWriter.h"
#include "tools/NumberText.h"

using KestroEngine::Log;
using KestroEngine::PackHash;

namespace {

constexpr std::string_view kSizeAssetName = "res_sizecfg";

struct Table {
    std::vector<std::string> names;
    std::vector<std::unique_ptr<AssetBundleFileInfo>> records;
    StringKeyMap<size_t> index;
    std::optional<std::string> lastError;
    std::vector<std::string> damaged;  // stored packs found damaged, in the order found
};

Table& table() {
    static Table t;
    return t;
}

void SetLastError(std::string text) {
    Log::Error(text);
    table().lastError = std::move(text);
}

AssetBundleFileInfo* Find(std::string_view name) {
    Table& t = table();
    const auto it = t.index.find(name);
    return it == t.index.end() ? nullptr : t.records[it->second].get();
}

AssetBundleFileInfo& FindOrAdd(std::string_view name) {
    if (AssetBundleFileInfo* found = Find(name)) return *found;
    Table& t = table();
    t.index.emplace(std::string(name), t.records.size());
    t.names.emplace_back(name);
    t.records.push_back(std::make_unique<AssetBundleFileInfo>());
    return *t.records.back();
}

constexpr std::string_view kPersistentHashFile = "assets/res_persistent_hash";

// One "name,hash" line per pack with a stored copy, in table order.
std::string PersistentHashText() {
    std::string text;
    const Table& t = table();
    for (size_t i = 0; i < t.records.size(); ++i)
        if (t.records[i]->persistent.isValid())
            text += t.names[i] + "," + t.records[i]->persistent.ToString() + "\n";
    return text;
}

// Calls `line` for each part of `text` split at line feeds, until the last error is set.
template <class LineStep>
void ForEachLine(std::string_view text, LineStep line) {
    size_t start = 0;
    while (start <= text.size() && !table().lastError) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        line(text.substr(start, end - start));
        start = end + 1;
    }
}

// "name,value" with exactly one comma; none otherwise.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view line) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    return std::pair{line.substr(0, comma), line.substr(comma + 1)};
}

enum class HashFile { Local, Persistent };

std::string HashFilePrefix(HashFile file) {
    return file == HashFile::Local ? "Invalid local hash file: " : "Invalid persistent hash file: ";
}

void ParseHashLine(std::string_view line, HashFile file) {
    if (line.empty()) return;
    const auto pair = SplitPair(line);
    if (!pair) {
        SetLastError(HashFilePrefix(file) + "split error, line text=" + std::string(line));
        return;
    }
    const PackHash hash = PackHash::Parse(pair->second);
    if (!hash.isValid()) {
        SetLastError(HashFilePrefix(file) + "parse error, line text=" + std::string(line));
        return;
    }
    AssetBundleFileInfo& info = FindOrAdd(pair->first);
    (file == HashFile::Local ? info.local : info.persistent) = hash;
}

void ParseHashFile(std::optional<std::string_view> text, HashFile file) {
    try {
        if (!text) {
            SetLastError(HashFilePrefix(file) + "no text");
            return;
        }
        ForEachLine(*text, [file](std::string_view line) { ParseHashLine(line, file); });
    } catch (const std::exception& e) {
        SetLastError(e.what());
    }
}

}  // namespace

const std::optional<std::string>& AssetBundleFileInfo::GetLastError() {
    return table().lastError;
}

AssetBundleFileInfo* AssetBundleFileInfo::GetFileInfo(std::string_view assetBundleName) {
    AssetBundleFileInfo* info = Find(assetBundleName);
    if (!info) Log::Error("Invalid asset bundle name: " + std::string(assetBundleName));
    return info;
}

bool AssetBundleFileInfo::IsNeedDownload(std::string_view assetBundleName) {
    const AssetBundleFileInfo* info = GetFileInfo(assetBundleName);
    return info && info->persistent != info->remote && info->local != info->remote;
}

void AssetBundleFileInfo::ParseLocalHashFile(std::optional<std::string_view> text) {
    ParseHashFile(text, HashFile::Local);
}

void AssetBundleFileInfo::ParsePersistentHashFile(std::optional<std::string_view> text) {
    ParseHashFile(text, HashFile::Persistent);
}

void AssetBundleFileInfo::ParseLocalHashLine(std::string_view line) {
    ParseHashLine(line, HashFile::Local);
}

void AssetBundleFileInfo::ParsePersistentHashLine(std::string_view line) {
    ParseHashLine(line, HashFile::Persistent);
}

void AssetBundleFileInfo::ParseSizeLine(std::string_view line) {
    if (line.empty()) return;
    const auto pair = SplitPair(line);
    if (!pair) {
        SetLastError("Invalid size file: split error");
        return;
    }
    const auto size = NumberText::ParseInt64(pair->second);
    if (!size) {
        SetLastError("Invalid size file: parse error");
        return;
    }
    FindOrAdd(pair->first).size = *size;
}

void AssetBundleFileInfo::ParseSizeFile(const KestroEngine::Ref<KestroEngine::ResourcePack>& ab) {
    try {
        if (!ab) {
            SetLastError("Invalid size file: no pack " + std::string(kSizeAssetName));
            return;
        }
        std::string error;
        const auto asset = ab->LoadAsset<KestroEngine::TextAsset>(kSizeAssetName, &error);
        const bool found = static_cast<bool>(asset);
        const std::string text = found ? std::string(asset->text()) : std::string();
        ab->Unload(true);  // destroys the asset too
        if (!found) {
            SetLastError("Invalid size file: " + (error.empty() ? "no text asset res_sizecfg" : error));
            return;
        }
        ForEachLine(text, [](std::string_view line) { ParseSizeLine(line); });
    } catch (const std::exception& e) {
        SetLastError(e.what());
    }
}

AssetBundleFileInfoList AssetBundleFileInfo::CheckoutUndownloadFiles() {
    const auto& manifest = AssetBundleManager::curAssetBundleManifest();
    if (!manifest) {
        SetLastError("Internal error, no asset bundle manifest to check out against");
        return {};
    }
    return CheckoutUndownloadFiles(*manifest);
}

AssetBundleFileInfoList AssetBundleFileInfo::CheckoutUndownloadFiles(
    const KestroEngine::PackManifest& manifest) {
    AssetBundleFileInfoList result;
    for (const KestroEngine::PackManifest::PackInfo& pack : manifest.packs()) {
        AssetBundleFileInfo* info = Find(pack.name);
        if (!info) {
            SetLastError("Internal error, res_sizecfg is not match manifest: " + pack.name);
            return {};
        }
        info->remote = pack.hash;
        if (info->persistent != info->remote && (!info->local.isValid() || info->local != info->remote))
            result.push_back({pack.name, info});
    }
    return result;
}

AssetBundleFileInfoList AssetBundleFileInfo::CheckoutUnzipFiles() {
    AssetBundleFileInfoList result;
    const Table& t = table();
    for (size_t i = 0; i < t.records.size(); ++i) {
        AssetBundleFileInfo& info = *t.records[i];
        if (info.persistent != info.remote && info.local == info.remote && info.remote.isValid())
            result.push_back({t.names[i], &info});
    }
    return result;
}

void AssetBundleFileInfo::MarkStoredPackDamaged(std::string_view relativePath, std::string_view why) {
    Table& t = table();
    if (std::find(t.damaged.begin(), t.damaged.end(), relativePath) != t.damaged.end()) return;
    t.damaged.emplace_back(relativePath);
    Log::Warning("stored pack " + std::string(relativePath) + " is damaged (" + std::string(why) +
                 "); it is fetched again at the next start-up");
    AssetBundleFileInfo* info = Find(relativePath);
    if (!info || !info->persistent.isValid()) return;
    info->persistent = {};
    // Written without touching the last error: start-up may be over, and a failed write only costs
    // the copy being checked again next time.
    std::string error;
    const auto path = PersistentPath(kPersistentHashFile, &error);
    if (path) error = PersistentFileWriter::Write(*path, PersistentHashText());
    if (!error.empty()) Log::Warning("cannot rewrite the persistent hash file: " + error);
}

bool AssetBundleFileInfo::HasDamagedStoredPack(std::string_view prefix) {
    for (const std::string& name : table().damaged)
        if (name.starts_with(prefix)) return true;
    return false;
}

bool AssetBundleFileInfo::IsStoredPackDamaged(std::string_view assetBundleName) {
    const auto& damaged = table().damaged;
    return std::find(damaged.begin(), damaged.end(), assetBundleName) != damaged.end();
}

AssetBundleFileInfoList AssetBundleFileInfo::All() {
    AssetBundleFileInfoList result;
    const Table& t = table();
    result.reserve(t.records.size());
    for (size_t i = 0; i < t.records.size(); ++i) result.push_back({t.names[i], t.records[i].get()});
    return result;
}

std::optional<std::string> AssetBundleFileInfo::PersistentPath(std::string_view relativePath,
                                                               std::string* error) {
    if (!KestroEngine::PackManifest::IsSafePackName(relativePath)) {
        if (error) *error = "Invalid persistent file path: " + std::string(relativePath);
        return std::nullopt;
    }
    return KestroEngine::Application::persistentDataPath() + "/" + std::string(relativePath);
}

bool AssetBundleFileInfo::WriteBytesToPersistent(std::string_view relativePath,
                                                 std::span<const uint8_t> bytes) {
    std::string error;
    const auto path = PersistentPath(relativePath, &error);
    if (!path) {
        SetLastError(error);
        return false;
    }
    // A pack is checked before it can land where the loader looks: a wrong file there would be used.
    if (const AssetBundleFileInfo* info = Find(relativePath); info && info->remote.isValid()) {
        if (!CheckAssetBundleHeader(bytes)) {
            SetLastError("Invalid bundle file, no pack signature: " + std::string(relativePath));
            return false;
        }
        const PackHash actual = PackHash::OfBytes(bytes);
        if (actual != info->remote) {
            SetLastError("Invalid bundle file, hash mismatch: " + std::string(relativePath) + ", expected " +
                         info->remote.ToString() + ", got " + actual.ToString());
            return false;
        }
    }
    error = PersistentFileWriter::Write(*path, bytes);
    if (!error.empty()) {
        SetLastError(error);
        return false;
    }
    return true;
}

void AssetBundleFileInfo::WritePersistentHashFile(std::string_view relativePath) {
    std::string error;
    const auto path = PersistentPath(relativePath, &error);
    if (!path) {
        SetLastError(error);
        return;
    }
    error = PersistentFileWriter::Write(*path, PersistentHashText());
    if (!error.empty()) SetLastError(error);
}

std::optional<std::string> AssetBundleFileInfo::ReadPersistentHashFile(std::string_view relativePath) {
    std::string error;
    const auto path = PersistentPath(relativePath, &error);
    if (!path) {
        Log::Error(error);
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || !std::filesystem::is_regular_file(*path, ec)) {
        Log::Error("cannot read " + *path);
        return std::nullopt;
    }
    std::string whole = text.str();
    // Read as text: a UTF-8 byte-order mark is no part of it.
    if (whole.starts_with("\xEF\xBB\xBF")) whole.erase(0, 3);
    return whole;
}

bool AssetBundleFileInfo::DeletePersistentFile(std::string_view relativePath) {
    std::string error;
    const auto path = PersistentPath(relativePath, &error);
    if (!path) {
        Log::Error(error);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) return false;
    if (!std::filesystem::remove(*path, ec) || ec) {
        Log::Error("cannot delete " + *path + ": " + ec.message());
        return false;
    }
    return true;
}

bool AssetBundleFileInfo::CheckAssetBundleHeader(std::span<const uint8_t> bytes) {
    return KestroEngine::ResourcePackFormat::HasSignature(bytes);
}

void AssetBundleFileInfo::Reset() {
    table() = Table{};
}
