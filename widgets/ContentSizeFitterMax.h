#pragma once

#include "engine/ui/ContentSizeFitter.h"

// The content size fitter with a maximum width and height for preferred-size fitting. A maximum of 0 or
// below is none. An unconstrained axis is fitted to its preferred size as well, without a maximum.
class ContentSizeFitterMax : public KestroEngine::ContentSizeFitter {
    KESTRO_COMPONENT(ContentSizeFitterMax)

public:
    ContentSizeFitterMax() = default;

    float maxWidth() const noexcept { return m_maxWidth; }
    void setMaxWidth(float value);
    float maxHeight() const noexcept { return m_maxHeight; }
    void setMaxHeight(float value);

protected:
    void HandleSelfFittingAlongAxis(int axis) override;

private:
    float m_maxWidth = -1.0f;
    float m_maxHeight = -1.0f;
};
