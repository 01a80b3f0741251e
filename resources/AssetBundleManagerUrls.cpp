/*
 * Builds the paths and URLs that packs are read from and starts the two kinds of download on them.
 * The download bases and the version suffix are read from ManagerState() on each call, with an
 * unset one counting as empty text, so they have to be set before a download starts. Both starters
 * check the name first and then hand the joined URL to LegacyDownload. The last two functions map
 * a platform to its folder name and to the place of the packaged data.
 */
#include <ctime>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/io/LegacyDownload.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleManagerState.h"
#include "resources/LocalClock.h"

using KestroEngine::Application;

namespace {

// Appended to a folder prefix, so a leading "/" (a scrambled name without a folder) stays inside it.
void RequireSafeName(std::string_view fileName) {
    // One leading slash is dropped for the check alone, so "/abc" is checked as "abc" but "//abc"
    // as "/abc". The caller still joins the full name.
    const std::string_view relative = fileName.starts_with('/') ? fileName.substr(1) : fileName;
    if (!KestroEngine::PackManifest::IsSafePackName(relative))
        throw std::invalid_argument("Invalid asset bundle name: " + std::string(fileName));
}

}  // namespace

std::string AssetBundleManager::GetPersistentDataPath(std::string_view fileName) {
    return Application::persistentDataPath() + "/" + std::string(fileName);
}

std::string AssetBundleManager::GetLocalDownloadUrl(std::string_view fileName) {
    return ManagerState().localDownloadingURL.value_or("") + std::string(fileName);
}

std::string AssetBundleManager::GetRemoteDownloadUrl(std::string_view fileName) {
    const AssetBundleManagerState& s = ManagerState();
    // Nothing is put between the three parts: the base has to end in its own separator and
    // urlVersion has to bring its own "?". "base/" + "ui.pack" + "?v=3" gives "base/ui.pack?v=3".
    return s.remoteDownloadingURL.value_or("") + std::string(fileName) + s.urlVersion.value_or("");
}

std::string AssetBundleManager::GetRemoteDownloadUrlRealtime(std::string_view fileName) {
    // The time in the query changes the URL from one second to the next, so a cache keyed by URL
    // does not answer with an older copy. urlVersion is not appended here.
    return ManagerState().remoteDownloadingURL.value_or("") + std::string(fileName) +
           "?t=" + std::to_string(LocalClock::SecondsSinceYearOne());
}

KestroEngine::Ref<KestroEngine::LegacyDownload> AssetBundleManager::LoadLocalFileAsync(
    std::string_view fileName) {
    RequireSafeName(fileName);
    return KestroEngine::LegacyDownload::Start(GetLocalDownloadUrl(fileName));
}

KestroEngine::Ref<KestroEngine::LegacyDownload> AssetBundleManager::LoadFromCacheOrDownloadAsync(
    std::string_view fileName, const KestroEngine::PackHash& hash, uint32_t crc) {
    RequireSafeName(fileName);
    return KestroEngine::LegacyDownload::LoadFromCacheOrDownload(GetRemoteDownloadUrl(fileName), hash, crc);
}

std::string AssetBundleManager::GetPlatformFolder(std::string_view platform) {
    // The match is exact and case-sensitive: "ios" or an empty name ends in the throw below.
    for (const std::string_view folder : {"OSX", "Windows", "iOS", "Android"})
        if (platform == folder) return std::string(folder);
    throw std::invalid_argument("GetPlatformFolder: " + std::string(platform));
}

std::string AssetBundleManager::GetAppDataPath(bool isFileProtocol) {
    const std::string& platform = Application::platform();
    const std::string& dataPath = Application::appPackagePath();
    if (platform == "iOS") return (isFileProtocol ? "file://" : "") + dataPath + "/Raw/";
    if (platform == "Android") return (isFileProtocol ? "jar:file://" : "") + dataPath + "!/assets/";
    return (isFileProtocol ? "file://" : "") + dataPath + "/StreamingAssets/";
}
