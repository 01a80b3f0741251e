/*
 * Copies the characters into a new byte vector, so the asset does not depend on the caller's
 * buffer.
 */
#include "engine/assets/TextAsset.h"

namespace KestroEngine {

Ref<TextAsset> TextAsset::Create(std::string name, std::string_view text) {
    auto asset = MakeRef<TextAsset>(AssetBytes(std::vector<uint8_t>(text.begin(), text.end())));
    asset->setName(std::move(name));
    return asset;
}

}  // namespace KestroEngine
