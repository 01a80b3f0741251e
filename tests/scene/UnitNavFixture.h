#pragma once

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/NavMesh.h"
#include "tests/scene/NavTestMesh.h"
#include "tests/scene/UnitFixture.h"
#include "tests/tools/LogRecorder.h"

namespace UnitTestSupport {

// The baked floor lies a little above the level's geometry.
inline ::testing::AssertionResult OnFloorAt(const KestroEngine::Vector3& actual,
                                            const KestroEngine::Vector3& expected, float across = 0.1f) {
    const KestroEngine::Vector3 d = actual - expected;
    if (std::abs(d.x) < across && std::abs(d.z) < across && std::abs(d.y) < 0.1f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Units on the baked test level, frames of 0.1 s.
class UnitNavFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        KestroEngine::NavMesh::SetActive(NavTest::BakedLevel());
    }
    void TearDown() override {
        KestroEngine::NavMesh::ResetActive();
        UnitFixture::TearDown();
    }

    // A unit standing at `at` with navigation on.
    Unit* Walker(const KestroEngine::Vector3& at, const std::string& name = "Hero",
                 bool withAnimator = true) {
        Unit* unit = MakeUnit(name, withAnimator);
        unit->cachedTransform()->setPosition(at);
        unit->setNavEnable(true);
        EXPECT_TRUE(unit->navEnable()) << name;
        return unit;
    }

    // Steps until the unit stands again; false when it still moves after `maxFrames`.
    bool WalkToTheEnd(Unit* unit, int maxFrames = 1000) {
        return harness.StepUntil([&] { return !unit->isNavMoving(); }, maxFrames);
    }

    int Warnings(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries) n += e.text == text && e.type == KestroEngine::LogType::Warning;
        return n;
    }

    KestroTest::LogRecorder log;
};

}  // namespace UnitTestSupport
