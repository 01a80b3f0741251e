/*
 * Walks units across a navigation mesh and checks how a path action ends: on arrival it runs its
 * done callback, and when another move, a stop or an unreachable target gets in its way it runs
 * its break callback. The callbacks append labels to one shared list, so comparing the whole list
 * shows which one ran, how often and in what order. Most waits step frames up to a limit and
 * assert on success, so a unit that gets stuck fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/UnitNavFixture.h"

using namespace KestroEngine;
using namespace NavTest;
using UnitTestSupport::UnitNavFixture;

namespace {

class UnitPathActionNavTest : public UnitNavFixture {
protected:
    std::vector<std::string> events;
    // The action holds the fixture pointer and its own copy of the label, so it may outlive the
    // caller's string but must not run after the fixture is gone.
    System::Action Record(std::string what) {
        return System::Action([this, what] { events.push_back(what); });
    }
};

TEST_F(UnitPathActionNavTest, ArrivalStopsTheUnitFacesTheTargetThenRunsTheDoneCallback) {
    Unit* unit = Walker({1, 0, 8});
    // Above the floor: the target is snapped down onto the mesh, else the 3D stop distance is never met.
    const Vector3 target{9.0f, 3.0f, 1.0f};
    bool stoppedFirst = false;
    // The unit's state is read inside the callback, because reading it after the step could not
    // tell whether the stop came before or after the call.
    unit->FindPathWithAction(target, System::Action([&] {
                                 events.push_back("done");
                                 stoppedFirst = !unit->isNavMoving() && !unit->isPathFinding();
                             }),
                             Record("break"), 0.5f);
    EXPECT_TRUE(unit->isPathFinding());
    EXPECT_FALSE(unit->isNavMoving()) << "nothing moves before the next frame";
    ASSERT_TRUE(harness.StepUntil([&] { return !events.empty(); }, 500));
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_TRUE(stoppedFirst);
    EXPECT_LE(Vector3::Distance(unit->position(), {9.0f, 0.0f, 1.0f}), 0.5f);
    // Ten more frames would expose a callback that runs again while the unit rests at the target.
    harness.Step(10);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(UnitPathActionNavTest, MovesAndStopsFromOutsideBreakAPendingPathAction) {
    struct Case {
        const char* label;
        bool navigation;
        void (*interrupt)(Unit*);
    };
    const Case cases[] = {
        {"MoveTo", true, [](Unit* u) { u->MoveTo(kRoomA); }},
        {"StopMove", true, [](Unit* u) { u->StopMove(); }},
        {"MoveTo without navigation", false, [](Unit* u) { u->MoveTo(kRoomA); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        events.clear();
        // Each case gets a fresh unit with its own name, Walker0 to Walker2, so no movement state
        // carries over.
        Unit* unit = Walker({1, 0, 8}, "Walker" + std::to_string(n++));
        unit->FindPathWithAction(kRoomB, Record("done"), Record("break"), 0.5f);
        harness.Step(3);
        EXPECT_EQ(unit->isNavMoving(), true) << c.label << ": the path action moves the unit";
        // Navigation goes off after the three frames of walking, so the third case interrupts an
        // action already under way.
        if (!c.navigation) unit->setNavEnable(false);
        c.interrupt(unit);
        // No frame passes between the interruption and this check: the break callback has to run
        // inside the interrupting call.
        EXPECT_EQ(events, std::vector<std::string>{"break"}) << c.label;
        EXPECT_FALSE(unit->isPathFinding()) << c.label;
        harness.Step(3);
        EXPECT_EQ(events, std::vector<std::string>{"break"}) << c.label;
    }
}

TEST_F(UnitPathActionNavTest, AnUnreachableTargetBreaksThePathActionAtTheNearestPoint) {
    Unit* unit = Walker({25, 0, 9});
    unit->FindPathWithAction(kIsland, Record("done"), Record("break"), 0.5f);
    ASSERT_TRUE(harness.StepUntil([&] { return !events.empty(); }, 500));
    EXPECT_EQ(events, std::vector<std::string>{"break"});
    EXPECT_FALSE(unit->isPathFinding());
    EXPECT_GT(unit->position().x, 29.0f) << "the walk ended at the nearest reachable point";
}

TEST_F(UnitPathActionNavTest, SyncMoveStateCopiesTheMoveAndSharesThePathAction) {
    Unit* leader = Walker({1, 0, 8}, "Leader");
    Unit* follower = Walker({1, 0, 7}, "Follower");
    leader->MoveTo({9, 0, 8});
    // This must follow MoveTo, since a MoveTo issued later would break the pending action.
    leader->FindPathWithAction({9, 0, 8}, Record("done"), Record("break"), 0.5f);
    // The receiving unit comes first and the unit copied from second.
    Unit::SyncMoveState(follower, leader);
    EXPECT_TRUE(follower->isNavMoving());
    EXPECT_EQ(follower->curNavPos(), leader->curNavPos());
    EXPECT_TRUE(follower->isPathFinding());
    ASSERT_TRUE(harness.StepUntil([&] { return events.size() == 2; }, 500));
    EXPECT_EQ(events, (std::vector<std::string>{"done", "done"})) << "both run the shared callback";
}

}  // namespace
