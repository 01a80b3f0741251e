/*
 * Checks the trigger volume a unit carries: which collider a given size produces, which flags the
 * callback receives while a second unit comes, stays and goes, and how the callback's answer acts
 * on the owner. Callbacks made by Recorder append to one shared reports list, which the tests read
 * after stepping the harness, so a test that repeats its scenario has to empty the list between
 * rounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "scene/UnitTrigger.h"
#include "tests/scene/UnitPresentationFixture.h"

using namespace KestroEngine;
using UnitTestSupport::UnitPresentationFixture;

namespace {

class UnitTriggerTest : public UnitPresentationFixture {
protected:
    struct Report {
        Unit* unit;
        int flag;
        float at;
    };
    // The callback captures the fixture, so it must not be raised once the test object is gone.
    Unit::UnitEvent Recorder(int answer = 0) {
        return Unit::UnitEvent([this, answer](Unit* unit, int flag) {
            reports.push_back({unit, flag, Time::realtimeSinceStartup()});
            return answer;
        });
    }
    std::vector<Report> reports;
};

TEST_F(UnitTriggerTest, TheSizeChoosesABoxOrASphereThatReplacesTheUnitsCollider) {
    Unit* unit = MakeShownUnit();
    struct Case {
        Vector3 size;
        bool box;
        float radius;
    };
    // All three sizes go to the same unit, so each pass must replace the collider of the pass
    // before. Both sphere cases take their radius from y: 3 when x and z are 0, and 0.005 when y
    // is too thin for a box.
    for (const Case c :
         {Case{{0, 3, 0}, false, 3.0f}, Case{{2, 2, 2}, true, 0}, Case{{2, 0.005f, 2}, false, 0.005f}}) {
        ASSERT_NE(UnitTrigger::SetTrigger(unit, Recorder(), c.size), nullptr);
        const auto colliders = unit->sceneObject()->GetComponents<Collider>();
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_TRUE(colliders[0]->isTrigger());
        EXPECT_EQ(colliders[0]->center(), Vector3::zero());
        if (c.box) {
            auto* box = dynamic_cast<BoxCollider*>(colliders[0]);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->size(), c.size);
        } else {
            auto* sphere = dynamic_cast<SphereCollider*>(colliders[0]);
            ASSERT_NE(sphere, nullptr);
            EXPECT_FLOAT_EQ(sphere->radius(), c.radius);
        }
    }
    EXPECT_EQ(unit->sceneObject()->GetComponents<UnitTrigger>().size(), 1u);
}

TEST_F(UnitTriggerTest, WithoutACallbackOnlyAWarning) {
    Unit* unit = MakeShownUnit("Guard");
    EXPECT_EQ(UnitTrigger::SetTrigger(unit, {}, {2, 2, 2}), nullptr);
    EXPECT_TRUE(log->Has("SetTrigger callback is null: Guard (Unit)", LogType::Warning));
    EXPECT_EQ(unit->sceneObject()->GetComponent<UnitTrigger>(), nullptr);
    EXPECT_FALSE(unit->sceneObject()->GetComponent<Collider>()->isTrigger());
}

TEST_F(UnitTriggerTest, AUnitStayingThreeAndAHalfSecondsIsReportedOnEnterEverySecondAndOnExit) {
    Unit* owner = MakeShownUnit("Owner");
    Unit* visitor = MakeShownUnit("Visitor");
    // The volume reaches 2 units from its centre, so x = 20 is well outside and the first step
    // must report nothing.
    visitor->setPosition({20.0f, 0.0f, 0.0f});
    owner->SetTrigger(Recorder(), {4, 4, 4});
    harness.Step();
    ASSERT_TRUE(reports.empty());

    visitor->setPosition({0.5f, 0.0f, 0.0f});
    ASSERT_TRUE(harness.StepUntil([&] { return !reports.empty(); }, 10));
    const float entered = reports[0].at;
    // The time already spent since the entry is subtracted, so the visitor leaves about 3.5
    // seconds after entering. That is midway between the third and fourth second, where a frame
    // more or less cannot change the number of stay reports.
    harness.StepSeconds(3.5 - (Time::realtimeSinceStartup() - entered));
    visitor->setPosition({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(harness.StepUntil([&] { return reports.back().flag == 3; }, 10));

    std::vector<int> flags;
    for (const Report& r : reports) {
        EXPECT_EQ(r.unit, visitor);
        flags.push_back(r.flag);
    }
    ASSERT_EQ(flags, (std::vector<int>{1, 2, 2, 2, 3}));
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(reports[i].at - entered, float(i), 0.15f) << i;
    EXPECT_TRUE(owner->sceneObject()->GetComponent<UnitTrigger>()->m_triggerMaps.empty());
}

TEST_F(UnitTriggerTest, TheAnswerSwitchesOffTheVolumeDeactivatesOrDestroysTheOwner) {
    for (int answer : {1, 2, 3}) {
        SCOPED_TRACE(answer);
        Unit* owner = MakeShownUnit("Owner");
        Unit* visitor = MakeShownUnit("Visitor");
        visitor->setPosition({20.0f, 0.0f, 0.0f});
        owner->SetTrigger(Recorder(answer), {4, 4, 4});
        harness.Step();
        visitor->setPosition({0.0f, 0.0f, 0.0f});
        ASSERT_TRUE(harness.StepUntil([&] { return !reports.empty(); }, 10));
        harness.Step();
        // The units are the last two entries of objects, the owner first. Going through the list
        // avoids the raw owner pointer, which answer 3 has destroyed by now.
        SceneObject* object = objects[objects.size() - 2].get();
        if (answer == 1) {
            EXPECT_FALSE(object->GetComponent<Collider>()->enabled());
        } else if (answer == 2) {
            EXPECT_FALSE(object->activeSelf());
        } else {
            EXPECT_TRUE(object->IsDestroyed());
        }
        for (size_t i = objects.size() - 2; i < objects.size(); ++i)
            if (!objects[i]->IsDestroyed()) Destroy(objects[i].get());
        harness.Step();
        // A report left over from this answer would end the next round's StepUntil at once.
        reports.clear();
    }
}

}  // namespace
