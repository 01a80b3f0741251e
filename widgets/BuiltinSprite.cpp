#include "widgets/BuiltinSprite.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"

using KestroEngine::Ref;
using KestroEngine::Sprite;

namespace {

// Misses are remembered too, so a missing picture is reported once.
std::map<std::string, Ref<Sprite>>& cache() {
    static std::map<std::string, Ref<Sprite>> sprites;
    return sprites;
}

Ref<Sprite> Read(const std::string& name, std::string& error) {
    const auto file = KestroEngine::BuiltinResources::Locate(name, {".png"});
    if (!file) {
        error = "not found";
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<KestroEngine::Texture2D> texture = KestroEngine::Texture2D::Decode(bytes, &error);
    if (!texture) return nullptr;
    texture->setName(name);
    const KestroEngine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                                   static_cast<float>(texture->height()));
    Ref<Sprite> sprite = Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f, {}, &error);
    if (sprite) sprite->setName(name);
    return sprite;
}

}  // namespace

Ref<Sprite> BuiltinSprite::Load(const std::string& name) {
    auto& sprites = cache();
    // A destroyed sprite is read again; a remembered miss stays a miss.
    if (auto it = sprites.find(name); it != sprites.end() && (it->second || !it->second.holds()))
        return it->second;
    std::string error;
    Ref<Sprite> sprite = Read(name, error);
    if (!sprite) KestroEngine::Log::Error("[BuiltinSprite] no built-in sprite " + name + ": " + error);
    sprites.insert_or_assign(name, sprite);
    return sprite;
}

void BuiltinSprite::Reset() {
    cache().clear();
}
