#include "widgets/LayoutElementMax.h"

#include <algorithm>

#include "engine/core/Serialization.h"
#include "engine/ui/LayoutUtility.h"

using KestroEngine::RectTransform;
using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(LayoutElementMax, &KestroEngine::LayoutElement::StaticType(), [](auto& t) {
    t.Field("m_content", &LayoutElementMax::m_content);
    t.Field("m_maxWidth", &LayoutElementMax::m_maxWidth);
    t.Field("m_maxHeight", &LayoutElementMax::m_maxHeight);
})

void LayoutElementMax::Awake() {
    LayoutElement::Awake();
    if (!m_content) m_content = Ref<RectTransform>(rectTransform());
}

void LayoutElementMax::setContent(Ref<RectTransform> content) {
    m_content = std::move(content);
    SetDirty();
}

void LayoutElementMax::setMaxWidth(float value) {
    m_maxWidth = value;
    SetDirty();
}

void LayoutElementMax::setMaxHeight(float value) {
    m_maxHeight = value;
    SetDirty();
}

float LayoutElementMax::preferredWidth() const {
    return m_maxWidth < 0.0f ? LayoutElement::preferredWidth() : CappedPreferred(0);
}

float LayoutElementMax::preferredHeight() const {
    return m_maxHeight < 0.0f ? LayoutElement::preferredHeight() : CappedPreferred(1);
}

float LayoutElementMax::CappedPreferred(int axis) const {
    // The maximum is lifted while the content is asked, so a content rect that is our own rect meets
    // this element again as a plain layout element instead of recursing.
    auto& self = const_cast<LayoutElementMax&>(*this);
    struct Lifted {
        LayoutElementMax& element;
        float& slot;
        const float maximum;
        Lifted(LayoutElementMax& e, float& s) : element(e), slot(s), maximum(s) {
            slot = -1.0f;
            element.SetDirty();
        }
        ~Lifted() {
            slot = maximum;
            element.SetDirty();
        }
    } lifted(self, axis == 0 ? self.m_maxWidth : self.m_maxHeight);
    const float content = m_content ? KestroEngine::LayoutUtility::GetPreferredSize(*m_content, axis) : 0.0f;
    return std::min(lifted.maximum, content);
}
