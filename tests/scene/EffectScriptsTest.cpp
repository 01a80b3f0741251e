/*
 * Checks the small scripts that effect templates carry: timed destruction, particle fade-out,
 * movement, rotation, depth pinning, random hiding, render delay and order, prefab generation and
 * quality filtering. Most tests describe an object in JSON, place it in the scene so that its
 * scripts wake, step frames of an eighth of a second and compare the state with values worked out
 * by hand. Some effects are expected right after placing, without a step, which shows that those
 * scripts act at creation. Time scale, quality level and the random generator are global, so tests
 * set them before placing the objects that read them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Renderer.h"
#include "scene/SM_QualityControl.h"
#include "scene/SM_destroyThis.h"
#include "scene/SM_prefabGenerator.h"
#include "scene/SM_renderScripts.h"
#include "tests/scene/EffectFixture.h"

using namespace KestroEngine;

namespace EffectTest {
namespace {

class EffectScriptsTest : public EffectFixture {
protected:
    // Root objects of the active scene with that name.
    std::vector<SceneObject*> Roots(const std::string& name) {
        // The pointers do not own the objects and are good until a later frame destroys one, so
        // callers ask again after stepping. Empty entries in the root list are skipped.
        std::vector<SceneObject*> found;
        for (const auto& root : harness->engine().activeScene().rootObjects())
            if (root && root->name() == name) found.push_back(root.get());
        return found;
    }
};

// With frames of 0.125 seconds, a delay of 1 second takes 1 / (0.125 * timeScale) frames: 16 at
// scale 0.5 and 4 at scale 2. Ignoring the scale gives 8 whatever it is, even at 0.
struct DestroyCase {
    float timeScale;
    bool ignoreTimeScale;
    int expectedFrames;  // -1: not within the limit
};

class DestroyThisTimingTest : public EffectScriptsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyThisTimingTest, CountsScaledOrUnscaledTimeAndPausesWhileDisabled) {
    const DestroyCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    auto object = Place(std::string(R"({"name": "fx", "components": [{"type": "SM_destroyThis", "fields":
        {"delayTime": 1, "ignoreTimeScale": )") +
                        (c.ignoreTimeScale ? "true" : "false") + "}}]}");
    auto* script = object->GetComponent<SM_destroyThis>();
    Step(2);
    // The 30 disabled frames would outlast the delay in all the cases that end, so the object
    // surviving them shows that the count stands still. They are left out of the expected frames;
    // the 2 before them are added back below.
    script->setEnabled(false);
    Step(30);
    script->setEnabled(true);
    const int more = FramesUntil([&] { return !object; }, 200);
    // A negative result means the limit of 200 frames ran out, and is mapped to -1 before the 2
    // are added so that it cannot turn into a plausible count.
    EXPECT_EQ(more < 0 ? -1 : more + 2, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(EffectScripts, DestroyThisTimingTest,
                         ::testing::Values(DestroyCase{1.0f, false, 8}, DestroyCase{0.5f, false, 16},
                                           DestroyCase{0.5f, true, 8}, DestroyCase{2.0f, false, 4},
                                           DestroyCase{0.0f, true, 8}, DestroyCase{0.0f, false, -1}));

// The life time given to the spawn, and the frames at which emission should stop and the object
// should go.
struct FadeCase {
    float lifeTime;
    int stopFrame;
    int destroyFrame;
};

class ParticleFadeOutTest : public EffectScriptsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ParticleFadeOutTest, StopsEmittingHalfASecondEarlyAndGoesOnceTheParticlesDied) {
    const FadeCase& c = GetParam();
    Transform* effect =
        manager->Spawn("fx_fade", Vector3::zero(), Quaternion::identity(), nullptr, c.lifeTime);
    auto held = Hold(effect);
    auto* smoke = effect->Find("Smoke")->sceneObject()->GetComponent<ParticleSystem>();
    std::optional<int> stoppedAt, destroyedAt;
    for (int frame = 1; frame <= 100 && !destroyedAt; ++frame) {
        Step();
        // The held reference is tested first because the particle system belongs to the effect;
        // once that is destroyed, the pointer must not be read.
        if (!held)
            destroyedAt = frame;
        else if (!stoppedAt && !smoke->emissionEnabled())
            stoppedAt = frame;
    }
    // When both happen in the same frame the stop cannot be observed from outside, so it is taken
    // to be the frame of destruction. If neither happened, both stay empty and the comparisons
    // fail.
    if (!stoppedAt) stoppedAt = destroyedAt;  // stopped in the frame it went
    EXPECT_EQ(stoppedAt, c.stopFrame);
    EXPECT_EQ(destroyedAt, c.destroyFrame);
}

INSTANTIATE_TEST_SUITE_P(EffectScripts, ParticleFadeOutTest,
                         ::testing::Values(FadeCase{1.5f, 8, 20}, FadeCase{4.0f, 28, 28},
                                           FadeCase{0.4f, 1, 16}));

// A script entry, the rotation it starts from, and the position and rotation expected after one
// second.
struct MotionCase {
    const char* name;
    const char* component;  // the script entry of the template
    Vector3 startEuler;
    Vector3 expectedPosition;
    Vector3 expectedEuler;
};

class TransformScriptsTest : public EffectScriptsTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(TransformScriptsTest, MovesAndTurnsAtTheirSpeedsOnceTheDelayPassed) {
    const MotionCase& c = GetParam();
    auto object = Place(std::string(R"({"name": "fx", "components": [)") + c.component + "]}");
    object->transform().setEulerAngles(c.startEuler);
    Step(8);  // one second
    EXPECT_LT(Vector3::Distance(object->transform().position(), c.expectedPosition), 1e-4f);
    // Rotations are compared by the angle between them, since several Euler triples can describe
    // the same rotation.
    const Quaternion expected = Quaternion::Euler(c.expectedEuler.x, c.expectedEuler.y, c.expectedEuler.z);
    EXPECT_LT(Quaternion::Angle(object->transform().rotation(), expected), 0.05f);
}

// Turned 90 degrees about Z, the local up axis points along -X, so the default local move ends at
// (-1, 0, 0), while the world move ignores the rotation. With a delay of 0.5 the frame that
// reaches it already moves: frames 4 to 8 are 5 * 0.125 = 0.625. The case names become test names,
// so they must be unique and use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EffectScripts, TransformScriptsTest,
    ::testing::Values(
        MotionCase{"move_local", R"({"type": "SM_moveThis"})", {0, 0, 90}, {-1, 0, 0}, {0, 0, 90}},
        MotionCase{"move_world",
                   R"({"type": "SM_moveThis", "fields": {"translationSpeedX": 2, "translationSpeedY": 0,
                       "local": false}})",
                   {0, 0, 90},
                   {2, 0, 0},
                   {0, 0, 90}},
        MotionCase{"move_delayed",
                   R"({"type": "SM_moveThis", "fields": {"delayTime": 0.5, "local": false}})",
                   {0, 0, 0},
                   {0, 0.625f, 0},
                   {0, 0, 0}},
        MotionCase{"rotate", R"({"type": "SM_rotateThis"})", {0, 0, 0}, {0, 0, 0}, {90, 0, 0}},
        MotionCase{"rotate_y",
                   R"({"type": "SM_rotateThis", "fields": {"rotationSpeedX": 0, "rotationSpeedY": 45}})",
                   {0, 0, 0},
                   {0, 0, 0},
                   {0, 45, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectScriptsTest, FixedWorldZPinsTheDepthFromCreationOn) {
    auto holder = SceneObject::Create("Holder");
    holder->transform().setPosition(Vector3(0, 0, 10));
    // The tree is loaded outside the scene, so its position can be set before the script wakes on
    // being placed.
    auto tree = LoadTemplateText(
        R"({"name": "fx", "components": [{"type": "SM_fixedWorldZ", "fields": {"fixedZ": 4}}]})", "test");
    tree->transform().setLocalPosition(Vector3(1, 2, 3));
    PlaceInScene(*tree, &holder->transform(), false);
    // Below a holder at z = 10 a local z of 3 would be 13 in the world; the script has made it 4
    // without a frame having run. Later moves are corrected at the next step, with x and y left as
    // they were set.
    EXPECT_LT(Vector3::Distance(tree->transform().position(), Vector3(1, 2, 4)), 1e-5f);
    tree->transform().setPosition(Vector3(5, 6, 9));
    Step();
    EXPECT_LT(Vector3::Distance(tree->transform().position(), Vector3(5, 6, 4)), 1e-5f);
}

struct RandomCase {
    int hidePercent;
};

class RandomActiveTest : public EffectScriptsTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomActiveTest, HidesWhenTheDrawIsAboveTheHidePercent) {
    const int hidePercent = GetParam().hidePercent;
    constexpr int kCount = 200;
    constexpr uint32_t kSeed = 20240611;
    // The expected count comes from drawing the same sequence in advance. Reseeding then makes the
    // scripts see those numbers again, which works as long as each script draws once and nothing
    // else draws in between.
    Random::InitState(kSeed);
    int expectedHidden = 0;
    for (int i = 0; i < kCount; ++i) expectedHidden += Random::Range(0, 100) > hidePercent;
    Random::InitState(kSeed);
    std::vector<Ref<SceneObject>> objects;
    const std::string json =
        R"({"name": "fx", "components": [{"type": "SM_randomActive", "fields": {"hidePercent": )" +
        std::to_string(hidePercent) + "}}]}";
    for (int i = 0; i < kCount; ++i) objects.push_back(Place(json));
    Step();
    int hidden = 0;
    for (const auto& object : objects) {
        hidden += !object->activeSelf();
        EXPECT_FALSE(object->GetComponent<SM_randomActive>()->enabled());  // draws once
    }
    EXPECT_EQ(hidden, expectedHidden);
    // No draw lies above 99, so nothing is hidden at 99. At 0 nearly all draws lie above, so more
    // than 180 of the 200 must be hidden. These bounds hold even if the prediction above shared a
    // mistake with the script.
    if (hidePercent == 99) {
        EXPECT_EQ(hidden, 0);
    }
    if (hidePercent == 0) {
        EXPECT_GT(hidden, kCount * 9 / 10);
    }
    Step(10);
    int hiddenLater = 0;
    for (const auto& object : objects) hiddenLater += !object->activeSelf();
    EXPECT_EQ(hiddenLater, hidden);
}

INSTANTIATE_TEST_SUITE_P(EffectScripts, RandomActiveTest,
                         ::testing::Values(RandomCase{99}, RandomCase{50}, RandomCase{0}));

// The tail of a JSON object: it adds the children and closes the root's brace, so callers write
// the beginning, including the comma before it. One child is active and one is not.
constexpr const char* kDrawnTree = R"(
    "children": [{"name": "A", "components": [{"type": "Renderer", "fields": {"sortingOrder": 2}}]},
                 {"name": "B", "active": false, "components": [{"type": "Renderer", "fields": {"sortingOrder": 2}}]}]})";

TEST_F(EffectScriptsTest, RenderDelayShowsTheRenderersOnceTheDelayPassed) {
    auto object = Place(std::string(R"({"name": "fx", "components": [{"type": "Renderer"},
        {"type": "SM_renderDelay", "fields": {"delayTime": 0.5}}],)") +
                        kDrawnTree);
    auto* own = object->GetComponent<Renderer>();
    auto* a = object->transform().Find("A")->sceneObject()->GetComponent<Renderer>();
    auto* b = object->transform().Find("B")->sceneObject()->GetComponent<Renderer>();
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());  // inactive at creation: not visited
    // The delay of 0.5 seconds is 4 frames: still hidden after 3, shown in the fourth.
    Step(3);
    EXPECT_FALSE(a->enabled());
    Step();
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(object->GetComponent<SM_renderDelay>()->enabled());
}

TEST_F(EffectScriptsTest, RenderOrderSetsTheSortingOrderAtCreationAndSwitchesOff) {
    auto object = Place(std::string(R"({"name": "fx", "components": [
        {"type": "SM_renderOrder", "fields": {"sortingOrder": 7}}],)") +
                        kDrawnTree);
    // Read without stepping a frame, so the order must be set during creation. The inactive child
    // is not visited and keeps its 2.
    EXPECT_EQ(object->transform().Find("A")->sceneObject()->GetComponent<Renderer>()->sortingOrder(), 7);
    EXPECT_EQ(object->transform().Find("B")->sceneObject()->GetComponent<Renderer>()->sortingOrder(), 2);
    EXPECT_FALSE(object->GetComponent<SM_renderOrder>()->enabled());
}

// Splices the given text into the script's fields. The child named Piece is what {"ref": "Piece"}
// refers to, so leaving it out goes with fields that have no such reference.
std::string GeneratorJson(const std::string& fields, bool withPiece = true) {
    return R"({"name": "Gen", "components": [{"type": "SM_prefabGenerator", "fields": {)" + fields + "}}]" +
           (withPiece ? R"(, "children": [{"name": "Piece", "components": [{"type": "Renderer"}]}])" : "") +
           "}";
}

TEST_F(EffectScriptsTest, PrefabGeneratorSpawnsOneCopyPerThirdOfASecond) {
    auto generator =
        Place(GeneratorJson(R"("createThis": [{"ref": "Piece"}], "xWidth": 2, "delayTime": 0.25)"));
    // Moved after creation, so copies landing around x = 10 show that the position is read at
    // spawn time.
    generator->transform().setPosition(Vector3(10, 0, 0));
    // The template piece is switched off so that it is not drawn itself; the copies made from it
    // are active, as checked below.
    EXPECT_FALSE(generator->transform().Find("Piece")->sceneObject()->activeSelf());
    std::vector<int> spawnFrames;
    size_t seen = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        const auto copies = Roots("Piece(Clone)");
        EXPECT_LE(copies.size(), seen + 1) << "at most one copy a frame";
        if (copies.size() > seen) spawnFrames.push_back(frame);
        seen = copies.size();
    }
    // The step starts at 0.25 s (frame 2); each third of a second after that gives one copy. The third
    // falls on a whole third of a second, where rounding decides between two frames.
    ASSERT_EQ(spawnFrames.size(), 3u);
    // Frame 2 already counts its own eighth, so frame 4 reaches 0.375, past 1/3, and frame 7
    // reaches 0.75, past 2/3.
    EXPECT_EQ(spawnFrames[0], 4);
    EXPECT_EQ(spawnFrames[1], 7);
    EXPECT_GE(spawnFrames[2], 9);
    EXPECT_LE(spawnFrames[2], 10);
    for (SceneObject* copy : Roots("Piece(Clone)")) {
        EXPECT_TRUE(copy->activeSelf());
        const Vector3 p = copy->transform().position();
        // A width of 2 spreads the copies by 1 to either side of the generator.
        EXPECT_GE(p.x, 9.0f);
        EXPECT_LE(p.x, 11.0f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
}

TEST_F(EffectScriptsTest, PrefabGeneratorKeepsCopiesUnderItUnlessDetachedAndSurvivesOddSettings) {
    auto attached = Place(GeneratorJson(R"("createThis": [{"ref": "Piece"}], "thisManyTimes": 0,
                                          "overThisTime": 0.2, "detachToWorld": false)"));
    auto empty = Place(GeneratorJson(R"("thisManyTimes": 2, "overThisTime": 0.1)", false));
    // The trigger is the time divided by the count, 0.2 / 1, so a count of 0 has to be raised
    // before the division.
    EXPECT_FLOAT_EQ(attached->GetComponent<SM_prefabGenerator>()->trigger(), 0.2f);  // count 0 became 1
    Step(20);
    // Attached copies are children of the generator and so do not show up among the scene's roots.
    EXPECT_TRUE(Roots("Piece(Clone)").empty());
    EXPECT_EQ(attached->transform().childCount(), 2);  // the template and its one copy
    EXPECT_EQ(attached->transform().GetChild(1)->name(), "Piece(Clone)");
    // With nothing to create, the counter still runs up to 2 and the generator finishes without
    // making a child.
    EXPECT_EQ(empty->GetComponent<SM_prefabGenerator>()->effectCounter(), 2);
    EXPECT_EQ(empty->transform().childCount(), 0);
}

struct QualityCase {
    int level;
    bool midShown;
    bool highShown;
};

class QualityControlTest : public EffectScriptsTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityControlTest, RemovesPartsThatNeedAHigherLevel) {
    const QualityCase& c = GetParam();
    // The level is set before placing because the scripts compare it at creation; no frame is
    // stepped before the checks.
    QualitySettings::SetQualityLevel(c.level);
    auto object = Place(R"({"name": "fx", "children": [
        {"name": "MidPart", "components": [{"type": "SM_QualityControl"}]},
        {"name": "HighPart", "components": [{"type": "SM_QualityControl", "fields": {"requireQualityLevel": 3}}]},
        {"name": "Base"}]})");
    EXPECT_EQ(object->transform().Find("MidPart")->sceneObject()->activeSelf(), c.midShown);
    EXPECT_EQ(object->transform().Find("HighPart")->sceneObject()->activeSelf(), c.highShown);
    EXPECT_TRUE(object->transform().Find("Base")->sceneObject()->activeSelf());
}

// The part without a field appears from level 2 on, which is the script's default requirement, and
// the other from 3 on. A level equal to the requirement is enough.
INSTANTIATE_TEST_SUITE_P(EffectScripts, QualityControlTest,
                         ::testing::Values(QualityCase{0, false, false}, QualityCase{1, false, false},
                                           QualityCase{2, true, false}, QualityCase{3, true, true},
                                           QualityCase{5, true, true}));

}  // namespace
}  // namespace EffectTest
