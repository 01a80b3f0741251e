/*
 * Places colliders in a running engine and checks what rays, swept spheres and overlap probes
 * find, and which trigger events are sent. Queries need no engine step: they must see transforms,
 * layers and enabled states as they are at the call. Trigger events do need steps, because
 * overlaps are compared from one to the next. Expected distances follow from the shapes' sizes,
 * for instance a unit box centred at 5 whose front face lies at 4.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerHandler.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;

namespace {

// Every object made through Make is also kept in the list, in order of creation, so tests can
// reach it by index. Make returns a plain pointer to the new component, which is valid only as
// long as its object keeps it.
struct PhysicsTest : ::testing::Test {
    template <class C>
    C* Make(const std::string& name, Vector3 position, int layer = 0) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->setLayer(layer);
        object->transform().setPosition(position);
        objects.push_back(object);
        return object->AddComponent<C>();
    }
    KestroTest::EngineHarness harness{1.0 / 50.0};  // one fixed step a frame
    std::vector<Ref<SceneObject>> objects;
};

TEST_F(PhysicsTest, RaysFindTheNearestColliderOnTheirLayersWhereTheTransformsAreNow) {
    Make<BoxCollider>("near", {0, 0, 5});
    Make<BoxCollider>("far", {0, 0, 10});
    Make<BoxCollider>("other layer", {0, 0, 3}, 8);
    const Ray forward({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    // The mask has one bit per layer; this one leaves out layer 8, so the box at 3 is skipped
    // although it is closer.
    ASSERT_TRUE(Physics::Raycast(forward, hit, 100, ~(1 << 8)));
    EXPECT_EQ(hit.transform()->sceneObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The normal points back at the ray, out of the face that was hit.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(forward, hit, 100, 1 << 8));
    EXPECT_EQ(hit.collider->sceneObject()->name(), "other layer");
    EXPECT_FALSE(Physics::Raycast(forward, 4.4f, ~(1 << 8)));  // too short

    // Moved and scaled since: the query sees the transform as it is now.
    Transform& near = objects[0]->transform();
    // No step is run before the next query. The box now reaches 2 units either side of 20, so its
    // front is at 18, behind the one called far, and the sorted order must change.
    near.setPosition({0, 0, 20});
    near.setLocalScale({1, 1, 4});
    const std::vector<RaycastHit> all = Physics::RaycastAll(forward, 100, Physics::kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->sceneObject()->name(), "other layer");
    EXPECT_EQ(all[1].collider->sceneObject()->name(), "far");
    EXPECT_EQ(all[2].collider->sceneObject()->name(), "near");
    EXPECT_NEAR(all[2].distance, 18.0f, 1e-3f);

    // Disabled or inactive colliders are not there; triggers only while queries see them.
    objects[1]->GetComponent<BoxCollider>()->setEnabled(false);
    // Switching off the whole object must hide its collider just as disabling the component did.
    objects[2]->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider->sceneObject()->name(), "near");
    objects[0]->GetComponent<BoxCollider>()->setIsTrigger(true);
    // This setting is shared by all queries, so it is turned on again below; otherwise later tests
    // would miss triggers.
    Physics::queriesHitTriggers = false;
    EXPECT_FALSE(Physics::Raycast(forward, hit));
    Physics::queriesHitTriggers = true;
    EXPECT_TRUE(Physics::Raycast(forward, hit));
}

TEST_F(PhysicsTest, ShapesAreHitAtTheirScaledSurfaces) {
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&)> make;
        float distance;  // from the origin along +z to a volume centred at z = 10
    };
    const Case cases[] = {
        {"sphere r 1 at scale 2",
         [](PhysicsTest& t) {
             // A sphere stays a sphere and takes the largest scale factor: radius 1 times 2 puts
             // the surface at 8. The z factor of 1 would give 9.
             t.Make<SphereCollider>("s", {0, 0, 10})->setRadius(1);
             t.objects.back()->transform().setLocalScale({2, 0.5f, 1});
         },
         8.0f},
        {"capsule along z, length 6",
         [](PhysicsTest& t) {
             // Direction 2 is the z axis. The height includes the round caps, so half of 6 is in
             // front of the centre and the hit is at 7.
             auto* c = t.Make<CapsuleCollider>("c", {0, 0, 10});
             c->setDirection(2);
             c->setHeight(6);
         },
         7.0f},
        {"capsule along y, seen from the side",
         [](PhysicsTest& t) {
             t.Make<CapsuleCollider>("c", {0, 0, 10})->setRadius(0.25f);
         },
         9.75f},
        {"box with its centre moved",
         [](PhysicsTest& t) {
             // The offset moves the centre to 8, and half a unit of box in front of it makes 7.5.
             t.Make<BoxCollider>("b", {0, 0, 10})->setCenter({0, 0, -2});
         },
         7.5f},
    };
    for (const Case& c : cases) {
        c.make(*this);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit)) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // Removed at once, because a leftover shape would stand in the way of the next case's ray.
        for (auto& o : objects) DestroyImmediate(o.get());
        objects.clear();
    }
    EXPECT_THROW(Make<CapsuleCollider>("c", {})->setDirection(3), std::invalid_argument);
}

// Writes down each trigger event with the name of the other object, in the order received, so a
// test can compare whole sequences. It can be told to throw on entering, and notes the event
// before it does.
struct TriggerRecorder : ScriptComponent, ITriggerHandler {
    KESTRO_COMPONENT(TriggerRecorder)
public:
    std::vector<std::string> events;
    bool throwOnEnter = false;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.sceneObject()->name());
        if (throwOnEnter) throw std::runtime_error("handler failed");
    }
    void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.sceneObject()->name()); }
    // A destroyed collider no longer has an object.
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " +
                         (other.sceneObject() ? other.sceneObject()->name() : std::string("(destroyed)")));
    }
};
KESTRO_DEFINE_TYPE(TriggerRecorder, &ScriptComponent::StaticType(), [](auto&) {})

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitToBothSides) {
    auto* zone = Make<BoxCollider>("zone", {0, 0, 0});
    zone->setIsTrigger(true);
    zone->setSize({2, 2, 2});
    auto* zoneEvents = zone->sceneObject()->AddComponent<TriggerRecorder>();
    auto* ball = Make<SphereCollider>("ball", {5, 0, 0});
    auto* ballEvents = ball->sceneObject()->AddComponent<TriggerRecorder>();
    // Overlaps the ball from the start, which makes silence here meaningful: at least one side
    // must be a trigger.
    auto* wall = Make<BoxCollider>("wall", {5, 0, 0});  // two plain colliders never report
    auto* wallEvents = wall->sceneObject()->AddComponent<TriggerRecorder>();

    harness.Step(2);
    EXPECT_TRUE(zoneEvents->events.empty());
    // The zone ends at x = 1 and the ball, of radius 0.5, now reaches from 0.5 to 1.5.
    ball->sceneObject()->transform().setPosition({1, 0, 0});
    harness.Step(3);
    // The first step reports only the entry; each later one reports a stay.
    EXPECT_EQ(zoneEvents->events, (std::vector<std::string>{"enter ball", "stay ball", "stay ball"}));
    EXPECT_EQ(ballEvents->events, (std::vector<std::string>{"enter zone", "stay zone", "stay zone"}));
    EXPECT_TRUE(wallEvents->events.empty());

    ball->sceneObject()->transform().setPosition({5, 0, 0});
    harness.Step(2);
    EXPECT_EQ(zoneEvents->events.back(), "exit ball");
    EXPECT_EQ(ballEvents->events.back(), "exit zone");
    // Two steps were run but the exit came once: three earlier events plus one.
    EXPECT_EQ(zoneEvents->events.size(), 4u);

    // Disabling the trigger ends the overlap; a destroyed ball still tells the zone it left.
    ball->sceneObject()->transform().setPosition({0, 0, 0});
    // The step lets the overlap begin, so that disabling the zone has something to end.
    harness.Step();
    zone->setEnabled(false);
    harness.Step();
    EXPECT_EQ(ballEvents->events.back(), "exit zone");
    zone->setEnabled(true);
    harness.Step();
    EXPECT_EQ(zoneEvents->events.back(), "enter ball");
    // The ball's components go with its object, so from here on only the zone's list is read.
    DestroyImmediate(ball->sceneObject());
    harness.Step();
    EXPECT_EQ(zoneEvents->events.back(), "exit (destroyed)");
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOtherSideStillHears) {
    KestroTest::LogRecorder log;
    auto* zone = Make<BoxCollider>("zone", {0, 0, 0});
    zone->setIsTrigger(true);
    zone->sceneObject()->AddComponent<TriggerRecorder>()->throwOnEnter = true;
    auto* ball = Make<SphereCollider>("ball", {0, 0, 0});
    auto* ballEvents = ball->sceneObject()->AddComponent<TriggerRecorder>();
    // Stops at the ball's first event, which keeps a later stay out of the list compared below,
    // and gives up after ten steps. The exception must not escape from the step.
    harness.StepUntil([&] { return !ballEvents->events.empty(); }, 10);
    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_EQ(ballEvents->events, (std::vector<std::string>{"enter zone"}));
}

}  // namespace

// Swept balls and overlap probes see what rays see: colliders on the masked layers, nearest first.
TEST_F(PhysicsTest, SphereCastsAndOverlapsFindCollidersByLayer) {
    Make<BoxCollider>("near", {0, 0, 5});
    // The sphere's centre is 0.8 from the line. Its radius of 0.5 does not reach the line, but
    // together with the ball's 0.5 it does.
    Make<SphereCollider>("far", {0.8f, 0, 10});  // beside the ray's line, within the ball's reach
    Make<BoxCollider>("other layer", {0, 0, 7}, 8);
    Make<BoxCollider>("start", {0, 0, 0});  // the ball starts inside it
    const Ray forward({0, 0, 0}, {0, 0, 1});
    const int notEight = ~(1 << 8);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(forward, 0.5f, hit, 100, notEight));
    EXPECT_EQ(hit.collider->sceneObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);  // the ball's front touches the face at 4.5
    const std::vector<RaycastHit> all = Physics::SphereCastAll(forward, 0.5f, 100, -1);
    std::vector<std::string> names;
    for (const RaycastHit& h : all) names.push_back(h.collider->sceneObject()->name());
    // The ball travels 4, 6 and about 9.4 before touching each of them. The box it starts in is
    // not reported.
    EXPECT_EQ(names, (std::vector<std::string>{"near", "other layer", "far"}));
    EXPECT_FALSE(Physics::SphereCast(forward, 0.1f, hit, 100, 1 << 3));
    // A thin ray misses the sphere beside it; the ball does not.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 8}, {0, 0, 1}), 100, notEight));
    EXPECT_TRUE(Physics::SphereCast(Ray({0, 0, 8}, {0, 0, 1}), 0.5f, hit, 100, notEight));

    const struct {
        Vector3 at;
        float radius;
        int mask;
        std::vector<std::string> expected;
    } probes[] = {
        {{0, 0, 6}, 1.0f, -1, {"near", "other layer"}},
        {{0, 0, 6}, 1.0f, notEight, {"near"}},
        {{0, 0, 20}, 1.0f, -1, {}},
        {{0, 0, 6}, 0.45f, -1, {}},  // just short of both boxes
        {{0, 0, 6}, -1.0f, -1, {}},
    };
    for (const auto& p : probes) {
        std::vector<std::string> found;
        for (Collider* c : Physics::OverlapSphere(p.at, p.radius, p.mask))
            found.push_back(c->sceneObject()->name());
        // Sorted by name, so the test does not depend on the order in which overlaps are returned.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, p.expected) << p.at.z << " r " << p.radius;
        EXPECT_EQ(Physics::CheckSphere(p.at, p.radius, p.mask), !p.expected.empty());
    }
    // The probe lies wholly inside the box, so being contained counts as overlapping even though
    // no faces cross.
    const std::vector<Collider*> boxed = Physics::OverlapBox({0, 0, 5}, {0.2f, 0.2f, 0.2f}, -1);
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed[0]->sceneObject()->name(), "near");
}
