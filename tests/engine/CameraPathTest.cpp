/*
 * Plays a path of three keys, one second apart, and checks where the camera stands at chosen
 * times. The fixture builds the tagged camera and the path, then steps the engine once. Each
 * sample restarts the path and runs it on the harness clock, so a position is only meaningful for
 * the time stepped since the last Play.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraPathAnimator.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

class CameraPathTest : public ::testing::Test {
protected:
    CameraPathTest() {
        Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        camera = Ref(&cameraObject->transform());
        path = SceneObject::Create("Path")->AddComponent<CameraPathAnimator>();
        path->times = {0, 1, 2};
        path->positions = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        harness.Step();
    }
    // With zero seconds no frame is stepped, so the result is the position right after Play.
    Vector3 At(float seconds) {
        path->Play();
        if (seconds > 0) harness.StepSeconds(seconds);
        return camera->position();
    }

    KestroTest::EngineHarness harness{0.05};
    Ref<Transform> camera;
    CameraPathAnimator* path = nullptr;
};

TEST_F(CameraPathTest, TheCameraRunsABezierCurveThroughEveryKey) {
    // Through the keys themselves.
    EXPECT_NEAR(At(1).x, 10, 1e-3f);
    // Reads the pose that At(1) left behind; the path is not restarted here.
    EXPECT_NEAR(camera->position().z, 0, 1e-3f);
    // Between them it bows outward, off the straight segment, and stays smooth across the middle key.
    const Vector3 before = At(0.5f);
    EXPECT_LT(before.z, -0.4f);
    EXPECT_NEAR(before.x, 5.0f, 0.5f);
    const Vector3 after = At(1.5f);
    EXPECT_GT(after.x, 10.4f);

    // Control points given in the path win over the automatic ones.
    path->outControls = {{0, 0, 5}};
    // The first segment leaves key 0 by outControls[0] and enters key 1 by inControls[1], so the
    // empty first entry only fills its index.
    path->inControls = {{}, {10, 0, 5}};
    EXPECT_NEAR(At(0.5f).z, 3.75f, 1e-2f);  // (0 + 3·5 + 3·5 + 0) / 8
}

TEST_F(CameraPathTest, AOneShotPathReportsItsEndOnceAndAStoppedOneNever) {
    int finished = 0;
    path->finishedCallback = [&] { ++finished; };
    // The last key is at 2 s, so 2.5 s runs past the end.
    At(2.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(camera->position().z, 10, 1e-3f);
    path->Play();
    harness.Step();
    path->Stop();
    // Long enough to pass the end if Stop had not taken hold, so the count staying at 1 shows that
    // stopping raises no callback.
    harness.StepSeconds(3);
    EXPECT_EQ(finished, 1);
}

}  // namespace
