#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a drawn UI tree. A root canvas in screen space drives its own rectangle: the screen's size
// in canvas units (pixels divided by the scale factor); an overlay canvas sits on the screen in pixels, a
// camera canvas faces its camera at `planeDistance`, scaled to fill the camera's view there. A canvas under
// another canvas is nested: it shares the root's scale and sorting unless it overrides sorting.
class Canvas : public UIBehaviour {
    KESTRO_COMPONENT(Canvas)

public:
    Canvas() = default;

    RenderMode renderMode() const noexcept { return m_RenderMode; }
    void setRenderMode(RenderMode m);
    Camera* worldCamera() const;
    void setWorldCamera(Camera* camera);
    const Ref<Camera>& worldCameraRef() const noexcept { return m_WorldCamera; }
    void setWorldCameraRef(Ref<Camera> camera) { setWorldCamera(camera.get()); }
    float planeDistance() const noexcept { return m_PlaneDistance; }
    void setPlaneDistance(float d);
    int sortingOrder() const noexcept { return m_SortingOrder; }
    void setSortingOrder(int order) noexcept { m_SortingOrder = order; }
    int sortingLayerID() const noexcept { return m_SortingLayerID; }
    void setSortingLayerID(int id) noexcept { m_SortingLayerID = id; }
    bool overrideSorting() const noexcept { return m_OverrideSorting; }
    void setOverrideSorting(bool v) noexcept { m_OverrideSorting = v; }
    bool pixelPerfect() const noexcept { return m_PixelPerfect; }
    void setPixelPerfect(bool v) noexcept { m_PixelPerfect = v; }
    // The root's scale factor for nested canvases.
    float scaleFactor() const;
    void setScaleFactor(float f);
    float referencePixelsPerUnit() const;
    void setReferencePixelsPerUnit(float v) noexcept { m_ReferencePixelsPerUnit = v; }

    bool isRootCanvas() const;
    // The topmost enabled canvas at or above this one.
    Canvas* rootCanvas() const;
    // The sorting order graphics of this canvas are drawn with: its own when it is a root or overrides
    // sorting, else its parent canvas's.
    int renderedSortingOrder() const;
    // The camera through which screen points reach this canvas; null for overlay canvases.
    Camera* eventCamera() const;

    // Drives a root canvas's rectangle from the screen and its camera.
    void UpdateRootRect();
    // Runs the pending layout and graphic rebuilds now.
    static void ForceUpdateCanvases();
    // Per frame, before the rebuilds: scalers, then root rectangles.
    static void UpdateRootCanvases();
    // The nearest enabled canvas at or above `t`.
    static Canvas* FindCanvas(const Transform& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void NotifyHierarchy();

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100.0f;
    int m_SortingOrder = 0;
    int m_SortingLayerID = 0;
    bool m_OverrideSorting = false;
    bool m_PixelPerfect = false;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

}  // namespace KestroEngine
