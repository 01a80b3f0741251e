#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// A font, known by its name. Nothing is rasterised, so every font shares one deterministic metric
// (FontMetrics); the name is what windows compare and swap. The font keeps the set of characters its
// texture holds: texts ask for theirs when they build a mesh, and a request that adds any "rebuilds the
// texture", which raises textureRebuilt once for that font at the end of the canvas update (so texts
// built from the old texture can be marked for a new mesh). Characters and events: main thread.
class Font : public Asset {
public:
    static constexpr std::string_view kTypeName = "Font";
    using TextureRebuiltCallback = std::function<void(Font* font)>;

    explicit Font(std::string name) { setName(std::move(name)); }
    // The one font of that name for the process, made on first use; null for an empty name.
    static Ref<Font> Named(const std::string& name);
    // Lets go of every named font and pending rebuild, at shut-down; fonts still in use live on.
    static void ForgetAll();

    std::string_view typeName() const noexcept override { return kTypeName; }

    // Adds the UTF-8 text's characters to the texture; true when any was new.
    bool RequestCharactersInTexture(std::string_view characters);
    bool HasCharacter(char32_t c) const;

    // Handlers of every font's texture rebuild; returns an id for RemoveTextureRebuilt.
    static int AddTextureRebuilt(TextureRebuiltCallback callback);
    static void RemoveTextureRebuilt(int id);
    // Raises textureRebuilt for each font rebuilt since the last call, in the order they grew.
    static void RaiseTextureRebuilds();

private:
    bool Add(char32_t c);

    // The basic plane as bits, the rest in a set: most text stays in the basic plane.
    std::vector<uint64_t> m_basic;
    std::unordered_set<char32_t> m_other;
    bool m_rebuildPending = false;
};

}  // namespace KestroEngine
