/*
 * Exposes fonts to scripts and routes texture rebuilds through one slot shared by all fonts.
 * Assigning textureRebuilt stores the delegate there and adds an engine handler on demand; on a
 * rebuild, that handler drops targets whose Lua state has closed and invokes the rest with the
 * font.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineDelegates.h"
#include "bridge/engine/EventSlot.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/ui/Font.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// The scripts' delegate on every font's texture rebuild.
EventSlot<FontAction>& RebuiltSlot() {
    static EventSlot<FontAction> slot;
    return slot;
}

std::optional<FontAction> GetTextureRebuilt() {
    return RebuiltSlot().Get();
}

void SetTextureRebuilt(FontAction delegate) {
    RebuiltSlot().Set(
        std::move(delegate),
        [] {
            // The handler asks the slot for its delegate at each event instead of capturing one,
            // so a later assignment takes effect without subscribing again.
            return Font::AddTextureRebuilt(
                [](Font* f) { RebuiltSlot().Live(&Font::RemoveTextureRebuilt).Invoke(f); });
        },
        &Font::RemoveTextureRebuilt);
}

}  // namespace

void FontWrap::Register(Registrar& reg) {
    // HasCharacter answers false for a negative code before the cast, which would turn -1 into
    // 0xFFFFFFFF.
    reg.Class<Font, Object>("Font")
        .Factory([](const std::string& name) { return Font::Named(name); })
        .Static<&Font::Named>("Named")
        .StaticProperty("textureRebuilt", &GetTextureRebuilt, &SetTextureRebuilt)
        .Method("RequestCharactersInTexture",
                [](Font& f, const std::string& characters) { f.RequestCharactersInTexture(characters); })
        .Method("HasCharacter", [](const Font& f, int c) { return c >= 0 && f.HasCharacter(char32_t(c)); });
}

}  // namespace KestroLua
