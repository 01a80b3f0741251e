#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshSoup.h"
#include "tests/support/WindowTestScene.h"
#include "ui/UIScenePick.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// Ground mesh [-4, 4] x [-4, 4] at y = 0.
Ref<NavMesh> Ground() {
    const nlohmann::json soup = {
        {"vertices", {-4, 0, -4, -4, 0, 4, 4, 0, 4, 4, 0, -4}},
        {"triangles", {0, 1, 2, 0, 2, 3}},
        {"areas", {0, 0}},
        {"settings", {{"cellSize", 0.1}, {"cellHeight", 0.05}, {"agentRadius", 0}, {"agentClimb", 0.2}}}};
    std::string error;
    const auto parsed = NavMeshSoup::FromJson(soup.dump(), &error);
    if (!parsed) throw std::runtime_error(error);
    const auto baked = BakeNavMesh(*parsed, &error);
    if (!baked) throw std::runtime_error(error);
    Ref<NavMesh> mesh = NavMesh::Decode(baked->Serialize(), &error);
    if (!mesh) throw std::runtime_error(error);
    return mesh;
}

struct Pick {
    std::string object;
    Vector3 navPos;
};

// A camera 10 units above the ground looking straight down; the screen centre sees the origin.
struct ScenePickTest : ::testing::Test {
    ScenePickTest() {
        UIScenePick::ResetInput();
        NavMesh::SetActive(Ground());
        camera = SceneObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        camera->transform().setPosition({0, 10, 0});
        camera->transform().setRotation(Quaternion::Euler(90, 0, 0));
        scene.WriteBuiltinWindow("Pick", {.type = "UIScenePick"});
        (void)UIManager::ShowAsync("Pick");
        pick = dynamic_cast<UIScenePick*>(UIManager::Find("Pick"));
        scene.Step();  // the engine's first frame has no length
        auto record = [](std::vector<Pick>& into) {
            return UIScenePick::PickCallBack([&into](SceneObject* hit, Vector3 navPos, Vector2) {
                into.push_back({hit ? hit->name() : "", navPos});
            });
        };
        UIScenePick::callbackDown = record(downs);
        UIScenePick::callbackUp = record(ups);
        UIScenePick::callbackDrag = record(drags);
    }
    ~ScenePickTest() override {
        UIScenePick::ResetInput();
        NavMesh::ResetActive();
    }
    BoxCollider* Unit(const std::string& name, float height, const std::string& tag = "") {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->setLayer(8);
        object->setTag(tag);
        object->transform().setPosition({0, height, 0});
        objects.push_back(object);
        return object->AddComponent<BoxCollider>();
    }
    PointerEventData At(Vector2 screen) {
        PointerEventData data(nullptr);
        data.position = screen;
        return data;
    }

    WindowTestScene scene{1.0 / 16.0};  // frames exact in binary, so the timer's sums are too
    Ref<SceneObject> camera;
    std::vector<Ref<SceneObject>> objects;
    UIScenePick* pick = nullptr;
    std::vector<Pick> downs, ups, drags;
};

TEST_F(ScenePickTest, UnitsArePickedPastThePlayerElseTheNavigationMeshDecides) {
    ASSERT_NE(pick, nullptr);
    Unit("monster", 2);
    PointerEventData centre = At({640, 360});
    pick->OnPointerDown(centre);
    pick->OnPointerUp(centre);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].object, "monster");
    EXPECT_NEAR(downs[0].navPos.y, 2.5f, 1e-3f);  // the top of its box
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].object, "monster");
    EXPECT_EQ(ups[0].navPos, Vector3::zero());

    // The player in front is looked through.
    Unit("player", 5, "Player");
    pick->OnPointerDown(centre);
    EXPECT_EQ(downs.back().object, "monster");

    // Nothing behind the player: the mesh under the pointer.
    DestroyImmediate(objects[0].get());
    pick->OnPointerDown(centre);
    EXPECT_EQ(downs.back().object, "");
    EXPECT_NEAR(downs.back().navPos.x, 0.0f, 0.15f);
    EXPECT_NEAR(downs.back().navPos.y, 0.0f, 0.2f);

    // Off the mesh (the screen's corner sees far beyond it): the zero vector.
    PointerEventData corner = At({0, 0});
    pick->OnPointerDown(corner);
    EXPECT_EQ(downs.back().navPos, Vector3::zero());

    // No main camera: nothing, and zero.
    camera->setTag("Untagged");
    pick->OnPointerDown(centre);
    EXPECT_EQ(downs.back().object, "");
    EXPECT_EQ(downs.back().navPos, Vector3::zero());
}

TEST_F(ScenePickTest, HoldingRepeatsDragPicksOnRealTimeUntilReleased) {
    ASSERT_NE(pick, nullptr);
    Unit("monster", 2);
    Time::setTimeScale(0);  // the hold timer runs on real time
    PointerEventData centre = At({640, 360});
    pick->OnPointerDown(centre);
    // 1/16 s frames: the first repeat in the eighth frame (0.5 s), then every second frame (0.125 s).
    std::vector<int> frames;
    for (int frame = 1; frame <= 15; ++frame) {
        const size_t before = drags.size();
        scene.Step();
        if (drags.size() > before) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{8, 10, 12, 14}));
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags[0].object, "");  // drag picks never use the physics ray
    EXPECT_NEAR(drags[0].navPos.y, 0.0f, 0.2f);

    pick->OnPointerUp(centre);
    const size_t after = drags.size();
    scene.Step(10);
    EXPECT_EQ(drags.size(), after);
    Time::setTimeScale(1);

    // Without callbacks only the timer runs.
    UIScenePick::ResetInput();
    pick->OnPointerDown(centre);
    EXPECT_TRUE(pick->isDraging());
    scene.Step(12);
    EXPECT_EQ(drags.size(), after);
}

}  // namespace
