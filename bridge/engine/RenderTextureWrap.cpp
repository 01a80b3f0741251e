/*
 * Exposes render textures to Lua: creating them directly or as temporaries, managing their pixels,
 * and choosing the active one. Both ways of creating one take width, height and an optional depth
 * and format, with the format going through one shared check. The RenderTextureFormat enumeration
 * is registered through the class object.
 */
#include <optional>

#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/render/RenderTexture.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// Turns the optional script number into a format, using Default when it is omitted. The switch
// lists the accepted values, so a new enumerator must be added here as well as to the enum
// registration below, or scripts passing it get an error.
RenderTextureFormat FormatArg(std::optional<int> format) {
    const int f = format.value_or(static_cast<int>(RenderTextureFormat::Default));
    switch (static_cast<RenderTextureFormat>(f)) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Depth:
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::Default:
        case RenderTextureFormat::DefaultHDR:
            return static_cast<RenderTextureFormat>(f);
    }
    // Argument 4 is the format's position in both the factory and GetTemporary; the number must
    // follow if their parameters change.
    throw ArgError(4, "unknown RenderTextureFormat " + std::to_string(f));
}

}  // namespace

void RenderTextureWrap::Register(Registrar& reg) {
    auto cls = reg.Class<RenderTexture, Texture>("RenderTexture");
    cls.Factory([](int width, int height, std::optional<int> depth, std::optional<int> format) {
           // An omitted depth becomes 0. In scripts, Create is the method bound to CreatePixels,
           // not this static function.
           return RenderTexture::Create(width, height, depth.value_or(0), FormatArg(format));
       })
        .Property("depth", &RenderTexture::depth, &RenderTexture::setDepth)
        .Property("format", &RenderTexture::format)
        .Method("IsCreated", &RenderTexture::IsCreated)
        .Method("Create", &RenderTexture::CreatePixels)
        .Method("Release", &RenderTexture::ReleasePixels)
        .Method("Resize", &RenderTexture::Resize)
        .StaticProperty(
            "active", &RenderTexture::active,
            [](ObjectArg<RenderTexture> texture) { RenderTexture::setActive(texture.value.get()); })
        .Static("GetTemporary",
                [](int width, int height, std::optional<int> depth, std::optional<int> format) {
                    return RenderTexture::GetTemporary(width, height, depth.value_or(0), FormatArg(format));
                })
        .Static("ReleaseTemporary", [](ObjectArg<RenderTexture> texture) {
            // The engine takes a raw pointer here, so the object is unwrapped from its argument
            // holder, as for the active setter.
            RenderTexture::ReleaseTemporary(texture.value.get());
        });
    cls.Enum<RenderTextureFormat>("RenderTextureFormat")
        .Value("ARGB32", RenderTextureFormat::ARGB32)
        .Value("Depth", RenderTextureFormat::Depth)
        .Value("ARGBHalf", RenderTextureFormat::ARGBHalf)
        .Value("Default", RenderTextureFormat::Default)
        .Value("DefaultHDR", RenderTextureFormat::DefaultHDR);
}

}  // namespace KestroLua
