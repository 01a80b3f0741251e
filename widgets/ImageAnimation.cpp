#include "widgets/ImageAnimation.h"

#include <stdexcept>

#include "engine/assets/ResourcePack.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleNameCache.h"
#include "resources/AssetBundleReferenceBind.h"
#include "widgets/BuiltinSprite.h"

using KestroEngine::Image;
using KestroEngine::Ref;
using KestroEngine::ResourcePack;
using KestroEngine::Sprite;

KESTRO_DEFINE_TYPE(ImageAnimation, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_frameGap", &ImageAnimation::m_frameGap);
    t.Field("m_autoNativeSize", &ImageAnimation::m_autoNativeSize);
    t.Field("m_sprites", &ImageAnimation::m_sprites);
})

std::optional<AtlasSpriteName> SplitAtlasSpriteName(std::string_view names) {
    if (names.size() < 4 || names.front() != '<') return std::nullopt;
    // The lazy atlas group takes at least one character and ends at the first '>' after it; the
    // sprite group needs at least one character after that '>'.
    const size_t close = names.find('>', 2);
    if (close == std::string_view::npos || close + 1 >= names.size()) return std::nullopt;
    return AtlasSpriteName{std::string(names.substr(1, close - 1)), std::string(names.substr(close + 1))};
}

ImageAnimation::ImageAnimation() {
    SetFrameHooks(kUpdate);
}

ImageAnimation::SpriteList& ImageAnimation::shareSpriteCache() {
    static SpriteList slots(kMaxSeriesLength);
    return slots;
}

int ImageAnimation::CheckSpriteCount(const SpriteList& sprites) {
    int count = 0;
    while (count < static_cast<int>(sprites.size()) && sprites[count]) ++count;
    return count;
}

Image* ImageAnimation::cacheImage() {
    if (!m_cacheImage)
        if (KestroEngine::SceneObject* owner = sceneObject())
            m_cacheImage = Ref<Image>(owner->GetComponent<Image>());
    return m_cacheImage ? m_cacheImage.get() : nullptr;
}

void ImageAnimation::Show(const Ref<Sprite>& sprite) {
    Image* image = cacheImage();
    if (!image) return;
    image->setSprite(sprite);
    if (m_autoNativeSize) image->SetNativeSize();
}

ImageAnimation* ImageAnimation::Begin(Image* image, const SpriteList& sprites, float frameGap,
                                      bool nativeSize) {
    if (!image || !image->sceneObject()) throw std::invalid_argument("ImageAnimation.Begin: image is null");
    ImageAnimation* ani = image->sceneObject()->GetOrAddComponent<ImageAnimation>();
    ani->SetSprites(sprites, frameGap, nativeSize);
    return ani;
}

void ImageAnimation::Stop(Image* image) {
    if (!image || !image->sceneObject()) return;
    ImageAnimation* ani = image->sceneObject()->GetComponent<ImageAnimation>();
    if (!ani) return;
    ani->setAsyncSpriteBundleName(std::nullopt);
    ani->m_spriteCount = 1;
}

void ImageAnimation::LoadSpritesAsync(Image* image, const std::string& assetBundleName,
                                      const std::string& spriteNames,
                                      const std::optional<std::string>& spriteEditorFolder, bool nativeSize) {
    if (!image || !image->sceneObject())
        throw std::invalid_argument("ImageAnimation.LoadSpritesAsync: image is null");
    LoadSpritesAsyncEx(image->sceneObject()->GetOrAddComponent<ImageAnimation>(), assetBundleName,
                       spriteNames, spriteEditorFolder, nativeSize);
}

void ImageAnimation::LoadSpritesAsyncEx(ImageAnimation* ani, std::string assetBundleName,
                                        std::string spriteNames,
                                        std::optional<std::string> spriteEditorFolder, bool nativeSize) {
    if (!ani || ani->IsDestroyed() || !ani->sceneObject())
        throw std::invalid_argument("ImageAnimation.LoadSpritesAsyncEx: animation is null");
    if (auto split = SplitAtlasSpriteName(spriteNames)) {
        assetBundleName = AssetBundleNameCache::GetUiAtlas(split->atlas);
        spriteEditorFolder = AssetBundleNameCache::GetUiAtlasEditorFolder(split->atlas);
        spriteNames = std::move(split->sprite);
    }
    const Ref<KestroEngine::SceneObject> owner(ani->sceneObject());
    if (Ref<ResourcePack> loaded = AssetBundleReferenceBind::Check(owner, assetBundleName, nullptr)) {
        // A load still pending would land later and replace these frames with older ones.
        ani->setAsyncSpriteBundleName(std::nullopt);
        LoadSpritesInternal(ani, loaded, spriteNames, std::nullopt, nativeSize);
        return;
    }
    ani->setAsyncSpriteBundleName(assetBundleName);
    ani->asyncSpriteNames = std::move(spriteNames);
    ani->asyncSpriteEditorFolder = std::move(spriteEditorFolder);
    ani->asyncSpriteNativeSize = nativeSize;
}

