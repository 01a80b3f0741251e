/*
 * Tests the parts of a unit that work without a navigation agent: layers and clocks, turning,
 * bounds, knock-back, following, speeds, the rigid body, the shared empty unit, path actions and
 * loading from a template. Frames are stepped by hand and last 0.1 seconds each, which is where
 * the expected numbers come from. Some calls act at once and are checked directly, while others
 * record a request that the following frames carry out, so those tests step before they look.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "scene/Layer.h"
#include "scene/Unit.h"
#include "startup/HostTypes.h"
#include "tests/scene/UnitFixture.h"

using namespace KestroEngine;
using UnitTestSupport::UnitFixture;

namespace {

class UnitTest : public UnitFixture {};

// Gives the shortest signed turn between two angles: from 350 to 10 is +20 and not -340.
float SignedTurn(float from, float to) {
    return Mathf::DeltaAngle(from, to);
}

}  // namespace

TEST_F(UnitTest, CreationPutsTheModelOnTheUnitLayerAndTracksEnabling) {
    // Moves the clock past zero first, otherwise the later check that the creation time is
    // positive would prove nothing.
    harness.Step(3);
    Unit* unit = MakeUnit();
    SceneObject* model = unit->transform()->GetChild(0)->sceneObject();
    EXPECT_EQ(unit->layer(), Layer::sUnit);
    EXPECT_EQ(model->layer(), Layer::sUnit);
    ASSERT_NE(unit->animator(), nullptr);
    // The animator sits on the model child, not on the unit's own object.
    EXPECT_EQ(unit->animator()->sceneObject(), model);
    EXPECT_EQ(unit->animator()->cullingMode(), Animator::CullingMode::CullCompletely);
    EXPECT_NEAR(unit->createTime(), Time::realtimeSinceStartup(), 1e-3);
    EXPECT_GT(unit->createTime(), 0.0f);
    EXPECT_TRUE(unit->isActive());
    EXPECT_EQ(unit->cachedTransform(), unit->transform());

    unit->setEnabled(false);
    EXPECT_FALSE(unit->isActive());
    unit->setEnabled(true);
    EXPECT_TRUE(unit->isActive());

    // The new layer has to reach the model child as well as the unit itself.
    unit->setLayer(Layer::sFightUnit);
    EXPECT_EQ(model->layer(), Layer::sFightUnit);
    EXPECT_EQ(unit->layer(), Layer::sFightUnit);

    // Clocks: each frame adds its time.
    unit->setTimeElapse(0.0f);
    // Four frames of 0.1 seconds add up to the 0.4 expected below, counted from the zero set just
    // before.
    harness.Step(4);
    EXPECT_NEAR(unit->timeDelta(), 0.1f, 1e-5);
    EXPECT_NEAR(unit->timeElapse(), 0.4f, 1e-4);
}

TEST_F(UnitTest, TurnStepTakesTheShortWayAcrossZero) {
    harness.Step();  // the damping reads the unscaled frame time
    const struct {
        float from, to;
        int sign;
    } cases[] = {{350, 10, +1}, {10, 350, -1}, {90, 180, +1}, {180, 90, -1}};
    for (const auto& c : cases) {
        Unit* unit = MakeUnit();  // a fresh damping state each time
        unit->setAngle(c.from);
        unit->UpdateFace(c.to, 1.0f);  // an allowance of 3600 degrees: the whole 20 or 90 at once
        const float moved = SignedTurn(c.from, unit->angle());
        EXPECT_EQ(moved > 0 ? 1 : -1, c.sign) << c.from << " -> " << c.to;
        // Compares sizes without their sign, since two of the four cases turn backwards.
        EXPECT_LT(std::abs(moved), std::abs(SignedTurn(c.from, c.to))) << "the damping moves part of the way";
        EXPECT_TRUE(unit->isFacing());
    }
}

TEST_F(UnitTest, FaceSpeedLimitsTheTurnAndTheTurnEndsWithinOneDegree) {
    Unit* unit = MakeUnit();
    unit->setCurFaceSpeed(90.0f);  // 9 degrees a frame
    // The target is wrapped into one full circle: 450 - 360 = 90.
    unit->FaceToAngle(450.0f);
    EXPECT_FLOAT_EQ(unit->curFaceAngle(), 90.0f);
    harness.Step(5);
    // Five frames of at most 9 degrees allow 45, and the extra 0.1 absorbs rounding. The lower
    // limit shows that the unit is really turning.
    EXPECT_LT(unit->angle(), 45.1f);
    EXPECT_GT(unit->angle(), 10.0f);
    ASSERT_TRUE(harness.StepUntil([&] { return !unit->isFacing(); }, 200));
    // The turn counts as finished within one degree of the target, so the angle may stop a little
    // short of 90.
    EXPECT_NEAR(unit->angle(), 90.0f, 1.5f);
    // -1 stands for "no target". It cannot be mistaken for a direction, because requested angles
    // are wrapped to values from 0 upwards.
    EXPECT_FLOAT_EQ(unit->curFaceAngle(), -1.0f);

    // No turn speed: requests are ignored.
    unit->setCurFaceSpeed(0.0f);
    unit->FaceToAngle(200.0f);
    EXPECT_FALSE(unit->isFacing());
}

TEST_F(UnitTest, FaceRequestsAimAtTheYawOfTheirDirection) {
    Unit* unit = MakeUnit();
    unit->transform()->setPosition({2, 0, 2});
    // Clearing the previous target first makes a refused request read -1; otherwise the angle of
    // the request before it would still be there.
    const auto aim = [&](auto request) {
        unit->StopFace();
        request();
        return unit->curFaceAngle();
    };
    // The target is also 5 higher, but height plays no part in the yaw: one step along x gives 90
    // degrees.
    EXPECT_NEAR(aim([&] { unit->FaceTo({3, 5, 2}); }), 90.0f, 1e-3);
    EXPECT_NEAR(aim([&] { unit->FaceToDir({0, 0, -1}); }), 180.0f, 1e-3);
    EXPECT_NEAR(aim([&] { unit->FaceRight(); }), 90.0f, 1e-3);
    EXPECT_NEAR(aim([&] { unit->FaceLeft(); }), 270.0f, 1e-3);
    EXPECT_NEAR(aim([&] { unit->FaceBack(); }), 180.0f, 1e-3);
    EXPECT_FLOAT_EQ(aim([&] { unit->FaceTo({2, 0, 2}); }), -1.0f) << "its own position";
    EXPECT_FLOAT_EQ(aim([&] { unit->FaceTo({2.000001f, 0, 2}); }), -1.0f) << "its own position, within 1e-5";
    EXPECT_FLOAT_EQ(aim([&] { unit->FaceToDir({1e-7f, 0, 0}); }), -1.0f) << "a zero direction";
    // Negative angles are wrapped too: -30 + 360 = 330.
    unit->FaceToAngle(-30.0f);
    EXPECT_FLOAT_EQ(unit->curFaceAngle(), 330.0f);
    unit->FaceToAngle(std::nanf(""));
    // The earlier target has to survive, since a NaN that got in would spoil each later angle
    // computed from it.
    EXPECT_FLOAT_EQ(unit->curFaceAngle(), 330.0f) << "a NaN target is ignored";
}

TEST_F(UnitTest, BoundsComeFromTheFirstColliderAndScaleWithTheUnit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*add)(SceneObject&);
        Vector3 size, center;
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& go) {
             auto* c = go.AddComponent<BoxCollider>();
             c->setSize({1, 2, 3});
             c->setCenter({0, 1, 0});
         },
         {1, 2, 3},
         {0, 1, 0}},
        {"sphere",
         [](SceneObject& go) {
             // A sphere's bounds are its diameter on each axis: a radius of 0.4 gives 0.8.
             auto* c = go.AddComponent<SphereCollider>();
             c->setRadius(0.4f);
             c->setCenter({0, 0.4f, 0});
         },
         {0.8f, 0.8f, 0.8f},
         {0, 0.4f, 0}},
        {"capsule",
         [](SceneObject& go) {
             auto* c = go.AddComponent<CapsuleCollider>();
             c->setRadius(0.3f);
             // The height is that of the whole capsule with its round ends, so the bounds are 1.8
             // high and 2 x 0.3 = 0.6 wide.
             c->setHeight(1.8f);
             c->setCenter({0, 0.9f, 0});
         },
         {0.6f, 1.8f, 0.6f},
         {0, 0.9f, 0}},
    };
    for (const Case& c : cases) {
        Unit* unit = MakeUnit(c.name, false);
        c.add(*unit->sceneObject());
        unit->fixHeight = 0.25f;
        unit->setScale(2.0f);
        EXPECT_EQ(unit->transform()->localScale(), Vector3(2, 2, 2)) << c.name;
        EXPECT_FLOAT_EQ(unit->scale(), 2.0f);
        // The plain getters leave the unit's scale out even though it is 2 here; the scaled ones
        // below multiply it in.
        EXPECT_EQ(unit->boundSize(), c.size) << c.name;
        EXPECT_EQ(unit->boundCenter(), c.center) << c.name;
        EXPECT_EQ(unit->boundSizeScaled(), c.size * 2.0f) << c.name;
        EXPECT_EQ(unit->boundCenterScaled(), c.center * 2.0f) << c.name;
        // fixHeight is added after scaling and is not scaled itself. For the box that is 2 x 2 +
        // 0.25 = 4.25.
        EXPECT_FLOAT_EQ(unit->height(), c.size.y * 2.0f + 0.25f) << c.name;
        // The radius is half of the scaled width, and with a scale of 2 that equals the unscaled
        // width: 1 x 2 / 2 = 1 for the box.
        EXPECT_FLOAT_EQ(unit->radius(), c.size.x) << c.name;
    }

    // No collider: zero bounds, the height is fixHeight, and the miss is remembered.
    Unit* bare = MakeUnit("bare", false);
    bare->fixHeight = 1.5f;
    EXPECT_EQ(bare->boundSize(), Vector3::zero());
    EXPECT_FLOAT_EQ(bare->height(), 1.5f);
    // Added after the failed lookup, so it goes unnoticed. A collider has to be in place before
    // the bounds are first read.
    bare->sceneObject()->AddComponent<BoxCollider>();
    EXPECT_EQ(bare->boundSize(), Vector3::zero());

    // A cached collider that is destroyed counts as absent; the next lookup finds another one.
    Unit* swapped = MakeUnit("swapped", false);
    auto* box = swapped->sceneObject()->AddComponent<BoxCollider>();
    // Reading the size here is what caches the box; without it the destruction below would test
    // nothing.
    EXPECT_EQ(swapped->boundSize(), Vector3::one());
    DestroyImmediate(box);
    swapped->sceneObject()->AddComponent<SphereCollider>()->setRadius(2.0f);
    // A radius of 2 gives 4 on each axis, so the answer can only come from the new sphere.
    EXPECT_EQ(swapped->boundSize(), Vector3(4, 4, 4));
}

TEST_F(UnitTest, KnockBackTravelsAtItsSpeedAndSuspendsTurning) {
    Unit* unit = MakeUnit();
    unit->transform()->setPosition({1, 0, 1});
    // The first argument acts as a direction whose length of 2 has no effect, and the second as
    // the distance: the unit goes from x = 1 to x = 2 and keeps its z of 1.
    unit->HitBack({2, 0, 0}, 1.0f);
    unit->FaceToAngle(90.0f);
    harness.Step();
    // One frame covers 0.7, which is 7 units a second. The second frame has 0.3 left and stops
    // there instead of running on to 2.4.
    EXPECT_NEAR(unit->position().x, 1.7f, 1e-5);
    // The turn was requested before this frame but is held back while the knock-back lasts.
    EXPECT_FLOAT_EQ(unit->angle(), 0.0f);
    harness.Step();
    EXPECT_NEAR(unit->position().x, 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(unit->angle(), 0.0f);
    harness.Step();  // the knock-back ended: the turn goes on
    EXPECT_NEAR(unit->position().x, 2.0f, 1e-5);
    EXPECT_GT(unit->angle(), 0.0f);
    EXPECT_EQ(unit->position().z, 1.0f);
}

TEST_F(UnitTest, FollowingTeleportsWhenFarMovesWhenOutOfRangeAndRestsNearby) {
    // A fixed seed makes each run draw the same random numbers.
    Random::InitState(7);
    Unit* leader = MakeUnit("Leader");
    Unit* follower = MakeUnit("Follower");
    leader->transform()->setPosition({0, 0, 0});
    follower->followTarget = Ref(leader);

    follower->transform()->setPosition({12, 0, 0});
    harness.Step();
    // At 12 away the follower is too far to walk and is put down 1.5 from the leader within a
    // single frame.
    EXPECT_NEAR(Vector3::Distance(follower->position(), leader->position()), 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(follower->position().y, 0.0f);

    // Out of range (5 away, or closer than 1): the follower is sent to followDis on its own side; that
    // move breaks a pending path action. In range (2 away): nothing happens.
    int breaks = 0;
    const auto pendingPathAction = [&] {
        // The target is far from each position used below, so the action cannot end by arriving,
        // and the counter shows interruptions alone.
        follower->FindPathWithAction({50, 0, 50}, System::Action([] {}), System::Action([&] { ++breaks; }),
                                     0.5f);
    };
    const struct {
        Vector3 at;
        int breaks;
    } cases[] = {{{5, 0, 0}, 1}, {{0.5f, 0, 0}, 1}, {{2, 0, 0}, 0}};
    for (const auto& c : cases) {
        breaks = 0;
        follower->transform()->setPosition(c.at);
        pendingPathAction();
        // Called directly instead of through a frame, so nothing but the follow logic can break
        // the action.
        follower->UpdateFollow();
        EXPECT_EQ(breaks, c.breaks) << c.at.x;
        EXPECT_EQ(follower->isPathFinding(), c.breaks == 0) << c.at.x;
        EXPECT_EQ(follower->position(), c.at) << "without navigation the unit does not move itself";
    }

    // A destroyed target is no target; units that follow each other do not keep each other alive.
    leader->followTarget = Ref(follower);
    // Destroyed at once, so the reference is already empty on the next line without a frame in
    // between.
    DestroyImmediate(leader->sceneObject());
    EXPECT_FALSE(leader->followTarget);
    // At 40 away a leader that still counted would trigger the teleport seen at 12, so staying put
    // proves that it is ignored.
    follower->transform()->setPosition({40, 0, 0});
    harness.Step();
    EXPECT_EQ(follower->position(), Vector3(40, 0, 0));
}

TEST_F(UnitTest, SpeedsWithoutAnAgentKeepOnlyTheTurnSpeed) {
    Unit* unit = MakeUnit();
    unit->SetSpeed(5.0f, 9.0f, 720.0f);
    EXPECT_FLOAT_EQ(unit->oriMoveSpeed, 5.0f);
    EXPECT_FLOAT_EQ(unit->curMoveSpeed(), 5.0f) << "a move speed without an agent is lost";
    EXPECT_FLOAT_EQ(unit->curFaceSpeed(), 720.0f);
    EXPECT_FLOAT_EQ(unit->curMoveSpeedScale(), 1.0f);
    unit->oriMoveSpeed = 0.0f;
    // The scale is the current speed divided by the base speed, so a base of 0 has to be caught
    // before the division.
    EXPECT_FLOAT_EQ(unit->curMoveSpeedScale(), 1.0f) << "guarded against a zero base speed";

    // Without an agent the navigation getters checked from here on return neutral values instead
    // of failing, so callers need not test for an agent first.
    EXPECT_FALSE(unit->navEnableRaw());
    EXPECT_FALSE(unit->navEnable());
    EXPECT_FLOAT_EQ(unit->navRadius(), 0.0f);
    EXPECT_EQ(unit->navAvoidancePriority(), 0);
    // The value set here is not read back.
    unit->setNavAvoidanceType(3);
    EXPECT_EQ(unit->navAvoidanceType(), 0) << "navCollisionType 2: reads 0";
    EXPECT_EQ(unit->curNavPos(), Vector3::zero());
    EXPECT_FALSE(unit->isNavMoving());
}

TEST_F(UnitTest, RigidBodyIsAKinematicBodyWithoutGravity) {
    Unit* unit = MakeUnit();
    EXPECT_FALSE(unit->rigidBodyEnable());
    unit->setRigidBodyEnable(true);
    // The body is created by the setter, so it can be fetched without stepping a frame.
    auto* body = unit->sceneObject()->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->detectCollisions);
    EXPECT_TRUE(unit->rigidBodyEnable());
    unit->setRigidBodyEnable(false);
    EXPECT_FALSE(unit->rigidBodyEnable());
    // The component is gone at once and not at the end of a frame, so that switching on again
    // below starts from an object without a body.
    EXPECT_EQ(unit->sceneObject()->GetComponent<Rigidbody>(), nullptr);
    unit->setRigidBodyEnable(true);
    EXPECT_TRUE(unit->rigidBodyEnable());
}

TEST_F(UnitTest, EmptyUnitIsMadeOnceAndAgainAfterItsObjectGoes) {
    Unit* first = Unit::emptyUnit();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "EmptyUnit");
    EXPECT_EQ(first->shadowType(), 0);
    // A second request returns the same object, so changes made to it are seen by each caller.
    EXPECT_EQ(Unit::emptyUnit(), first);
    // The cached unit now refers to a destroyed object. The next request has to notice that and
    // build a new one.
    DestroyImmediate(first->sceneObject());
    Unit* second = Unit::emptyUnit();
    ASSERT_NE(second, nullptr);
    // The pointer alone would not prove much, as a stale one is not null either.
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(Unit::emptyUnit(), second);
    // This unit was not added to the fixture's list, so the test destroys it itself and keeps it
    // out of later tests.
    DestroyImmediate(second->sceneObject());
}

TEST_F(UnitTest, PathActionArrivesTurnsStopsThenRunsItsDoneCallback) {
    Unit* unit = MakeUnit();
    std::vector<std::string> calls;
    // The target is 2 from the origin and the stop distance is 3, so the action can finish in the
    // first frame although the unit has no navigation.
    unit->FindPathWithAction({0, 0, 2}, System::Action([&] { calls.push_back("done"); }),
                             System::Action([&] { calls.push_back("break"); }), 3.0f);
    EXPECT_TRUE(unit->isPathFinding());
    harness.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_FALSE(unit->isPathFinding());
    // An angle of 0 is a real request here, towards +z; without one the value would be -1.
    EXPECT_NEAR(unit->curFaceAngle(), 0.0f, 1e-3) << "turned to the target";

    // An outside StopMove breaks a pending action.
    unit->FindPathWithAction({0, 0, 20}, System::Action([&] { calls.push_back("done2"); }),
                             System::Action([&] { calls.push_back("break2"); }), 1.0f);
    // With 20 to go and a stop distance of 1 the unit cannot have arrived, and the break callback
    // runs inside this call.
    unit->StopMove();
    EXPECT_EQ(calls.back(), "break2");
    EXPECT_FALSE(unit->isPathFinding());
}

TEST_F(UnitTest, TemplatesCarryUnitsWithTheirFieldsAndAnimatorController) {
    const char* model = R"({
      "name": "Orc", "active": true,
      "components": [
        {"type": "Transform"},
        {"type": "CapsuleCollider"},
        {"type": "Unit", "fields": {"fixHeight": 0.5, "cameraDis": 9, "footSE": "step_grass", "customTag": ""}}
      ],
      "children": [{"name": "Body", "components": [
        {"type": "Transform"},
        {"type": "Animator", "fields": {"controller": {"asset": "orc", "type": "AnimatorController"}}}]}]
    })";
    RegisterHostTypes();  // templates name host types before any code touched them
    const Ref<AnimatorController> controller = UnitTestSupport::MotionController();
    // The loader asks this function for each asset the text refers to. It knows "orc" and answers
    // with an empty reference for other names.
    Ref<SceneObject> prefab =
        LoadTemplateText(model, "orc.json", [&](const std::string& name, const std::string&) {
            return name == "orc" ? Ref<Object>(controller) : Ref<Object>();
        });
    ASSERT_TRUE(prefab);
    // The copy is what the test examines; the loaded template stays separate and needs its own
    // cleanup at the end.
    Ref<SceneObject> orc = Instantiate(*prefab);
    objects.push_back(orc);
    auto* unit = orc->GetComponent<Unit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_FLOAT_EQ(unit->fixHeight, 0.5f);
    EXPECT_FLOAT_EQ(unit->cameraDis, 9.0f);
    EXPECT_EQ(unit->footSE, "step_grass");
    EXPECT_FALSE(unit->customTag.has_value());
    ASSERT_NE(unit->animator(), nullptr);
    // Compares addresses: the animator has to use the very controller handed out by the lookup,
    // not a copy.
    EXPECT_EQ(unit->animator()->runtimeAnimatorController().get(), controller.get());
    // The capsule gives no size of its own, so its default height of 2 applies, and fixHeight adds
    // 0.5.
    EXPECT_FLOAT_EQ(unit->height(), 2.5f);
    EXPECT_EQ(unit->GetCurMotionHash(), MotionHash::Idle);
    // The list of objects holds the copy and not the template, so the template is destroyed here.
    DestroyImmediate(prefab.get());
}
