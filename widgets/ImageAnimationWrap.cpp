#include "widgets/ImageAnimationWrap.h"

#include <optional>
#include <string>

#include "bridge/Bridge.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Image.h"
#include "widgets/ImageAnimation.h"

using KestroEngine::Image;
using KestroLua::ObjectArg;

// Images are taken by dynamic type: the UI classes register in the engine module, after this one.
void ImageAnimationWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<ImageAnimation, KestroEngine::ScriptComponent>("ImageAnimation")
        .Static("Stop", [](ObjectArg<Image> image) { ImageAnimation::Stop(image.value.get()); })
        .Static("LoadSpritesAsync",
                [](ObjectArg<Image> image, const std::string& assetBundleName, const std::string& spriteNames,
                   std::optional<std::string> spriteEditorFolder, bool nativeSize) {
                    ImageAnimation::LoadSpritesAsync(image.value.get(), assetBundleName, spriteNames,
                                                     spriteEditorFolder, nativeSize);
                })
        .Static("LoadSpritesAsyncEx", [](ImageAnimation& ani, std::string assetBundleName,
                                         std::string spriteNames,
                                         std::optional<std::string> spriteEditorFolder, bool nativeSize) {
            ImageAnimation::LoadSpritesAsyncEx(&ani, std::move(assetBundleName), std::move(spriteNames),
                                               std::move(spriteEditorFolder), nativeSize);
        });
}
