#pragma once

namespace KestroEngine {

class Transform;

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };
constexpr int kCanvasUpdateStages = 5;

// Something the canvas update registry rebuilds: layout roots in the layout stages, graphics in the render
// stages. Implementers are engine objects (components or rebuilders), so the registry can keep them alive.
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    virtual Transform* elementTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // True once the element can no longer be rebuilt; the registry drops it.
    virtual bool IsElementDestroyed() const = 0;
};

}  // namespace KestroEngine
