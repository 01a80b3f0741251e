#include "pcsdk/HttpTextureWindowsTrelvikSDK.h"

#include <algorithm>
#include <exception>

#include "net/Http.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"

using KestroEngine::Ref;

void HttpTextureWindowsTrelvikSDK::RequestForRawImage(const std::string& url,
                                                      KestroEngine::RawImage* rawImage) {
    if (url.empty()) return;
    RawImageReference& reference = s_rawImageTextures[url];
    if (rawImage && std::none_of(reference.rawImages.begin(), reference.rawImages.end(),
                                 [rawImage](const auto& r) { return r.get() == rawImage; }))
        reference.rawImages.emplace_back(rawImage);
    if (reference.texture) {
        if (rawImage) rawImage->setTexture(reference.texture);
        return;
    }
    if (reference.isLoading) return;
    reference.isLoading = true;
    try {
        GameNet::Http::DownloadTexture(
            url, true,
            [url](std::optional<std::string> error, Ref<KestroEngine::Texture2D> texture) {
                OnDownloaded(url, std::move(error), std::move(texture));
            },
            TimeoutSeconds);
    } catch (const std::exception& e) {
        reference.isLoading = false;
        DebugWindowsTrelvikSDK::LogException(e);
    }
}

void HttpTextureWindowsTrelvikSDK::OnDownloaded(const std::string& url, std::optional<std::string> error,
                                                Ref<KestroEngine::Texture2D> texture) {
    RawImageReference& reference = s_rawImageTextures[url];
    reference.isLoading = false;
    if (error && !error->empty()) {
        DebugWindowsTrelvikSDK::LogError(*error);
        return;
    }
    if (!texture) return;
    reference.texture = texture;
    auto& images = reference.rawImages;
    for (size_t i = images.size(); i > 0;) {
        --i;
        if (!images[i]) {
            images.erase(images.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        images[i]->setTexture(texture);
    }
}
