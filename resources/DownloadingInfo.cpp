#include "resources/DownloadingInfo.h"

#include <filesystem>

#include "engine/assets/ResourcePack.h"
#include "engine/core/Log.h"
#include "engine/io/PackCache.h"
#include "net/Http.h"
#include "tools/BuiltinResEncrypt.h"

using KestroEngine::Ref;
using KestroEngine::ResourcePack;

bool DownloadingInfo::isDone() const {
    if (www) return www->isDone();
    if (abReq) return abReq->isDone();
    return true;
}

std::optional<std::string> DownloadingInfo::error() {
    if (www) {
        if (auto failed = GameNet::Http::GetKestroWWWError(*www)) return failed;
        if (www->isDone() && !m_opened) OpenDownloadedPack();
        return m_openError;
    }
    if (abReq) {
        if (abReq->isDone() && !abReq->pack()) return ToString();
        return std::nullopt;
    }
    return "unknow";
}

float DownloadingInfo::progress() const {
    if (www) return www->progress();
    if (abReq) return abReq->progress();
    return 1.0f;
}

Ref<ResourcePack> DownloadingInfo::assetBundle() {
    if (www) {
        if (www->isDone() && !m_opened) OpenDownloadedPack();
        return m_pack;
    }
    if (abReq) return abReq->pack();
    return nullptr;
}

bool DownloadingInfo::isLocal() const {
    if (www) return !www->url().starts_with("http");
    return static_cast<bool>(abReq);
}

void DownloadingInfo::Dispose() {
    if (www) www->Dispose();
}

void DownloadingInfo::OpenDownloadedPack() {
    m_opened = true;
    if (!www->error().empty()) return;
    std::vector<uint8_t> bytes = www->bytes();
    const std::string name = GameNet::Http::LoggedUrl(www->url());
    try {
        if (descramble) BuiltinResEncrypt::DecryptBytes(bytes);
    } catch (const std::exception& e) {
        m_openError = "cannot unscramble " + name + ": " + e.what();
        return;
    }
    if (expectedHash.isValid()) {
        const KestroEngine::PackHash actual = KestroEngine::PackHash::OfBytes(bytes);
        if (actual != expectedHash) {
            m_openError = "Invalid bundle file, hash mismatch: " + name + ", expected " +
                          expectedHash.ToString() + ", got " + actual.ToString();
            // The engine cached these bytes under the expected hash; they must not be served again.
            if (!www->url().starts_with("http")) return;
            std::error_code ec;
            std::filesystem::remove(
                KestroEngine::PackCache::Shared().EntryPath(www->url(), expectedHash, cacheCrc), ec);
            return;
        }
    }
    std::string error;
    m_pack = ResourcePack::LoadFromMemory(std::move(bytes), name, &error);
    if (!m_pack) KestroEngine::Log::Warning("AssetBundleManager: " + error);
}

void LoadedAssetBundle::Unload() {
    if (assetBundle) assetBundle->Unload(unloadAllLoadedObjects);
}
