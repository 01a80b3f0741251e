#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

// A layout element whose preferred size follows the layout preferred size of a content rect, capped at a
// maximum; a maximum below 0 leaves the element's own preferred size, and 0 is a maximum of 0.
class LayoutElementMax : public KestroEngine::LayoutElement {
    KESTRO_COMPONENT(LayoutElementMax)

public:
    LayoutElementMax() = default;

    const KestroEngine::Ref<KestroEngine::RectTransform>& content() const noexcept { return m_content; }
    void setContent(KestroEngine::Ref<KestroEngine::RectTransform> content);
    float maxWidth() const noexcept { return m_maxWidth; }
    void setMaxWidth(float value);
    float maxHeight() const noexcept { return m_maxHeight; }
    void setMaxHeight(float value);

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void Awake() override;

private:
    // axis 0 horizontal, 1 vertical.
    float CappedPreferred(int axis) const;

    KestroEngine::Ref<KestroEngine::RectTransform> m_content;
    float m_maxWidth = -1.0f;
    float m_maxHeight = -1.0f;
};
