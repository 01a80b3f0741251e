#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UILoop.h"

// What the grid list and the paged list do alike with their cells, content and scroll view.
namespace UILoopCells {

// The list's own rectangle, hung from its parent's top-left corner so it grows right and down.
KestroEngine::RectTransform* PrepareContent(KestroEngine::Component& list);
// The template stays inactive so its clones start inactive; lists without a hit area get a clear image.
void PrepareTemplate(KestroEngine::RectTransform* cellTemplate);
void AddHitImage(KestroEngine::SceneObject& list);
// The scroll view on the list's object or its nearest ancestor that has one.
KestroEngine::ScrollRect* FindScrollRect(const KestroEngine::Component& list);
// A new, still inactive cell under the content, centred on its anchored position at the content's origin.
KestroEngine::Ref<KestroEngine::RectTransform> CloneCell(const KestroEngine::RectTransform& cellTemplate,
                                                         KestroEngine::RectTransform& content);
void Park(KestroEngine::RectTransform& cell);
// Activates the oldest waiting cell (destroyed ones are dropped); one per call.
void ActivateNext(std::vector<KestroEngine::Ref<KestroEngine::RectTransform>>& waiting);
// Raises a callback; a failure in it (a Lua error) is logged with the list's path so one broken script
// handler cannot leave the list's cells half rebuilt.
void Notify(const UILoop::UILoopCallBack& callback, int index, KestroEngine::RectTransform& cell,
            const KestroEngine::Component& list, std::string_view what);

// Marks a list busy while it rebuilds its cells; a rebuild asked for from a callback meanwhile waits.
class BusyScope {
public:
    explicit BusyScope(bool& busy) noexcept : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

}  // namespace UILoopCells
