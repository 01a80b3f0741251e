#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

namespace KestroEngine {

// Sends an event to handler components. Only active, enabled components take events; a handler that throws
// is logged with its object's path and the others still run.
struct ExecuteEvents {
    // Handlers on `target` itself; true when there was one.
    template <class Handler, class Data>
    static bool Execute(SceneObject* target, Data& data, void (Handler::*method)(Data&)) {
        if (!target || target->IsDestroyed()) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (IsHandler<Handler>(*c)) handlers.push_back(c);
        for (auto& c : handlers) {
            if (c->IsDestroyed()) continue;
            try {
                (dynamic_cast<Handler*>(c.get())->*method)(data);
            } catch (const std::exception& e) {
                Log::Exception("Exception in UI event handler of " + c->Path() + ": ", e);
            }
        }
        return !handlers.empty();
    }
    template <class Handler, class Data>
    static bool Execute(const Ref<SceneObject>& target, Data& data, void (Handler::*method)(Data&)) {
        return Execute<Handler, Data>(target.get(), data, method);
    }

    // The first object at or above `root` with such a handler gets the event; that object, or null.
    template <class Handler, class Data>
    static SceneObject* ExecuteHierarchy(SceneObject* root, Data& data, void (Handler::*method)(Data&)) {
        SceneObject* target = GetEventHandler<Handler>(root);
        if (!target) return nullptr;
        Ref<SceneObject> keep(target);
        Execute<Handler, Data>(target, data, method);
        return target;
    }

    template <class Handler>
    static bool CanHandleEvent(const SceneObject* o) {
        if (!o || o->IsDestroyed()) return false;
        for (auto& c : o->components())
            if (IsHandler<Handler>(*c)) return true;
        return false;
    }

    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (SceneObject* o = root; o; o = o->parentObject())
            if (CanHandleEvent<Handler>(o)) return o;
        return nullptr;
    }

private:
    template <class Handler>
    static bool IsHandler(const Component& c) {
        return !c.IsDestroyed() && c.isActiveAndEnabled() && dynamic_cast<const Handler*>(&c) != nullptr;
    }
};

}  // namespace KestroEngine
