#pragma once

#include <functional>

namespace KestroEngine {

class Camera;

// Handlers that hear about every camera's render: before it culls, before it renders, after it has
// rendered (after the camera's own render hooks of that stage). Main thread. A handler that throws is
// logged with the camera's path and the others still run.
class CameraEvents {
public:
    enum class Stage { PreCull = 0, PreRender = 1, PostRender = 2 };
    using Callback = std::function<void(Camera* camera)>;

    // Returns an id for Remove.
    static int Add(Stage stage, Callback callback);
    static void Remove(int id);
    static void Raise(Stage stage, Camera& camera);
};

}  // namespace KestroEngine
