/*
 * Stores per-object layout size overrides and asks for a new layout when one changes. Each setter
 * goes through one helper that compares, stores and then calls SetDirty, which hands the rectangle
 * to LayoutRebuilder. Nothing is laid out here: the sizes are read back later, when the rebuild
 * runs.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace KestroEngine {

// Binds the properties to the setters, not the fields, so a write through a property also marks
// the layout.
KESTRO_DEFINE_TYPE(LayoutElement, &UIBehaviour::StaticType(), [](auto& t) {
    t.Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::setIgnoreLayout);
    t.Property("minWidth", &LayoutElement::minWidth, &LayoutElement::setMinWidth);
    t.Property("minHeight", &LayoutElement::minHeight, &LayoutElement::setMinHeight);
    t.Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::setPreferredWidth);
    t.Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::setPreferredHeight);
    t.Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::setFlexibleWidth);
    t.Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::setFlexibleHeight);
    t.Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::setLayoutPriority);
})

namespace {
// SetDirty is protected, so this free function cannot name it; the setters form the member pointer
// and pass it in.
template <class T>
void Store(T& field, T value, LayoutElement& self, void (LayoutElement::*dirty)()) {
    // An unchanged value returns early and queues no rebuild.
    if (field == value) return;
    field = value;
    (self.*dirty)();
}
}  // namespace

void LayoutElement::setIgnoreLayout(bool v) {
    Store(m_IgnoreLayout, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setMinWidth(float v) {
    Store(m_MinWidth, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setMinHeight(float v) {
    Store(m_MinHeight, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setPreferredWidth(float v) {
    Store(m_PreferredWidth, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setPreferredHeight(float v) {
    Store(m_PreferredHeight, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setFlexibleWidth(float v) {
    Store(m_FlexibleWidth, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setFlexibleHeight(float v) {
    Store(m_FlexibleHeight, v, *this, &LayoutElement::SetDirty);
}
void LayoutElement::setLayoutPriority(int v) {
    Store(m_LayoutPriority, v, *this, &LayoutElement::SetDirty);
}

// Without a RectTransform nothing is marked. LayoutRebuilder also drops the mark while the object
// is inactive in the hierarchy; the new value stays stored.
void LayoutElement::SetDirty() {
    // Also when switched off, so the group around it lays out without it.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace KestroEngine
