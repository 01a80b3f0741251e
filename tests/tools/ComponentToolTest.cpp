/*
 * Builds a small scene tree before each test and checks ComponentTool's lookups against it, then
 * the getters and setters that work through those lookups. Two search styles are covered: one
 * takes a full path such as "Canvas/Window/Button" and picks its own starting object, the other
 * starts from a Transform the caller passes in. Results are compared by pointer, so a hit on a
 * different object of the same name counts as a failure. Misses are checked twice over, by the
 * returned value and by the warning they leave in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"
#include "tools/ComponentTool.h"

using namespace KestroEngine;

namespace {

// The three empty component types exist only to be matched by type. DerivedMarker inherits
// LookupMarker, so a search for the base has to accept it, while UnusedMarker is attached to
// nothing in SetUp, so a search for it has to miss.
class LookupMarker : public Behaviour {
    KESTRO_COMPONENT(LookupMarker)
};
KESTRO_DEFINE_TYPE(LookupMarker, &Behaviour::StaticType(), [](auto&) {})

class DerivedMarker : public LookupMarker {
    KESTRO_COMPONENT(DerivedMarker)
};
KESTRO_DEFINE_TYPE(DerivedMarker, &LookupMarker::StaticType(), [](auto&) {})

class UnusedMarker : public Behaviour {
    KESTRO_COMPONENT(UnusedMarker)
};
KESTRO_DEFINE_TYPE(UnusedMarker, &Behaviour::StaticType(), [](auto&) {})

// An inactive "Canvas" first, then the active one:
//   Canvas [marker]
//     Window (inactive)
//       Button [marker]
//       Label
//     Panel_Main [derived marker]
class ComponentToolTest : public ::testing::Test {
protected:
    // Both roots are named "Canvas" and the inactive one is created first, so a lookup that
    // ignored the active state could land on it. Its Window has no Button below it, which would
    // make the longer paths fail too. The second Window is switched off last, which leaves Button
    // below an inactive parent.
    void SetUp() override {
        Log::SetEcho(false);
        hiddenCanvas = SceneObject::Create("Canvas");
        hiddenCanvas->SetActive(false);
        Child(*hiddenCanvas, "Window");
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<LookupMarker>();
        window = Child(*canvas, "Window");
        button = Child(*window, "Button");
        button->AddComponent<LookupMarker>();
        Child(*window, "Label");
        panel = Child(*canvas, "Panel_Main");
        panel->AddComponent<DerivedMarker>();
        window->SetActive(false);
    }
    void TearDown() override { Log::SetEcho(true); }

    static Ref<SceneObject> Child(SceneObject& parent, const std::string& name) {
        auto child = SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }

    // Declared before the object references, so it is constructed first and destroyed after they
    // have been released.
    KestroTest::EngineHarness harness;
    Ref<SceneObject> hiddenCanvas, canvas, window, button, panel;
    const TypeInfo* marker = &LookupMarker::StaticType();
};

}  // namespace

TEST_F(ComponentToolTest, SafeFindGoResolvesPathsFromAnActiveFirstObject) {
    struct Case {
        std::string path;
        SceneObject* expected;
    };
    const std::vector<Case> cases = {
        {"Canvas", canvas.get()},
        {"Canvas/Window", window.get()},  // below the first name inactive objects count
        {"Canvas/Window/Button", button.get()},
        {"Canvas/Window/Missing", nullptr},
        {"Window", nullptr},  // a first name only ever finds active objects
        {"Button", nullptr},
        {"Nowhere/Window", nullptr},
        {"", nullptr},
    };
    KestroTest::LogRecorder log;
    // With the second argument false a miss gives null and must leave the log empty, which is
    // checked once after the loop.
    for (const auto& c : cases) EXPECT_EQ(ComponentTool::SafeFindGo(c.path, false), c.expected) << c.path;
    EXPECT_TRUE(log.entries.empty());

    // The flag changes only the reporting: the result is still null, but a warning now carries the
    // whole path, not just the name that failed.
    EXPECT_EQ(ComponentTool::SafeFindGo("Canvas/Window/Missing", true), nullptr);
    EXPECT_TRUE(log.Has("safeFindGo failed: Canvas/Window/Missing", LogType::Warning));
}

TEST_F(ComponentToolTest, FindsComponentsByNamePrefixAndPath) {
    Transform* root = &canvas->transform();
    Component* buttonMarker = button->GetComponent<LookupMarker>();
    Component* panelMarker = panel->GetComponent<DerivedMarker>();

    // The starting object takes part in its own search, so "Canvas" gives the marker on the root
    // itself.
    EXPECT_EQ(ComponentTool::FindFromName(root, "Canvas", marker), canvas->GetComponent<LookupMarker>());
    EXPECT_EQ(ComponentTool::FindFromName(root, "Button", marker), buttonMarker);
    EXPECT_EQ(ComponentTool::FindFromName(root, "Panel_Main", marker), panelMarker);  // derived types count
    // Names match by exact case, so "button" does not find Button.
    EXPECT_EQ(ComponentTool::FindFromName(root, "button", marker), nullptr);
    // Label exists but carries no marker: a matching name alone is not enough, and the result is
    // null.
    EXPECT_EQ(ComponentTool::FindFromName(root, "Label", marker), nullptr);
    EXPECT_EQ(ComponentTool::FindFromName(root, "Button", &UnusedMarker::StaticType()), nullptr);
    EXPECT_EQ(ComponentTool::FindFromName(nullptr, "Button", marker), nullptr);

    EXPECT_EQ(ComponentTool::FindFromNameStart(root, "Panel_", marker), panelMarker);
    // Starting at Window narrows the search to its subtree, and the inactive state of that start
    // does not prevent a hit.
    EXPECT_EQ(ComponentTool::FindFromNameStart(&window->transform(), "B", marker), buttonMarker);

    // The path is relative to the given Transform and leaves out its name, unlike the paths given
    // to SafeFindGo, which begin with the root's own name.
    EXPECT_EQ(ComponentTool::FindFromPath(root, "Window/Button", marker), buttonMarker);
    EXPECT_EQ(ComponentTool::FindFromPath(root, "Window/Label", marker), nullptr);
    EXPECT_EQ(ComponentTool::FindFromPath(root, "Window/Nope", marker), nullptr);
    EXPECT_EQ(ComponentTool::FindFromPath(nullptr, "Window/Button", marker), nullptr);
    EXPECT_EQ(ComponentTool::FindFromPath<DerivedMarker>(root, "Panel_Main"), panelMarker);
}

TEST_F(ComponentToolTest, SafeOperationsReportAMissAndActOnlyOnFoundObjects) {
    // The steps build on each other: Window starts inactive from SetUp, the first SafeSetActive
    // switches it on, and the repeat then has nothing to change.
    EXPECT_FALSE(ComponentTool::SafeGetActive("Canvas/Window"));
    EXPECT_TRUE(ComponentTool::SafeSetActive("Canvas/Window", true));
    EXPECT_FALSE(ComponentTool::SafeSetActive("Canvas/Window", true));  // already in that state
    EXPECT_TRUE(ComponentTool::SafeGetActive("Canvas/Window"));
    // False stands for a missing object as well as for a state that was already set, so the return
    // value alone cannot tell the two apart.
    EXPECT_FALSE(ComponentTool::SafeSetActive("Canvas/Nope", true));

    // Moving the parent to x = 10 makes local and world positions differ. Local (1, 2, 3) then
    // reads back as world (11, 2, 3), and setting world (0, 0, 0) leaves local (-10, 0, 0). The
    // last argument is true for local and false for world.
    canvas->transform().setPosition({10, 0, 0});
    EXPECT_TRUE(ComponentTool::SafeSetPos("Canvas/Panel_Main", {1, 2, 3}, true));
    EXPECT_EQ(ComponentTool::SafeGetPos("Canvas/Panel_Main", true), Vector3(1, 2, 3));
    EXPECT_EQ(ComponentTool::SafeGetPos("Canvas/Panel_Main", false), Vector3(11, 2, 3));
    EXPECT_TRUE(ComponentTool::SafeSetPos("Canvas/Panel_Main", {0, 0, 0}, false));
    EXPECT_EQ(panel->transform().localPosition(), Vector3(-10, 0, 0));
    EXPECT_FALSE(ComponentTool::SafeSetPos("Canvas/Nope", {1, 1, 1}, true));
    // A miss gives the zero vector, which looks the same as an object standing at the origin.
    EXPECT_EQ(ComponentTool::SafeGetPos("Canvas/Nope", false), Vector3::zero());

    KestroTest::LogRecorder log;
    EXPECT_EQ(ComponentTool::SafeGetComponent("Canvas/Window/Button", marker),
              button->GetComponent<LookupMarker>());
    // The object is found here but the component is not, and the warning names both the path and
    // the requested type.
    EXPECT_EQ(ComponentTool::SafeGetComponent("Canvas/Panel_Main", &UnusedMarker::StaticType()), nullptr);
    EXPECT_TRUE(log.Has("safeGetComponent failed: Canvas/Panel_Main com: UnusedMarker", LogType::Warning));
    EXPECT_EQ(ComponentTool::SafeGetComponent("Canvas/Panel_Main", nullptr), nullptr);

    // SetUp put no UnusedMarker on this object, so finding the returned pointer on the panel
    // proves that the call attached it there.
    Component* added = ComponentTool::SafeAddComponent("Canvas/Panel_Main", &UnusedMarker::StaticType());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(panel->GetComponent<UnusedMarker>(), added);
    EXPECT_EQ(ComponentTool::SafeAddComponent("Canvas/Nope", &UnusedMarker::StaticType()), nullptr);
    EXPECT_EQ(ComponentTool::SafeAddComponent("Canvas/Panel_Main", nullptr), nullptr);
}

TEST_F(ComponentToolTest, GoPathListsNamesFromTheRoot) {
    EXPECT_EQ(ComponentTool::GetGoPath(canvas.get()), "Canvas");
    EXPECT_EQ(ComponentTool::GetGoPath(button.get()), "Canvas/Window/Button");
    EXPECT_EQ(ComponentTool::GetGoPath(nullptr), "");
    // Every name counts, an empty one too.
    canvas->setName("");
    // An empty name still gets its separator: "" + "/Window" + "/Button" gives a leading slash,
    // and a second empty name gives two.
    EXPECT_EQ(ComponentTool::GetGoPath(button.get()), "/Window/Button");
    window->setName("");
    EXPECT_EQ(ComponentTool::GetGoPath(button.get()), "//Button");
}

TEST_F(ComponentToolTest, SetAllLayerReachesTheWholeHierarchy) {
    ComponentTool::SetAllLayer(&canvas->transform(), 5);
    // Window is inactive and Button lies below it, so this also shows that inactive branches are
    // not skipped.
    for (SceneObject* o : {canvas.get(), window.get(), button.get(), panel.get()})
        EXPECT_EQ(o->layer(), 5) << o->name();
    // Nothing is compared here; the call only has to return when given a null root.
    ComponentTool::SetAllLayer(nullptr, 5);
}
