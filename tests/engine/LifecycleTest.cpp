/*
 * Checks when the engine calls a component's hooks and what happens to objects that are created,
 * disabled, destroyed or moved between parents. A Recorder adds a line to g_events from each hook;
 * the tests attach recorders, step the harness and compare the order of the lines. Many tests
 * clear the list midway, so that only the events of the next action remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// Shared by all recorders, in call order. It outlives a test, so SetUp empties it.
std::vector<std::string> g_events;

// Logs each hook as the tag and the hook's name, such as "a.Update". Through onUpdate a test can
// create or destroy objects in the middle of the Update pass.
class Recorder : public ScriptComponent {
    KESTRO_COMPONENT(Recorder)

public:
    // The default shows up in events that are raised before a test has set its own tag.
    std::string tag = "r";
    std::function<void(Recorder&)> onUpdate;
    bool throwInUpdate = false;

protected:
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override {
        g_events.push_back(tag + ".Update");
        // Thrown after the event is recorded, so a failing Update still counts as having run;
        // onUpdate is skipped.
        if (throwInUpdate) throw std::runtime_error("boom");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

KESTRO_DEFINE_TYPE(Recorder, &ScriptComponent::StaticType(), [](auto& t) { t.Field("tag", &Recorder::tag); })

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // Echo is a global setting, so TearDown must turn it on again for the tests that follow.
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }
    KestroTest::EngineHarness harness;
};

// The tag is set only after AddComponent returns. On an active object Awake and OnEnable have by
// then been logged as "r"; on an inactive one they are still to come and carry the tag.
Recorder* AddRecorder(SceneObject& o, std::string tag) {
    auto* r = o.AddComponent<Recorder>();
    r->tag = std::move(tag);
    return r;
}

}  // namespace

TEST_F(LifecycleTest, CreationBeforeEnableAndStartBeforeUpdate) {
    auto object = SceneObject::Create("a");
    // Awake and OnEnable run inside AddComponent, before the tag is assigned.
    AddRecorder(*object, "a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_events.clear();
    harness.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_events.clear();
    harness.Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    auto object = SceneObject::Create("a");
    // Must come before the component is added, or Awake and OnEnable would run at once.
    object->SetActive(false);
    AddRecorder(*object, "a");
    harness.Step();
    EXPECT_TRUE(g_events.empty());
    object->SetActive(true);
    // Both hooks run inside SetActive, without a frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    object->SetActive(false);
    object->SetActive(true);
    // Awake runs once in a component's life; later activations bring only OnEnable.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto spawner = SceneObject::Create("spawner");
    Ref<SceneObject> spawned;
    AddRecorder(*spawner, "s")->onUpdate = [&](Recorder&) {
        // Update runs each frame, so this keeps the child to a single spawn.
        if (!spawned.holds()) {
            spawned = SceneObject::Create("child");
            AddRecorder(*spawned, "c");
        }
    };
    harness.Step();
    g_events.clear();
    // Each phase goes through all components before the next begins, so both Updates come before
    // either LateUpdate.
    harness.Step();
    // The spawned component was created during the first frame's Update; it starts before the second.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameDisablesBeforeDestroying) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    AddRecorder(*a, "a")->onUpdate = [&](Recorder&) { Destroy(b.get()); };
    AddRecorder(*b, "b");
    harness.Step();
    // b still runs this frame: destruction waits for the end of the frame.
    EXPECT_EQ(g_events.back(), "b.OnDestroy");
    auto disable = std::find(g_events.begin(), g_events.end(), "b.OnDisable");
    auto late = std::find(g_events.begin(), g_events.end(), "b.LateUpdate");
    ASSERT_NE(disable, g_events.end());
    // The iterators compare by position: the LateUpdate was logged first. Had it not been logged
    // at all, late would be the end and the check would fail.
    EXPECT_LT(late, disable);
    // A reference to a destroyed object tests false but still keeps its memory, so holds() is true
    // and the call through b below is valid.
    EXPECT_FALSE(b);
    EXPECT_TRUE(b.holds());
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    g_events.clear();
    harness.Step();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.Update"), 0);
}

TEST_F(LifecycleTest, DestroyImmediateInsideUpdateIsSafe) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    // The callback runs after b has been cleared, so it needs its own pointer, and a raw one adds
    // no owner.
    SceneObject* target = b.get();
    // a runs first and destroys b before b's turn in the same pass.
    AddRecorder(*a, "a")->onUpdate = [target](Recorder&) { DestroyImmediate(target); };
    Recorder* rb = AddRecorder(*b, "b");
    // Keeps the component's memory past its destruction, so that it can be examined after the
    // step.
    Ref<Component> held(rb);
    b = nullptr;  // only the engine and `held` keep it
    harness.Step();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.Update"), 0);
    EXPECT_FALSE(held);
    EXPECT_EQ(held->sceneObject(), nullptr);
}

TEST_F(LifecycleTest, TimedDestroyUsesGameTime) {
    auto a = SceneObject::Create("a");
    Destroy(a.get(), 0.5f);
    // 0.4 s falls short of the 0.5 s delay; the next 0.2 s makes 0.6 s and passes it.
    harness.StepSeconds(0.4);
    EXPECT_TRUE(a);
    harness.StepSeconds(0.2);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedWithPathAndFrameGoesOn) {
    std::vector<std::string> logged;
    int id = Log::Subscribe([&](const std::string& text, const std::string&, LogType) { logged.push_back(text); });
    auto parent = SceneObject::Create("root");
    auto child = SceneObject::Create("child");
    // The log is expected to name the object by its path, so it needs a parent.
    child->transform().SetParent(&parent->transform());
    AddRecorder(*child, "bad")->throwInUpdate = true;
    AddRecorder(*parent, "good");
    harness.Step();
    // The subscriber writes to a local vector and must be gone before that vector is.
    Log::Unsubscribe(id);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "good.Update"), 1);
    // The Update would throw again in each frame, so one entry matches the single step.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("root/child"), std::string::npos);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsFrames) {
    auto a = SceneObject::Create("a");
    Recorder* r = AddRecorder(*a, "a");
    harness.Step();
    // Disabling raises OnDisable, so the list is cleared after it and not before.
    r->setEnabled(false);
    g_events.clear();
    harness.Step();
    EXPECT_TRUE(g_events.empty());
    r->setEnabled(true);
    // Enabling again calls OnEnable at once and does not repeat Awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, MessagesReachNamedObjectOnMainThread) {
    struct Listener : ScriptComponent {
        std::string got;
        Listener() {
            HandleMessage("OnSDK", [this](const std::string& arg) { got = arg; });
        }
    };
    auto sdk = SceneObject::Create("SDK");
    auto* listener = sdk->AddComponent<Listener>();
    // The join makes sure the message has been posted before the check; it still waits for the
    // next step, which delivers it on the main thread.
    std::thread([&] { harness.engine().PostMessage("SDK", "OnSDK", "{\"key\":1}"); }).join();
    EXPECT_EQ(listener->got, "");
    harness.Step();
    EXPECT_EQ(listener->got, "{\"key\":1}");
}

TEST_F(LifecycleTest, ComponentLookupByTypeNameAndHierarchy) {
    auto root = SceneObject::Create("root");
    auto child = SceneObject::Create("child");
    child->transform().SetParent(&root->transform());
    child->SetActive(false);
    AddRecorder(*child, "x");
    // The only Recorder sits on an inactive child, which the search skips unless told to include
    // inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_NE(root->GetComponentInChildren("ScriptComponent", true), nullptr);
    // The search begins at the object itself, so the child's own transform is found before the
    // root's.
    EXPECT_EQ(child->GetComponentInParent("Transform", true), &child->transform());
    EXPECT_NE(root->AddComponent("Recorder"), nullptr);
    EXPECT_EQ(root->AddComponent("NoSuchType"), nullptr);
    EXPECT_EQ(root->AddComponent("ScriptComponent"), nullptr);  // abstract
}

TEST_F(LifecycleTest, SurvivorsOutliveTheirScene) {
    auto keeper = SceneObject::Create("keeper");
    auto other = SceneObject::Create("other");
    DontDestroyOnLoad(keeper.get());
    harness.engine().UnloadScene(harness.engine().activeScene());
    EXPECT_TRUE(keeper);
    // Unloading destroys the scene's objects at once, with no step needed.
    EXPECT_FALSE(other);
    EXPECT_EQ(harness.engine().FindObject("keeper"), keeper.get());
}
