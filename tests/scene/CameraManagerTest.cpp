/*
 * Drives a CameraManager through whole frames and compares the camera's position, direction and
 * field of view with values worked out by hand. The fixture builds a tagged camera with the
 * manager on it, and tests attach units, start shakes, zooms, clips or camera paths, then step the
 * clock and look at the result. Clips and paths come from a resource pack built in memory, which
 * has to be given to the manager before either can play. The manager instance is static and is
 * reset around each test. The last test covers CameraAdapt on its own, with a new engine for each
 * screen size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "scene/CameraAdapt.h"
#include "scene/CameraManager.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;

namespace {

// The orbit offset, written out independently of the code under test.
Vector3 Orbit(float yawDeg, float pitchDeg, float dis) {
    // Yaw 0 and pitch 0 put the camera on +z, so a distance of 7 gives (0, 0, 7). The default 120,
    // 45 and 7 give about (4.29, 4.95, -2.47).
    const float y = yawDeg * 3.14159265f / 180.0f, p = pitchDeg * 3.14159265f / 180.0f;
    return {std::cos(p) * dis * std::sin(y), std::sin(p) * dis, std::cos(y) * std::cos(p) * dis};
}

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraManagerTest : ::testing::Test {
    // Drops an instance left by an earlier test before a new manager is made. The Camera is added
    // ahead of the manager, and the closing frame lets both go through an update before a test
    // body begins.
    CameraManagerTest() {
        CameraManager::ResetInstance();
        camera = SceneObject::Create("SceneCamera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        manager = camera->AddComponent<CameraManager>();
        harness.Step();
    }
    // The destructor body runs before the members are destroyed, so the static instance is let go
    // while the camera and the engine still exist.
    ~CameraManagerTest() override { CameraManager::ResetInstance(); }

    // The returned pointer is raw; the reference kept in `objects` holds the unit's object until
    // the fixture goes, unless a test destroys it earlier.
    Unit* MakeUnit(const std::string& name, Vector3 at) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->transform().setPosition(at);
        objects.push_back(object);
        return object->AddComponent<Unit>();
    }
    Vector3 CameraAt() const { return camera->transform().position(); }
    // A pack with the "SceneCamera" controller and a two-second camera path "path_a". Its clip "Intro"
    // doubles the distance factor over one second, shakes half-way and ends itself.
    Ref<ResourcePack> CameraPack() {
        ResourcePackWriter writer;
        // Both curves are straight lines, since their tangents equal their slopes: at time t the
        // distance factor is 1 + t and the yaw factor is 90t. Tests rely on this to predict the
        // orbit in the middle of the clip.
        const std::string controller = R"({"layers": [{"name": "Base", "states": [
            {"name": "Idle", "length": 1}, {"name": "Swoop", "length": 2},
            {"name": "Intro", "length": 1,
             "events": [{"time": 0.5, "function": "OnAnimationShakeScreen", "string": "4,0.2"},
                        {"time": 1, "function": "OnAnimationFinish"}],
             "curves": [{"type": "CameraManager", "field": "aniDisFactor",
                         "keys": [{"time": 0, "value": 1, "outTangent": 1}, {"time": 1, "value": 2, "inTangent": 1}]},
                        {"type": "CameraManager", "field": "aniYawFactor",
                         "keys": [{"time": 0, "value": 0, "outTangent": 90}, {"time": 1, "value": 90, "inTangent": 90}]}]}]}]})";
        // The path runs along x from 0 to 10 in two seconds, thus 5 units a second, with a
        // constant field of view of 40 that differs from the camera's usual 60.
        const nlohmann::json path = {
            {"name", "path_a"},
            {"components", nlohmann::json::array({{{"type", "Transform"}},
                                                  {{"type", "CameraPathAnimator"},
                                                   {"fields",
                                                    {{"times", {0, 2}},
                                                     {"positions", {{0, 10, 0}, {10, 10, 0}}},
                                                     {"eulerAngles", {{90, 0, 0}, {90, 0, 0}}},
                                                     {"fieldsOfView", {40, 40}},
                                                     {"destroyWhenDone", true}}}}})}};
        // A valid template without a CameraPathAnimator, to reach the refusal that comes after the
        // prefab has been found.
        const nlohmann::json notAPath = {{"name", "plain"},
                                         {"components", nlohmann::json::array({{{"type", "Transform"}}})}};
        std::string error;
        auto add = [&](const std::string& name, const std::string& type, const std::string& bytes) {
            EXPECT_TRUE(writer.Add(
                name, type,
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                ResourcePackWriter::Compression::Auto, &error))
                << error;
        };
        add("assets/camera/scenecamera.controller", "AnimatorController", controller);
        add("assets/camera/path_a.prefab", "Template", path.dump());
        add("assets/camera/plain.prefab", "Template", notAPath.dump());
        auto pack = ResourcePack::LoadFromMemory(writer.Build(), "camera.kestro3d", &error);
        EXPECT_TRUE(pack) << error;
        return pack;
    }

    // Declared first, so the engine is built before the scene objects below and destroyed after
    // them.
    KestroTest::EngineHarness harness{1.0 / 30.0};
    Ref<SceneObject> camera;
    CameraManager* manager = nullptr;
    std::vector<Ref<SceneObject>> objects;
};

TEST_F(CameraManagerTest, AttachedUnitsAreFollowedOnTheirOrbitThroughTheirHorse) {
    EXPECT_EQ(camera->transform().parent()->sceneObject()->name(), "ShakerLayer");
    Unit* hero = MakeUnit("hero", {10, 0, 5});
    hero->fixHeight = 2;
    manager->setAttachUnit(hero);
    const Vector3 look{10, 1, 5};  // height 2 times the camera height factor 0.5
    // No frame has run since the attach, so setAttachUnit itself must have placed and turned the
    // camera. A new unit's own settings give yaw 120, pitch 45 and distance 7.
    ExpectNear(CameraAt(), look + Orbit(120, 45, 7));
    ExpectNear(camera->transform().forward(), (look - CameraAt()).normalized());

    // No smoothing by default: a jump is followed in the same frame.
    hero->setPosition({20, 0, 5});
    harness.Step();
    ExpectNear(CameraAt(), Vector3{20, 1, 5} + Orbit(120, 45, 7));

    // Mounted: the horse is followed.
    Unit* horse = MakeUnit("horse", {-5, 0, 0});
    hero->horse = Ref(horse);
    harness.Step();
    // The look-at point has no height offset here: the rider's fixHeight of 2 no longer counts
    // once the horse is the one followed.
    ExpectNear(CameraAt(), Vector3{-5, 0, 0} + Orbit(120, 45, 7));

    // A destroyed attached unit reads as none and the camera stays.
    const Vector3 before = CameraAt();
    DestroyImmediate(hero->sceneObject());
    EXPECT_EQ(manager->attachUnit(), nullptr);
    harness.Step();
    ExpectNear(CameraAt(), before);
}

TEST_F(CameraManagerTest, KeepDistanceSmoothingMovesTheLookAtAtOnceAndEasesTheOrbit) {
    Unit* hero = MakeUnit("hero", {0, 0, 0});
    manager->setAttachUnit(hero);
    ExpectNear(CameraAt(), Orbit(120, 45, 7));
    hero->cameraSmoothTime = 0.5f;
    hero->cameraDis = 14;
    hero->setPosition({3, 0, 0});
    harness.Step();
    // Centred on the unit at once; the distance only started to grow.
    ExpectNear(camera->transform().forward(), (Vector3{3, 0, 0} - CameraAt()).normalized(), 1e-3f);
    // The distance is measured from the unit's new position. It has to leave 7 for 14 without
    // jumping there; the bounds are wide because only the start of the easing matters.
    const float first = (CameraAt() - Vector3{3, 0, 0}).magnitude();
    EXPECT_GT(first, 6.0f);
    EXPECT_LT(first, 12.0f);
    // Three seconds are six times the smooth time of 0.5 s, enough for the easing to settle within
    // 0.05 of the target.
    harness.StepSeconds(3);
    EXPECT_NEAR((CameraAt() - Vector3{3, 0, 0}).magnitude(), 14.0f, 0.05f);

    // Attaching the same unit does nothing; a new one is placed at once from the current direction.
    manager->setAttachUnit(hero);
    Unit* other = MakeUnit("other", {0, 0, 40});
    manager->setAttachUnit(other);
    EXPECT_EQ(manager->attachUnit(), other);
    // Checked without a frame in between, so the turn towards the new unit comes from the attach
    // call. Only the direction is compared, not the distance.
    ExpectNear(camera->transform().forward(), (Vector3{0, 0, 40} - CameraAt()).normalized(), 1e-3f);
}

TEST_F(CameraManagerTest, ShakesScaleWithDistanceAndHoldTheCameraRotation) {
    // Level 0 must not even create a tween.
    manager->ShakeScreen(0, 1, 0);
    EXPECT_EQ(manager->shakerTween(), nullptr);
    manager->ShakeScreen(20, 1, 0);
    ASSERT_NE(manager->shakerTween(), nullptr);
    // A level is worth 0.05 per axis, as the cases below show, so level 20 would give 1.0; the
    // limit stops at 0.6. The delay of 0 is likewise raised to 0.001.
    ExpectNear(manager->shakerTween()->limit, {0.6f, 0.6f, 0.6f});
    EXPECT_FLOAT_EQ(manager->shakerTween()->delay, 0.001f);
    EXPECT_EQ(manager->shakerTween()->sceneObject(), manager->shakerObject());

    struct Case {
        float distance;
        float expectedLevel;  // 0: no shake
    };
    // A level 4 shake weakens with distance: limits of 0.2, 0.1 and 0.05 at 8, 14 and 19 units,
    // and nothing at 21.
    for (const Case c : {Case{8, 4}, Case{14, 2}, Case{19, 1}, Case{21, 0}}) {
        // The tween of the previous round must go first, or the case at 21 units would find it and
        // fail its null check.
        DestroyImmediate(manager->shakerTween());
        manager->ShakeScreen3D(4, CameraAt() + Vector3{c.distance, 0, 0}, 1, 0);
        harness.Step();
        if (c.expectedLevel == 0) {
            EXPECT_EQ(manager->shakerTween(), nullptr) << c.distance;
        } else {
            ASSERT_NE(manager->shakerTween(), nullptr) << c.distance;
            EXPECT_NEAR(manager->shakerTween()->limit.x, 0.05f * c.expectedLevel, 1e-5f) << c.distance;
        }
    }

    // While a shake runs the camera follows but does not turn.
    Unit* hero = MakeUnit("hero", {0, 0, 0});
    manager->setAttachUnit(hero);
    manager->ShakeScreen(2, 0.5f, 0);
    // Taken after the shake has begun and before the unit moves, so an exact match after the frame
    // proves that following left the rotation alone. One second later the half-second shake is
    // over and the camera turns again.
    const Quaternion held = camera->transform().localRotation();
    hero->setPosition({4, 0, 0});
    harness.Step();
    EXPECT_EQ(camera->transform().localRotation(), held);
    harness.StepSeconds(1);
    ExpectNear(camera->transform().forward(), (Vector3{4, 0, 0} - CameraAt()).normalized(), 1e-3f);
}

TEST_F(CameraManagerTest, ZoomFactorsMoveOnRealTimeAndRestartFromWhereTheyAre) {
    // The third argument is the time the change takes, and 0 applies it at once. The next call
    // then runs from 2 to 4 in one second, which gives 2 + 2 * 0.5 = 3 half-way; the tolerance of
    // 0.1 covers a frame's step of about 0.07.
    manager->SetZoomFactors(2, 1, 0);
    EXPECT_FLOAT_EQ(manager->zoomDisFactor(), 2.0f);
    manager->SetZoomFactors(4, 0.5f, 1);
    harness.StepSeconds(0.5);
    EXPECT_NEAR(manager->zoomDisFactor(), 3.0f, 0.1f);
    const float reached = manager->zoomDisFactor();
    manager->SetZoomFactors(1, 1, 1);
    harness.Step();
    // A single frame towards 1 must already lower the factor from the value reached, about 3.
    // Restarting from the old target 4 would give roughly 3.9 and fail.
    EXPECT_LT(manager->zoomDisFactor(), reached);
    harness.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(manager->zoomDisFactor(), 1.0f);
}

TEST_F(CameraManagerTest, AnimationsAreRefusedBrokenAndFinishedAsTheirRulesSay) {
    KestroTest::LogRecorder log;
    manager->PlayAnimation("Swoop", {}, true, true);
    EXPECT_TRUE(log.Contains("PlayAnimation failed: animator not initialize."));

    manager->InitializeFromAssetBundle(CameraPack());
    ASSERT_NE(manager->animator(), nullptr);
    EXPECT_FALSE(manager->animator()->enabled());
    int finished = 0;
    // The last argument says whether the animation may be broken off. With false, the empty name
    // below, which asks for a stop, is refused with a message and the callback stays uncalled.
    manager->PlayAnimation("Swoop", System::Action([&] { ++finished; }), true, false);
    EXPECT_TRUE(manager->animator()->enabled());
    EXPECT_FALSE(manager->isDone());
    EXPECT_EQ(manager->aniName(), "Swoop");
    manager->PlayAnimation("", {}, true, true);
    EXPECT_TRUE(log.Contains("PlayAnimation failed: current animation can't break: Swoop"));
    EXPECT_EQ(finished, 0);

    // What a clip's last event does.
    manager->OnAnimationFinish();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(manager->isDone());
    EXPECT_FALSE(manager->aniName().has_value());

    // A breakable one ends when an empty name comes, calling its callback.
    manager->PlayAnimation("Swoop", System::Action([&] { finished += 10; }), false, true);
    manager->PlayAnimation("", System::Action([&] { finished += 100; }), true, true);
    // 1 + 10: the broken animation's callback runs, while the one passed along with the empty name
    // is dropped, otherwise the sum would be 111.
    EXPECT_EQ(finished, 11);
    EXPECT_FALSE(manager->animator()->enabled());
}

TEST_F(CameraManagerTest, AClipMovesTheFactorsAlongItsCurvesAndEndsItselfWithItsCallback) {
    Unit* hero = MakeUnit("hero", {0, 0, 0});
    manager->setAttachUnit(hero);
    manager->InitializeFromAssetBundle(CameraPack());
    int finished = 0;
    manager->PlayAnimation("Intro", System::Action([&] { ++finished; }), true, false);
    // At 0.4 s the factor should be near 1.4; the range leaves room for about a frame either way.
    // Yaw is checked against the factor actually reached, so both curves must have been sampled at
    // the same time.
    harness.StepSeconds(0.4);
    EXPECT_GT(manager->aniDisFactor, 1.3f);
    EXPECT_LT(manager->aniDisFactor, 1.45f);
    EXPECT_NEAR(manager->aniYawFactor, (manager->aniDisFactor - 1) * 90, 1e-2f);
    EXPECT_EQ(manager->shakerTween(), nullptr);
    // The orbit follows the animated factors.
    ExpectNear(CameraAt(), Orbit(120 + manager->aniYawFactor, 45, 7 * manager->aniDisFactor));

    // Now at 0.6 s, past the shake event at 0.5 and short of the finish event at 1.
    harness.StepSeconds(0.2);
    EXPECT_NE(manager->shakerTween(), nullptr);  // the clip's shake event
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(manager->isDone());

    harness.StepSeconds(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(manager->isDone());
    EXPECT_FALSE(manager->aniName().has_value());
    // Finishing puts the factor back to 1 instead of leaving the curve's last value of 2, which
    // would keep the camera at double distance.
    EXPECT_FLOAT_EQ(manager->aniDisFactor, 1.0f);
    EXPECT_FALSE(manager->animator()->enabled());

    // The unbreakable clip has ended: the next play is taken and runs to its own end.
    manager->PlayAnimation("Intro", System::Action([&] { finished += 10; }), false, false);
    EXPECT_EQ(manager->aniName(), "Intro");
    harness.StepSeconds(1.2);
    // 1 + 10 shows that the first callback ran just once and was replaced by the second.
    EXPECT_EQ(finished, 11);
}

TEST_F(CameraManagerTest, CameraPathsTakeTheCameraOverUntilTheyEnd) {
    KestroTest::LogRecorder log;
    // The three failures are tried in the order of the checks: no pack yet, no such prefab, then a
    // prefab of the wrong kind.
    manager->PlayCameraPath("path_a", {});
    EXPECT_TRUE(log.Contains("PlayCameraPath failed: assetbundle not initialize."));
    manager->InitializeFromAssetBundle(CameraPack());
    manager->PlayCameraPath("missing", {});
    EXPECT_TRUE(log.Contains("PlayCameraPath failed: prefab not existed: missing"));
    manager->PlayCameraPath("plain", {});
    EXPECT_TRUE(log.Contains("PlayCameraPath failed: prefab is not a CameraPathAnimator: plain"));
    manager->PlayCameraPath("", {});  // nothing plays: nothing happens
    EXPECT_FALSE(manager->isDone());

    Unit* hero = MakeUnit("hero", {0, 0, 0});
    // With a unit attached the orbit would put the camera at x of about 4.29, so the 5 expected
    // below can only come from the path.
    manager->setAttachUnit(hero);
    int finished = 0;
    manager->PlayCameraPath("path_a", System::Action([&] { ++finished; }));
    ASSERT_NE(manager->pathAnimator(), nullptr);
    harness.StepSeconds(1);
    // Half of the two seconds gives x = 5. At 5 units a second a frame moves about 0.17, which the
    // tolerance of 0.2 allows for.
    EXPECT_NEAR(CameraAt().x, 5.0f, 0.2f);  // the path, not the orbit, places the camera
    EXPECT_FLOAT_EQ(manager->currentCamera()->fieldOfView(), 40.0f);
    // 2.2 s in total takes the path past its end, where the callback runs, isDone turns true, the
    // animator is gone and the field of view returns to 60.
    harness.StepSeconds(1.2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(manager->isDone());
    EXPECT_EQ(manager->pathAnimator(), nullptr);
    EXPECT_FLOAT_EQ(manager->currentCamera()->fieldOfView(), 60.0f);

    // Stopped by an empty name: no callback, the signal stays, the field of view comes back.
    manager->PlayCameraPath("path_a", System::Action([&] { finished += 10; }));
    harness.Step();
    manager->PlayCameraPath("", {});
    EXPECT_EQ(finished, 1);
    // The first path left this true, so false here means that a stopped path does not report
    // completion as a finished one does.
    EXPECT_FALSE(manager->isDone());
    EXPECT_FLOAT_EQ(manager->currentCamera()->fieldOfView(), 60.0f);
    EXPECT_EQ(manager->pathAnimator(), nullptr);
}

TEST_F(CameraManagerTest, WhatStandsBetweenCameraAndUnitTurnsSeeThroughAndBack) {
    auto see = MakeRef<Material>("CloudTrans");
    manager->m_cloudTransMat = see;
    manager->cloudTransEnable = true;
    // Yaw and pitch 0 lay the line of sight along the z axis from 7 to 0, so a wall at z = 3
    // stands in it and one moved to x = 50 does not.
    Unit* hero = MakeUnit("hero", {0, 0, 0});
    hero->cameraYaw = 0;
    hero->cameraPitch = 0;
    manager->setAttachUnit(hero);  // the camera at (0, 0, 7)

    Ref<SceneObject> wall = SceneObject::Create("wall");
    wall->transform().setPosition({0, 0, 3});
    wall->AddComponent<BoxCollider>();
    auto* renderer = wall->AddComponent<Renderer>();
    auto original = MakeRef<Material>("Stone");
    renderer->setSharedMaterial(original);
    harness.Step();
    ASSERT_EQ(manager->cloudTransMats().size(), 1u);
    // The renderer gets a different material object using the see-through shader. The check after
    // the wall has moved away compares references, so the very same original must come back, not
    // an equal copy.
    EXPECT_NE(renderer->sharedMaterial(), original);
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "CloudTrans");

    wall->transform().setPosition({50, 0, 3});
    harness.Step();
    EXPECT_TRUE(manager->cloudTransMats().empty());
    EXPECT_EQ(renderer->sharedMaterial(), original);
    DestroyImmediate(wall.get());
}

TEST_F(CameraManagerTest, ScriptsDriveTheManager) {
    Unit* hero = MakeUnit("hero", {1, 0, 1});
    KestroTest::BinderLuaState lua;
    lua.Set("hero", hero);
    // Properties are set with a dot and methods called with a colon, all on the static instance.
    // Setting fov has to reach the Camera component, which is why it is read back from there.
    lua.Run(
        "local m = CameraManager.instance m.attachUnit = hero m.fov = 50 m.shakerMaxDis = 30 "
        "m:SetZoomFactors(2, 1, 0) m:ShakeScreen(1, 0.2, 0)");
    EXPECT_EQ(manager->attachUnit(), hero);
    EXPECT_FLOAT_EQ(manager->currentCamera()->fieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(manager->shakerMaxDis, 30.0f);
    EXPECT_FLOAT_EQ(manager->zoomDisFactor(), 2.0f);
    EXPECT_EQ(lua.Eval("CameraManager.instance.isDone"), "false");
    EXPECT_EQ(lua.Eval("CameraManager.instance.aniName"), "nil");
    // ShakeScreen takes three arguments from scripts too; leaving one out raises an error and gets
    // no default.
    EXPECT_NE(lua.ErrorOf("CameraManager.instance:ShakeScreen(1, 2)"), "");
}

TEST(CameraAdaptTest, ViewsAreFittedToSixteenByNine) {
    struct Case {
        int width, height;
        Rect expected;
        bool black;
    };
    // Side bar on a 2340 x 1080 screen: a 16:9 picture 1080 high is 1920 wide, or 0.8205 of the
    // width, which leaves about 0.0897 on each side. At 1024 x 768 the picture is 576 high, or
    // 0.75, with bars of 0.125 above and below.
    const float c = (1 - 1080 * 16.0f / 9.0f / 2340) / 2;
    const Case cases[] = {
        {2340, 1080, {c, 0, 1 - 2 * c, 1}, true},
        {1920, 1080, {0, 0, 1, 1}, false},
        {1024, 768, {0, 0.125f, 1, 0.75f}, true},
    };
    for (const Case& k : cases) {
        KestroTest::EngineHarness harness;
        Screen::SetResolution(k.width, k.height);
        // The black camera is static and outlives an engine, so it is cleared before and after
        // each size; one left from 2340 x 1080 would spoil the 1920 x 1080 case, which expects
        // none.
        CameraAdapt::DestoryBlackCamera();
        Ref<SceneObject> object = SceneObject::Create("cam");
        object->AddComponent<Camera>();
        auto* adapt = object->AddComponent<CameraAdapt>();
        harness.Step();
        const Rect r = object->GetComponent<Camera>()->rect();
        EXPECT_NEAR(r.x, k.expected.x, 1e-4f) << k.width;
        EXPECT_NEAR(r.y, k.expected.y, 1e-4f) << k.width;
        EXPECT_NEAR(r.width, k.expected.width, 1e-4f) << k.width;
        EXPECT_NEAR(r.height, k.expected.height, 1e-4f) << k.width;
        EXPECT_EQ(CameraAdapt::blackCamera() != nullptr, k.black) << k.width;
        // The component fits the view once and then switches itself off, so one frame is enough.
        EXPECT_FALSE(adapt->enabled());
        CameraAdapt::DestoryBlackCamera();
    }
    // The resolution is static too; without this, later tests would start with 1024 x 768.
    Screen::Reset();
}

}  // namespace
