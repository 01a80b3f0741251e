#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// A floor at y = 0 with, along +x, a ledge 0.2 high from x = 2, a 1 m wall at x = 6, and two ramps
// along -x and +z.
class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Ledge", {3, 0.1f, 0}, {2, 0.2f, 2});
        Box("Wall", {6.5f, 0.5f, 0}, {1, 1, 6});
        Box("Steep", {-4, 0, 0}, {4, 0.2f, 3}, Quaternion::Euler(0, 0, -60));
        Box("Gentle", {0, 0, 6}, {3, 0.2f, 6}, Quaternion::Euler(-20, 0, 0));
        Ref<SceneObject> o = SceneObject::Create("Walker");
        o->transform().setPosition({0, 0.1f, 0});
        controller = o->AddComponent<CharacterController>();
        controller->setCenter({0, 1, 0});
        objects.push_back(o);
        harness.Step();
    }
    void Box(const std::string& name, const Vector3& at, const Vector3& size,
             const Quaternion& rotation = Quaternion::identity()) {
        Ref<SceneObject> o = SceneObject::Create(name);
        o->transform().setPosition(at);
        o->transform().setRotation(rotation);
        o->AddComponent<BoxCollider>()->setSize(size);
        objects.push_back(o);
    }
    Vector3 At() const { return controller->transform()->position(); }
    // Steps of 0.1 along `direction`, each with a little fall so the controller stays grounded.
    void Walk(const Vector3& direction, int steps) {
        for (int i = 0; i < steps; ++i) controller->Move(direction * 0.1f + Vector3{0, -0.05f, 0});
    }

    KestroTest::EngineHarness harness;
    std::vector<Ref<SceneObject>> objects;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStandsGrounded) {
    EXPECT_FALSE(controller->isGrounded());
    const CollisionFlags flags = controller->Move({0, -1, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(At().y, controller->skinWidth(), 0.03f);
    // A motion below the minimum does nothing.
    controller->Move({0.0001f, 0, 0});
    EXPECT_NEAR(At().x, 0, 1e-5f);
}

TEST_F(CharacterControllerTest, ClimbsALowLedgeAndStopsAtAWall) {
    Walk({1, 0, 0}, 30);
    EXPECT_NEAR(At().y, 0.2f + controller->skinWidth(), 0.05f) << "up on the 0.2 ledge";
    Walk({1, 0, 0}, 30);
    // The wall's face at x = 6 less the radius and the skin.
    EXPECT_NEAR(At().x, 6.0f - 0.5f - controller->skinWidth(), 0.05f);
    EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    Walk({0, 0, 1}, 85);
    EXPECT_GT(At().y, 0.6f) << "up the 20 degree ramp";
    controller->transform()->setPosition({0, 0.1f, 0});
    Walk({-1, 0, 0}, 60);
    EXPECT_LT(At().y, 0.3f) << "held at the foot of the 60 degree ramp";
    EXPECT_GT(At().x, -4.6f);
}

}  // namespace
