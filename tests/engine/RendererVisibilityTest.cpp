/*
 * Checks when a renderer counts as visible to some camera and how its scene object is told. The
 * fixture puts one camera at z = -10 looking along +z, and MakeBox adds a cube with a renderer and
 * a VisibilityLog. Visibility is worked out when the harness steps a frame, so the visibility
 * tests change the scene, step, and then read the log. The log holds changes only, which lets the
 * tests tell a repeated call from a single one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Writes down the visibility hooks its object receives.
class VisibilityLog : public ScriptComponent {
    KESTRO_COMPONENT(VisibilityLog)

public:
    std::vector<std::string> calls;

protected:
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

}  // namespace

KESTRO_DEFINE_TYPE(VisibilityLog, &ScriptComponent::StaticType(), [](auto&) {})

namespace {

// A 1 m cube mesh centred on its object.
Ref<Mesh> Cube() {
    auto mesh = MakeRef<Mesh>();
    // Two opposite corners are enough for the bounds to reach 0.5 m on every axis; the third
    // vertex only completes a triangle. RecalculateBounds has to come after the vertices are set.
    mesh->setVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    mesh->setTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    return mesh;
}

class RendererVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the aspect at 1280 / 720, which the edge case in the first test works out its
        // position from.
        Screen::SetResolution(1280, 720);
        camera = MakeCamera("Camera A", {0, 0, -10});
        harness.Step();
    }

    Ref<Camera> MakeCamera(const std::string& name, const Vector3& at) {
        Ref<SceneObject> o = SceneObject::Create(name);
        o->transform().setPosition(at);
        return Ref(o->AddComponent<Camera>());
    }
    VisibilityLog* MakeBox(const Vector3& at, int layer = 0) {
        Ref<SceneObject> o = SceneObject::Create("Box");
        o->transform().setPosition(at);
        o->setLayer(layer);
        o->AddComponent<MeshFilter>()->setSharedMesh(Cube());
        // Holds the newest box's renderer only, so a test that made two boxes would lose the first
        // one's.
        renderer = Ref(o->AddComponent<MeshRenderer>());
        return o->AddComponent<VisibilityLog>();
    }

    KestroTest::EngineHarness harness;
    Ref<Camera> camera;
    Ref<MeshRenderer> renderer;
};

TEST_F(RendererVisibilityTest, BoundsAgainstTheViewVolumeAndCullingMask) {
    struct Case {
        const char* what;
        Vector3 at;
        int layer;
        int mask;
        bool visible;
    };
    // A mask of -1 has all bits set, so it admits every layer. In the edge case the half width at
    // distance 10 is 10 * 0.5774 * 1280 / 720, about 10.27; the centre sits at about -10.67 and
    // the cube's inner side at about -10.17, just inside.
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, 0, -1, true},
        {"behind the camera", {0, 0, -20}, 0, -1, false},
        {"beyond the far plane", {0, 0, 1200}, 0, -1, false},
        {"far to the side", {40, 0, 0}, 0, -1, false},
        // The cube's centre is outside the left edge, its corner still inside.
        {"edge overlapping the view", {-(10 * 0.5774f * 1280 / 720) - 0.4f, 0, 0}, 0, -1, true},
        {"its layer culled", {0, 0, 0}, 8, ~(1 << 8), false},
        {"its layer in the mask", {0, 0, 0}, 8, 1 << 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->setCullingMask(c.mask);
        VisibilityLog* log = MakeBox(c.at, c.layer);
        harness.Step();
        EXPECT_EQ(renderer->isVisible(), c.visible);
        // A box that is never seen gets no call at all, as it starts out invisible.
        EXPECT_EQ(log->calls, c.visible ? std::vector<std::string>{"visible"} : std::vector<std::string>{});
        DestroyImmediate(log->sceneObject());
    }
}

TEST_F(RendererVisibilityTest, EachChangeIsToldOnceWhicheverCameraSeesIt) {
    VisibilityLog* log = MakeBox({0, 0, 0});
    Ref<Camera> second = MakeCamera("Camera B", {0, 0, 10});
    // Turned to face -z, so it sees the box from the far side.
    second->transform()->setRotation(Quaternion::Euler(0, 180, 0));
    harness.Step(3);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible"}));

    // Out of the first camera's view but still in the second's: no change.
    camera->transform()->setRotation(Quaternion::Euler(0, 180, 0));
    harness.Step(2);
    EXPECT_EQ(log->calls.size(), 1u);

    // Out of both: one call; into view again: one more.
    second->setEnabled(false);
    harness.Step(2);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible"}));
    camera->transform()->setRotation(Quaternion::identity());
    harness.Step(2);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible", "visible"}));

    // Moving the object out of view counts like moving the camera.
    log->transform()->setPosition({0, 0, -30});
    harness.Step();
    EXPECT_EQ(log->calls.back(), "invisible");
}

TEST_F(RendererVisibilityTest, ADisabledRendererTurnsInvisibleOnceAndIsJudgedAgainWhenEnabled) {
    VisibilityLog* log = MakeBox({0, 0, 0});
    harness.Step();
    renderer->setEnabled(false);
    harness.Step(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible"}));
    renderer->setEnabled(true);
    harness.Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"visible", "invisible", "visible"}));

    // Disabled and enabled again within one frame: nothing changed, nothing told.
    renderer->setEnabled(false);
    renderer->setEnabled(true);
    harness.Step();
    EXPECT_EQ(log->calls.size(), 3u);
}

TEST_F(RendererVisibilityTest, WorldBoundsFollowScaleAndRotation) {
    MakeBox({1, 2, 3});
    renderer->transform()->setLocalScale({2, 4, 1});
    renderer->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    // No frame is stepped here, so bounds come straight from the current transform. Scaling 0.5 by
    // (2, 4, 1) gives extents (1, 2, 0.5), and the quarter turn about y swaps x and z.
    const Bounds b = renderer->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    // The x extent of 2 now lies along z.
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
}

}  // namespace
