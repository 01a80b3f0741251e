#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasElement.h"

namespace KestroEngine {

class RectTransform;

// Rebuilds the layout of one layout root: sizes are gathered children first, then rectangles set parents
// first, horizontally and then vertically. A layout root is the highest rectangle above a change whose
// parents are all layout groups.
class LayoutRebuilder final : public Object, public ICanvasElement {
public:
    explicit LayoutRebuilder(RectTransform& root);

    // Queues the layout root above `rect` for the next canvas update. Nothing happens when neither `rect`
    // nor a group above it controls layout. Marks made during the layout pass are dropped.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout of `layoutRoot` and below now.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);

    void Rebuild(CanvasUpdate executing) override;
    Transform* elementTransform() const override;
    bool IsElementDestroyed() const override;
    void LayoutComplete() override;

    std::string_view typeName() const noexcept override { return "LayoutRebuilder"; }

private:
    Ref<Object> m_root;  // the root's scene object keeps the transform alive
    RectTransform* m_rect;
};

}  // namespace KestroEngine
