#include "widgets/ImageExternalEvent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "scene/InputTool.h"
#include "ui/ScreenTool.h"

using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::Vector2;

KESTRO_DEFINE_TYPE(ImageExternalEvent, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("invalidRects", &ImageExternalEvent::invalidRects);
    t.Field("group", &ImageExternalEvent::group);
    t.Field("ignoreGroup", &ImageExternalEvent::ignoreGroup);
})

namespace {

std::vector<ImageExternalEvent*>& Listeners() {
    static std::vector<ImageExternalEvent*> listeners;
    return listeners;
}

}  // namespace

ImageExternalEvent::ImageExternalEvent() {
    SetFrameHooks(kUpdate);
}

const std::vector<ImageExternalEvent*>& ImageExternalEvent::eventListeners() noexcept {
    return Listeners();
}

void ImageExternalEvent::AddInvalidRect(RectTransform* rt) {
    if (!rt) return;
    const bool held = std::any_of(invalidRects.begin(), invalidRects.end(),
                                  [rt](const Ref<RectTransform>& r) { return r.get() == rt; });
    if (!held) invalidRects.emplace_back(rt);
}

void ImageExternalEvent::Awake() {
    ScriptComponent::Awake();
    m_cacheRectTransform = Ref(dynamic_cast<RectTransform*>(transform()));
    // A graphic's own area is never outside.
    if (m_cacheRectTransform && sceneObject()->GetComponent<KestroEngine::Graphic>())
        AddInvalidRect(m_cacheRectTransform.get());
}

void ImageExternalEvent::OnEnable() {
    ScriptComponent::OnEnable();
    Listeners().push_back(this);
}

void ImageExternalEvent::OnDisable() {
    ScriptComponent::OnDisable();
    std::erase(Listeners(), this);
}

bool ImageExternalEvent::IsExternalPos(ImageExternalEvent& e, Vector2 pos) {
    for (size_t i = e.invalidRects.size(); i-- > 0;) {
        const Ref<RectTransform>& rt = e.invalidRects[i];
        if (!rt || !rt->sceneObject()) {
            e.invalidRects.erase(e.invalidRects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!rt->sceneObject()->activeInHierarchy()) continue;
        if (ScreenTool::ToTopUiCenterRect(*rt).Contains(pos)) return false;
    }
    return true;
}

bool ImageExternalEvent::IsExternalPos(int group, Vector2 pos) {
    const std::vector<ImageExternalEvent*>& listeners = Listeners();
    for (size_t i = listeners.size(); i-- > 0;)
        if (listeners[i]->group == group && !IsExternalPos(*listeners[i], pos)) return false;
    return true;
}

bool ImageExternalEvent::IsOutside(Vector2 pos) {
    return useGroup() ? IsExternalPos(group, pos) : IsExternalPos(*this, pos);
}

void ImageExternalEvent::Update() {
    // A callback may disable or destroy this component; it then reports nothing more.
    const Ref<ImageExternalEvent> keep(this);
    Vector2 pos;
    if (onDown && InputTool::CheckAnyTouchDown(pos) && IsOutside(pos)) {
        const UIAction action = onDown;
        action();
    }
    if (onUp && isActiveAndEnabled() && InputTool::CheckAnyTouchUp(pos) && IsOutside(pos)) {
        const UIAction action = onUp;
        action();
    }
}
