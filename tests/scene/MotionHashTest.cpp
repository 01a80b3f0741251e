/*
 * Checks the motion rule table: how state paths become hashes, which rule a hash yields, and how
 * replaced or caller-supplied rules take part in the lookup. The table is static state reached
 * through static calls, so a rule changed by one test would leak into the next; the fixture resets
 * it on both sides of a test. After a reset there is no table until something needs a rule.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "scene/MotionHash.h"
#include "tests/tools/LogRecorder.h"

using KestroEngine::Animator;
using KestroEngine::LogType;

namespace {

class MotionHashTest : public ::testing::Test {
protected:
    // Echo is off while a test runs because the lookups of unknown hashes log warnings on purpose;
    // TearDown turns it back on for other suites.
    void SetUp() override {
        KestroEngine::Log::SetEcho(false);
        MotionHash::Reset();
    }
    void TearDown() override {
        MotionHash::Reset();
        KestroEngine::Log::SetEcho(true);
    }
};

}  // namespace

TEST_F(MotionHashTest, HashesAreTheAnimatorsCrc32OfTheStatePath) {
    // zlib.crc32 of the bytes, read as a signed 32-bit int.
    EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), 1432961145);
    // The unsigned CRC is 2155046657, which is above the largest signed int; less 4294967296 it
    // reads as -2139920639.
    EXPECT_EQ(Animator::StringToHash("index"), -2139920639);
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(MotionHash::Idle, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(MotionHash::FallUp, Animator::StringToHash("Base Layer.FallUp"));
    EXPECT_EQ(MotionHash::CtrlIndexHash, -2139920639);

    EXPECT_EQ(MotionHash::HashToName(MotionHash::None), "None");
    EXPECT_EQ(MotionHash::HashToName(MotionHash::Floating), "Floating");
    EXPECT_EQ(MotionHash::HashToName(MotionHash::CtrlIndexHash), "CtrlIndexHash");
    // A hash without a name gives an empty string rather than an error.
    EXPECT_EQ(MotionHash::HashToName(12345), "");
}

TEST_F(MotionHashTest, DefaultTableHoldsTheMotionRules) {
    // This has to stay ahead of the loop, since the first GetMotionBase call there is what builds
    // the map.
    EXPECT_EQ(MotionHash::DefaultMotionMap(), nullptr);
    const struct {
        int hash;
        MotionBase rule;
    } rows[] = {
        {MotionHash::Idle, {0, 0.9f, 0.0f, 0, true}},       {MotionHash::Walk, {0, 0.9f, 0.0f, 0, true}},
        {MotionHash::Run, {0, 0.9f, 0.0f, 0, true}},        {MotionHash::Jump, {1, 1.0f, 1.0f, 0, true}},
        {MotionHash::Attacked, {2, 0.96f, 0.96f, 1, true}}, {MotionHash::Die, {9, 0.96f, 0.96f, 0, false}},
        {MotionHash::FloatUp, {3, 0.8f, 1.0f, 0, true}},    {MotionHash::Floating, {4, 0.5f, 1.0f, 2, true}},
        {MotionHash::FloatDown, {3, 0.9f, 0.96f, 0, true}}, {MotionHash::FallUp, {3, 0.8f, 1.0f, 0, true}},
        {MotionHash::Falling, {4, 0.5f, 1.0f, 3, true}},    {MotionHash::FallDown, {3, 0.9f, 0.9f, 0, true}},
    };
    for (const auto& row : rows) {
        const MotionBase got = MotionHash::GetMotionBase(row.hash);
        const std::string name = MotionHash::HashToName(row.hash);
        EXPECT_EQ(got.priority, row.rule.priority) << name;
        EXPECT_FLOAT_EQ(got.exitTime, row.rule.exitTime) << name;
        EXPECT_FLOAT_EQ(got.faceExitTime, row.rule.faceExitTime) << name;
        EXPECT_EQ(got.rePlayGroup, row.rule.rePlayGroup) << name;
        EXPECT_EQ(got.fallbackIdle, row.rule.fallbackIdle) << name;
    }
    ASSERT_NE(MotionHash::DefaultMotionMap(), nullptr);
    // The loop alone would not notice a default rule that has no row here; comparing the sizes
    // does.
    EXPECT_EQ(MotionHash::DefaultMotionMap()->size(), std::size(rows));
}

TEST_F(MotionHashTest, SetMotionBaseReplacesForEveryoneAndInitializeRestores) {
    MotionHash::SetMotionBase(MotionHash::Run, 7, 0.5f, 0.25f, 4, false);
    EXPECT_EQ(MotionHash::Priority(MotionHash::Run), 7);
    EXPECT_EQ(MotionHash::RePlayGroup(MotionHash::Run), 4);
    EXPECT_EQ(MotionHash::Priority(MotionHash::Walk), 0) << "the rest of the table was built first";
    // Initialize puts the default over the replaced entry, so Run goes from 7 back to 0 without a
    // Reset.
    MotionHash::Initialize();
    EXPECT_EQ(MotionHash::Priority(MotionHash::Run), 0);
}

TEST_F(MotionHashTest, CustomMapsComeFirstAndUnknownHashesWarn) {
    // Idle is 5 here and 0 in the default table, which shows which one answered. Die is left out,
    // so its lookup falls through to the default 9.
    const MotionHash::MotionMap custom = {{MotionHash::Idle, {5, 0.1f, 0.2f, 0, false}},
                                          {77, {1, 1, 1, 1, true}}};
    EXPECT_EQ(MotionHash::Priority(MotionHash::Idle, &custom), 5);
    EXPECT_EQ(MotionHash::Priority(MotionHash::Idle), 0);
    EXPECT_EQ(MotionHash::Priority(MotionHash::Die, &custom), 9);

    // The recorder has to exist before the lookups, or it would miss their warnings.
    KestroTest::LogRecorder log;
    const MotionBase unknown = MotionHash::GetMotionBase(12345);
    EXPECT_EQ(unknown.priority, 0);
    EXPECT_FLOAT_EQ(unknown.exitTime, 0.0f);
    EXPECT_FALSE(unknown.fallbackIdle);
    EXPECT_TRUE(log.Has("MotionHash not contain motion: ", LogType::Warning));
    // None has a name but no row in the table, so it warns like an unknown hash, with its name in
    // the message.
    EXPECT_FALSE(MotionHash::FallbackIdle(MotionHash::None));
    EXPECT_TRUE(log.Has("MotionHash not contain motion: None", LogType::Warning));
}