void ImageAnimation::LoadSpritesInternal(ImageAnimation* ani, const Ref<ResourcePack>& ab,
                                         const std::string& spriteNames, const std::optional<std::string>&,
                                         bool nativeSize) {
    if (!ani || !ab) return;
    SpriteList& slots = shareSpriteCache();
    if (spriteNames.empty() || spriteNames.back() != '_') {
        slots[0] = ab->LoadAsset<Sprite>(spriteNames);
    } else {
        for (int i = 1; i <= kMaxSeriesLength; ++i) {
            Ref<Sprite> frame = ab->LoadAsset<Sprite>(spriteNames + std::to_string(i));
            if (!frame) break;
            slots[i - 1] = std::move(frame);
        }
    }
    ani->SetSprites(slots, kPackFrameGap, nativeSize);
    for (Ref<Sprite>& slot : slots) slot = nullptr;
}

void ImageAnimation::SetSprites(const SpriteList& sprites, float frameGap, bool nativeSize) {
    const int count = CheckSpriteCount(sprites);
    m_spriteCount = count;
    if (static_cast<int>(m_sprites.size()) < count) m_sprites.resize(count);
    for (size_t i = 0; i < m_sprites.size(); ++i)
        m_sprites[i] = static_cast<int>(i) < count ? sprites[i] : nullptr;
    m_frameGap = frameGap;
    m_autoNativeSize = nativeSize;
    Show(count > 0 ? m_sprites[0] : BuiltinSprite::Empty());
}

std::optional<std::string> ImageAnimation::asyncSpriteBundleName() const {
    if (!m_asyncAbOp.holds()) return std::nullopt;
    return m_asyncAbOp->assetBundleName();
}

void ImageAnimation::setAsyncSpriteBundleName(const std::optional<std::string>& name) {
    if (asyncSpriteBundleName() == name) return;
    if (m_asyncAbOp.holds()) m_asyncAbOp->Unload();
    m_asyncAbOp = name ? AssetBundleManager::LoadBundleAsync(*name) : nullptr;
    asyncDone = false;
}

void ImageAnimation::Awake() {
    ScriptComponent::Awake();
    m_spriteCount = CheckSpriteCount(m_sprites);
    if (m_spriteCount > 0) Show(m_sprites[0]);
}

bool ImageAnimation::FinishPendingLoad() {
    if (!m_asyncAbOp.holds() || asyncDone) return false;
    if (!m_asyncAbOp->isDone()) return true;
    asyncDone = true;
    // The binding owns the operation from here and gives it back once the object is gone.
    const Ref<AssetBundleLoadOperation> op = std::move(m_asyncAbOp);
    m_asyncAbOp = nullptr;
    const Ref<ResourcePack> pack = AssetBundleReferenceBind::Check(
        Ref<KestroEngine::SceneObject>(sceneObject()), op->assetBundleName(), op);
    LoadSpritesInternal(this, pack, asyncSpriteNames, std::nullopt, asyncSpriteNativeSize);
    return true;
}

void ImageAnimation::Update() {
    ScriptComponent::Update();
    if (FinishPendingLoad()) return;
    if (m_spriteCount < 2) return;
    const float now = KestroEngine::Time::realtimeSinceStartup();
    if (!(now - m_lastTime > m_frameGap)) return;
    m_lastTime = now;
    // A shorter sequence set meanwhile may leave the index past its end.
    if (++m_curFrame >= m_spriteCount || m_curFrame < 0) m_curFrame = 0;
    if (m_curFrame < static_cast<int>(m_sprites.size())) Show(m_sprites[m_curFrame]);
}

void ImageAnimation::OnDestroy() {
    if (m_asyncAbOp.holds()) m_asyncAbOp->Unload();
    m_asyncAbOp = nullptr;
    ScriptComponent::OnDestroy();
}
