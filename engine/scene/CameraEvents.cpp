/*
 * Keeps one shared list of camera callbacks and calls those registered for a stage when
 * Camera::Render raises it. Handlers run in the order they were added.
 */
#include "engine/scene/CameraEvents.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Camera.h"

namespace KestroEngine {

namespace {

struct Handler {
    int id;
    CameraEvents::Stage stage;
    CameraEvents::Callback callback;
};

struct Handlers {
    std::vector<Handler> list;
    int nextId = 1;
};

Handlers& All() {
    static Handlers handlers;
    return handlers;
}

}  // namespace

int CameraEvents::Add(Stage stage, Callback callback) {
    // Ids start at 1, so 0 means nothing was added, and Remove(0) matches no handler.
    if (!callback) return 0;
    Handlers& all = All();
    all.list.push_back({all.nextId, stage, std::move(callback)});
    return all.nextId++;
}

void CameraEvents::Remove(int id) {
    std::erase_if(All().list, [id](const Handler& h) { return h.id == id; });
}

void CameraEvents::Raise(Stage stage, Camera& camera) {
    if (All().list.empty()) return;
    // Handlers may add or remove handlers while they run.
    const std::vector<Handler> handlers = All().list;
    // Holds the camera through the loop, since a handler may drop the last other reference.
    // Because the loop runs over a copy, a handler removed meanwhile is still called this time.
    const Ref<Camera> keep(&camera);
    for (const Handler& h : handlers) {
        if (h.stage != stage) continue;
        try {
            h.callback(&camera);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Camera event handler failed on ") + camera.Path() + ": " + e.what());
        }
    }
}

}  // namespace KestroEngine
