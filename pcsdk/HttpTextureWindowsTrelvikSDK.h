#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

// Pictures of the SDK's windows by address: one download per address, shared by every raw image that
// asks for it; textures stay for the process.
class HttpTextureWindowsTrelvikSDK {
public:
    struct RawImageReference {
        KestroEngine::Ref<KestroEngine::Texture2D> texture;
        bool isLoading = false;
        std::vector<KestroEngine::Ref<KestroEngine::RawImage>> rawImages;
    };

    static constexpr int TimeoutSeconds = 10;

    static void RequestForRawImage(const std::string& url, KestroEngine::RawImage* rawImage);

    static const std::map<std::string, RawImageReference>& rawImageTextures() { return s_rawImageTextures; }
    static void Reset() { s_rawImageTextures.clear(); }  // tests

private:
    static void OnDownloaded(const std::string& url, std::optional<std::string> error,
                             KestroEngine::Ref<KestroEngine::Texture2D> texture);

    static inline std::map<std::string, RawImageReference> s_rawImageTextures;
};
