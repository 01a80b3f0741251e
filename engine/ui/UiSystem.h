#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasElement.h"

namespace KestroEngine {

class BaseRaycaster;
class Canvas;
class CanvasScaler;
class EventSystem;
class RectMask2D;
class RectTransform;

// The UI state of the running engine: which canvases, scalers, raycasters, event systems and clippers are
// enabled, and the rebuild queues. Made on first use with an engine, it hooks the event system into the
// Input stage and the canvas updates into the BeforeEndOfFrame stage. A new engine starts a new state.
class UiSystem {
public:
    // The state of the running engine; throws std::logic_error without one.
    static UiSystem& Get();
    // Null without an engine.
    static UiSystem* TryGet();

    struct QueueEntry {
        ICanvasElement* element;
        Ref<Object> keep;
    };

    std::vector<Canvas*> canvases;
    std::vector<CanvasScaler*> scalers;
    std::vector<BaseRaycaster*> raycasters;
    std::vector<EventSystem*> eventSystems;
    std::vector<RectMask2D*> clippers;

    std::vector<QueueEntry> layoutQueue;
    std::vector<QueueEntry> graphicQueue;
    // Membership of the two queues, so registering stays constant time however many are queued.
    std::unordered_set<const ICanvasElement*> layoutQueued;
    std::unordered_set<const ICanvasElement*> graphicQueued;
    bool performingLayout = false;
    bool performingGraphics = false;
    bool updating = false;
    // Queued layout rebuilders by their root (LayoutRebuilder objects).
    std::unordered_map<const RectTransform*, Ref<Object>> layoutRebuilders;

    // Adds to a registry list once; removes every occurrence.
    template <class T>
    static void Enlist(std::vector<T*>& list, T* item) {
        for (T* t : list)
            if (t == item) return;
        list.push_back(item);
    }
    template <class T>
    static void Delist(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

private:
    UiSystem() = default;
    void Install();
};

}  // namespace KestroEngine
