#pragma once

namespace KestroEngine {

class RenderTexture;

// Implemented by components on a camera's object that want to hear about its renders: before it draws
// (after its settings are final) and after the scene is drawn, before any image effect. Only enabled
// behaviours hear them.
class IRenderHandler {
public:
    virtual ~IRenderHandler() = default;
    virtual void OnPreRender() = 0;
    virtual void OnPostRender() = 0;
};

// An image effect on a camera's object: once the picture is drawn into `source`, the effect writes its
// result into `destination` (null: the screen), normally with Graphics::Blit. Several effects chain in
// component order through temporary textures.
class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace KestroEngine
