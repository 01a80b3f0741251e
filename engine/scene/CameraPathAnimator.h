#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

// A camera path: keyframes of the main camera's world position, rotation (Euler degrees) and field of
// view (0 keeps the camera's), at times in seconds of game time. While it plays, it moves the scene's
// main camera along a cubic Bezier curve through the key positions: segment i runs from key i to key
// i + 1 with the control points outControls[i] and inControls[i + 1] (world points); where those are not
// given they are taken a sixth of the way along the neighbouring keys' chord (a Catmull-Rom curve), so
// the camera passes every key smoothly. Rotations are slerped, fields of view eased linearly. A one-shot
// path calls its finished callback once at its end, a stopped one never does. With destroyWhenDone the
// path removes its own object when it ends or is stopped.
class CameraPathAnimator : public Behaviour {
    KESTRO_COMPONENT(CameraPathAnimator)

public:
    CameraPathAnimator();

    std::vector<float> times;
    std::vector<Vector3> positions;
    std::vector<Vector3> eulerAngles;
    std::vector<float> fieldsOfView;
    std::vector<Vector3> inControls;
    std::vector<Vector3> outControls;
    bool loop = false;
    bool destroyWhenDone = false;

    std::function<void()> finishedCallback;

    void Play();
    void Stop();
    bool isPlaying() const noexcept { return m_playing; }
    float time() const noexcept { return m_time; }

protected:
    void Update() override;

private:
    void Apply(float t) const;
    // The point of segment i (key i to key i + 1) at fraction f.
    Vector3 PointOn(size_t i, float f) const;
    void Done();

    bool m_playing = false;
    float m_time = 0;
};

}  // namespace KestroEngine
