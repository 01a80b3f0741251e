/*
 * Keeps two tables keyed by file name: the bound texture with the scene objects that show it, and
 * the sprite cut from that texture. SetImage and SetRawImage both go through Check, which binds
 * the texture and lists the object; only SetImage also needs a sprite. UnloadUnusedAssets later
 * destroys the textures whose objects are all gone. Whenever a texture is destroyed here its
 * sprite goes first, so the tables stay in step.
 */
#include "resources/Texture2DReferenceBind.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "resources/StringKeyMap.h"

using KestroEngine::Ref;
using KestroEngine::Sprite;
using KestroEngine::Texture2D;

namespace {

// Records outlive their textures: unloading empties a record but leaves its entry, while a sprite
// entry is erased with its sprite.
struct Tables {
    StringKeyMap<Texture2DReferenceBind::ReferenceBind> records;
    StringKeyMap<Ref<Sprite>> sprites;
};

Tables& tables() {
    static Tables t;
    return t;
}

void DestroySprite(std::string_view fileName) {
    auto& sprites = tables().sprites;
    auto it = sprites.find(fileName);
    if (it == sprites.end()) return;
    // The asset is destroyed explicitly; erasing the entry would only drop this table's reference.
    if (it->second) it->second->DestroyAsset();
    sprites.erase(it);
}

Ref<Sprite> SpriteFor(std::string_view fileName, const Ref<Texture2D>& texture) {
    auto& sprites = tables().sprites;
    if (auto it = sprites.find(fileName); it != sprites.end()) {
        // Reuse needs the same texture, not just the same name, since a name can be bound to a new
        // texture.
        if (it->second && it->second->texture() == texture) return it->second;
        // Cut from a texture the name no longer holds (the scripts destroyed it): it shows nothing.
        DestroySprite(fileName);
    }
    const KestroEngine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                                   static_cast<float>(texture->height()));
    std::string error;
    Ref<Sprite> sprite = Sprite::Create(texture, whole, {0.0f, 0.0f}, 100.0f, {}, &error);
    if (!sprite) {
        KestroEngine::Log::Error("[Texture2DReferenceBind] no sprite for " + std::string(fileName) + ": " +
                                 error);
        return nullptr;
    }
    sprites.insert_or_assign(std::string(fileName), sprite);
    return sprite;
}

Ref<KestroEngine::SceneObject> ObjectOf(const KestroEngine::Component& component) {
    return Ref<KestroEngine::SceneObject>(component.sceneObject());
}

}  // namespace

Ref<Texture2D> Texture2DReferenceBind::GetTexture2D(std::string_view fileName) {
    const ReferenceBind* record = Find(fileName);
    return record ? record->texture2d : nullptr;
}

Ref<Texture2D> Texture2DReferenceBind::Check(const Ref<KestroEngine::SceneObject>& go,
                                             std::string_view fileName, const Ref<Texture2D>& texture2d) {
    auto& records = tables().records;
    auto it = records.find(fileName);
    // The entry is made even when no texture comes with the call, so Find can return a record
    // whose texture is null.
    if (it == records.end()) it = records.emplace(std::string(fileName), ReferenceBind{}).first;
    ReferenceBind& record = it->second;
    if (texture2d) {
        // Binding the same texture again must not destroy it, hence the comparison.
        if (record.texture2d && record.texture2d != texture2d) {
            // The cached sprite was cut from the old texture: both go, and the next image gets a new one.
            DestroySprite(fileName);
            record.texture2d->DestroyAsset();
        }
        record.texture2d = texture2d;
    }
    if (!record.texture2d) return nullptr;
    // An object is listed once per name, however many times it shows the picture. A reference that
    // holds nothing is not listed and so does not keep the texture bound.
    if (go.holds() &&
        std::find(record.referenceGos.begin(), record.referenceGos.end(), go) == record.referenceGos.end())
        record.referenceGos.push_back(go);
    return record.texture2d;
}

void Texture2DReferenceBind::UnloadUnusedAssets() {
    // Only the sprite table shrinks during the walk; record entries stay, so the iteration remains
    // valid.
    for (auto& [fileName, record] : tables().records) {
        auto& owners = record.referenceGos;
        // An owner reference tests false once its object is destroyed. A texture bound without any
        // object has no owners and goes on the next call.
        owners.erase(std::remove_if(owners.begin(), owners.end(), [](const auto& go) { return !go; }),
                     owners.end());
        if (owners.empty() && record.texture2d) {
            DestroySprite(fileName);
            record.texture2d->DestroyAsset();
            record.texture2d = nullptr;
        }
    }
}

void Texture2DReferenceBind::SetImage(KestroEngine::Image* image, std::string_view fileName,
                                      const Ref<Texture2D>& texture2d, int scaleSize) {
    if (!image || image->IsDestroyed()) {
        KestroEngine::Log::Error("[Texture2DReferenceBind.SetImage()] image can't be null");
        return;
    }
    const Ref<Texture2D> texture = Check(ObjectOf(*image), fileName, texture2d);
    if (!texture) return;
    Ref<Sprite> sprite = SpriteFor(fileName, texture);
    if (!sprite) return;
    image->setSprite(sprite);
    ScaleImageRatio(image->rectTransform(), texture->width(), texture->height(), scaleSize);
}

void Texture2DReferenceBind::SetRawImage(KestroEngine::RawImage* image, std::string_view fileName,
                                         const Ref<Texture2D>& texture2d, int scaleSize) {
    if (!image || image->IsDestroyed()) {
        KestroEngine::Log::Error("[Texture2DReferenceBind.SetRawImage()] image can't be null");
        return;
    }
    const Ref<Texture2D> texture = Check(ObjectOf(*image), fileName, texture2d);
    if (!texture) return;
    image->setTexture(texture);
    ScaleImageRatio(image->rectTransform(), texture->width(), texture->height(), scaleSize);
}

void Texture2DReferenceBind::ScaleImageRatio(KestroEngine::RectTransform* trans, int width, int height,
                                             int scaleSize) {
    if (scaleSize < 1 || !trans) return;
    // A 200 x 100 texture with scaleSize 50 has factor 100 / 50 = 2 and becomes 100 x 50.
    const float factor = static_cast<float>(std::min(width, height)) / static_cast<float>(scaleSize);
    // An empty texture has no shorter side to scale from.
    if (!(factor > 0.0f)) return;
    using Axis = KestroEngine::RectTransform::Axis;
    trans->SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(width) / factor);
    trans->SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(height) / factor);
}

const Texture2DReferenceBind::ReferenceBind* Texture2DReferenceBind::Find(std::string_view fileName) {
    auto& records = tables().records;
    auto it = records.find(fileName);
    // The pointer survives later inserts, as unordered_map keeps its elements in place, but not
    // Reset.
    return it == records.end() ? nullptr : &it->second;
}

Ref<Sprite> Texture2DReferenceBind::FindSprite(std::string_view fileName) {
    auto& sprites = tables().sprites;
    auto it = sprites.find(fileName);
    return it == sprites.end() ? nullptr : it->second;
}

void Texture2DReferenceBind::Reset() {
    // Drops the references only; no texture or sprite is destroyed through DestroyAsset.
    tables() = Tables{};
}
