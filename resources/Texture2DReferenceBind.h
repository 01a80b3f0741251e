#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace KestroEngine {
class Image;
class RawImage;
class RectTransform;
}  // namespace KestroEngine

// Textures that scripts hand over (downloaded pictures, for instance), bound by file name to the scene
// objects that show them; a texture and its sprite are destroyed once none of those objects is left, when
// the scripts ask. Main thread.
class Texture2DReferenceBind {
public:
    struct ReferenceBind {
        KestroEngine::Ref<KestroEngine::Texture2D> texture2d;
        std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> referenceGos;
    };

    static KestroEngine::Ref<KestroEngine::Texture2D> GetTexture2D(std::string_view fileName);
    // With a texture: replaces (and destroys) another one bound to the name, with its sprite. Returns the
    // bound texture after listing `go`, or null when none is bound.
    static KestroEngine::Ref<KestroEngine::Texture2D> Check(
        const KestroEngine::Ref<KestroEngine::SceneObject>& go, std::string_view fileName,
        const KestroEngine::Ref<KestroEngine::Texture2D>& texture2d);
    static void UnloadUnusedAssets();
    // Shows the texture on the image through one sprite per file name, then scales the rectangle.
    static void SetImage(KestroEngine::Image* image, std::string_view fileName,
                         const KestroEngine::Ref<KestroEngine::Texture2D>& texture2d, int scaleSize);
    static void SetRawImage(KestroEngine::RawImage* image, std::string_view fileName,
                            const KestroEngine::Ref<KestroEngine::Texture2D>& texture2d, int scaleSize);
    // Makes the shorter side `scaleSize` and keeps the aspect ratio; nothing below 1.
    static void ScaleImageRatio(KestroEngine::RectTransform* trans, int width, int height, int scaleSize);

    static const ReferenceBind* Find(std::string_view fileName);
    static KestroEngine::Ref<KestroEngine::Sprite> FindSprite(std::string_view fileName);
    static void Reset();  // tests
};
