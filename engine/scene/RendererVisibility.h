#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector4.h"

namespace KestroEngine {

class Camera;
class Renderer;

// Which renderers some enabled camera sees. Once a frame, after the cameras have moved and before they
// render, every enabled renderer's world bounds are tested against each enabled camera's view volume
// and culling mask; a renderer that turns visible or invisible tells the components of its object
// (OnBecameVisible / OnBecameInvisible), once per change. A renderer disabled while visible turns
// invisible at the next pass. Cost: renderers × cameras box-plane tests, no allocation once warm.
class RendererVisibility {
public:
    // The six planes (x, y, z, w: inside where x·p + w >= 0) of a camera's view volume.
    struct ViewVolume {
        Vector4 planes[6];
        int cullingMask = -1;
        bool Sees(const Bounds& bounds) const;
    };
    static ViewVolume VolumeOf(const Camera& camera);

    // Runs the pass now; the engine's render stage calls it each frame.
    static void Update();

    // Bookkeeping of enabled renderers.
    static void Add(Renderer& renderer);
    static void Remove(Renderer& renderer);
    // The renderer's memory goes.
    static void Forget(Renderer& renderer);
    static size_t enabledCount();

private:
    static void Tell(Renderer& renderer, bool visible);
};

}  // namespace KestroEngine
