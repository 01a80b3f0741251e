#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Image.h"

class AssetBundleLoadOperation;
namespace KestroEngine {
class ResourcePack;
}

// Shows a sequence of sprites on the image of its object, one after another every `m_frameGap` seconds of
// real time, for ever. The frames come from the template, from code (Begin) or from an atlas pack by name:
// one sprite, or "name_" for name_1 ... name_9 up to the first missing one. The pack is loaded on demand
// and bound to the object, so it is given back once the object is gone. Main thread.
class ImageAnimation : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(ImageAnimation)

public:
    using SpriteList = std::vector<KestroEngine::Ref<KestroEngine::Sprite>>;
    static constexpr int kMaxSeriesLength = 9;
    static constexpr float kPackFrameGap = 0.25f;

    ImageAnimation();

    // The image's animation (added when missing) showing `sprites`. Throws std::invalid_argument for no
    // image.
    static ImageAnimation* Begin(KestroEngine::Image* image, const SpriteList& sprites, float frameGap,
                                 bool nativeSize);
    // Cancels a pending load and freezes the frame shown; nothing without an animation.
    static void Stop(KestroEngine::Image* image);
    // Throws std::invalid_argument for no image.
    static void LoadSpritesAsync(KestroEngine::Image* image, const std::string& assetBundleName,
                                 const std::string& spriteNames,
                                 const std::optional<std::string>& spriteEditorFolder, bool nativeSize);
    // "<atlas>sprite" names carry their atlas pack. At once when the pack is bound and loaded, else in the
    // per-frame step after its load. Throws std::invalid_argument for no animation.
    static void LoadSpritesAsyncEx(ImageAnimation* ani, std::string assetBundleName, std::string spriteNames,
                                   std::optional<std::string> spriteEditorFolder, bool nativeSize);
    // Leading non-empty entries.
    static int CheckSpriteCount(const SpriteList& sprites);
    // Frames from a loaded pack at 0.25 s each; no pack leaves the frames as they are.
    static void LoadSpritesInternal(ImageAnimation* ani,
                                    const KestroEngine::Ref<KestroEngine::ResourcePack>& ab,
                                    const std::string& spriteNames,
                                    const std::optional<std::string>& spriteEditorFolder, bool nativeSize);
    // Scratch slots for one load; always empty between calls.
    static SpriteList& shareSpriteCache();

    // Keeps the frame index and the time of the last change, so cycling goes on where it was.
    void SetSprites(const SpriteList& sprites, float frameGap, bool nativeSize);

    // The pending load's pack; writing another name releases it and starts a load of that one.
    std::optional<std::string> asyncSpriteBundleName() const;
    void setAsyncSpriteBundleName(const std::optional<std::string>& name);

    KestroEngine::Image* cacheImage();

    std::string asyncSpriteNames;
    std::optional<std::string> asyncSpriteEditorFolder;
    bool asyncSpriteNativeSize = false;
    bool asyncDone = false;

    float frameGap() const noexcept { return m_frameGap; }
    bool autoNativeSize() const noexcept { return m_autoNativeSize; }
    const SpriteList& sprites() const noexcept { return m_sprites; }
    int curFrame() const noexcept { return m_curFrame; }
    int spriteCount() const noexcept { return m_spriteCount; }
    const KestroEngine::Ref<AssetBundleLoadOperation>& pendingOperation() const noexcept {
        return m_asyncAbOp;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Finishes a load that reported done; true when one was pending.
    bool FinishPendingLoad();
    void Show(const KestroEngine::Ref<KestroEngine::Sprite>& sprite);

    float m_frameGap = 0.25f;
    bool m_autoNativeSize = false;
    SpriteList m_sprites;
    int m_curFrame = 0;
    int m_spriteCount = 0;
    float m_lastTime = 0.0f;
    KestroEngine::Ref<KestroEngine::Image> m_cacheImage;
    KestroEngine::Ref<AssetBundleLoadOperation> m_asyncAbOp;
};

// Splits "<atlas>sprite" into its atlas and sprite names (the pattern "<(.+?)>(.+)" over the whole
// text); nullopt for any other name.
struct AtlasSpriteName {
    std::string atlas;
    std::string sprite;
};
std::optional<AtlasSpriteName> SplitAtlasSpriteName(std::string_view names);
