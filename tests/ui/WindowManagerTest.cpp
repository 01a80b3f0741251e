/*
 * Tests the life of windows in UIManager by name: creation from a built-in template or a pack,
 * hiding, clearing, and the handling of requests that overlap a load. Built-in windows are
 * complete when ShowAsync returns; pack windows need the scene stepped until their signal is done,
 * and the tests act in that gap. UIManager keeps its state in statics, such as the pending
 * signals, the names to hide on arrival and a generation number, and the tests check that these
 * are empty or changed afterwards. Log texts are compared because failures finish the signal just
 * as successes do.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "resources/AssetBundleLoadOperation.h"
#include "tests/support/WindowTestScene.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
using KestroTest::LogRecorder;
using KestroTest::WindowSpec;
using KestroTest::WindowTestScene;

namespace {

// A window that counts its resets.
class CountingWindow : public UIBase {
    // Must go with the KESTRO_DEFINE_TYPE line below, which names UIBase as the parent type.
    KESTRO_COMPONENT(CountingWindow)

public:
    int resets = 0;
    // Runs the base reset first, then counts, so the number goes up by one for each Reset that
    // UIManager or a window asks for.
    void Reset() override {
        UIBase::Reset();
        ++resets;
    }
};

}  // namespace

KESTRO_DEFINE_TYPE(CountingWindow, &UIBase::StaticType(), [](auto&) {})

namespace {

struct WindowManagerTest : ::testing::Test {
    // Called for its effect alone, before a test writes a template that gives the type as the
    // string \"CountingWindow\".
    WindowManagerTest() { (void)CountingWindow::StaticType(); }

    bool Await(const Ref<WaitForSignal>& signal) { return scene.Await(signal); }
    // The pack manager's unload step, as the scripts run it after a scene change.
    static void UnloadUnused() { AssetBundleManager::UnloadUnusedAssets(); }

    WindowTestScene scene;
    LogRecorder log;
};

TEST_F(WindowManagerTest, LiveWindowIsShownAgainAtOnceWithItsReset) {
    scene.WriteBuiltinWindow("Counter", {.type = "CountingWindow"});
    EXPECT_EQ(UIManager::ShowAsync("Counter"), WaitForSignal::done());
    auto* ui = dynamic_cast<CountingWindow*>(UIManager::Find("Counter"));
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->resets, 1);
    UIManager::Hide("Counter");
    EXPECT_FALSE(UIManager::IsShow("Counter"));
    EXPECT_EQ(UIManager::ShowAsync("Counter"), WaitForSignal::done());
    EXPECT_TRUE(UIManager::IsShow("Counter"));
    // One reset per show: the first ShowAsync made it 1, the hide added nothing, and the second
    // show made it 2 on the same object.
    EXPECT_EQ(ui->resets, 2);
    EXPECT_EQ(UIManager::Find("Counter"), ui);  // created once
}

TEST_F(WindowManagerTest, BuiltinTemplateIsClonedNamedAndShown) {
    scene.WriteBuiltinWindow("Builtin");
    EXPECT_EQ(UIManager::ShowAsync("Builtin"), WaitForSignal::done());
    UIBase* ui = UIManager::Find("Builtin");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->sceneObject()->name(), "Builtin");
    // IsShow and IsVisable are separate questions: a window covered by a full-screen one is still
    // shown but not visible. Nothing covers this one, so both hold.
    EXPECT_TRUE(UIManager::IsShow("Builtin") && UIManager::IsVisable("Builtin"));
    // The template itself stays inactive and detached.
    EXPECT_FALSE(BuiltinResources::LoadTemplate("Builtin")->activeSelf());
}

TEST_F(WindowManagerTest, MalformedBuiltinTemplateIsLoggedAndFinishes) {
    // Written as raw text because WriteBuiltinWindow produces valid JSON and could not give a file
    // that fails to parse.
    KestroTest::WriteFile(scene.dir() / "app/Resources/Broken.json", "{ not json");
    EXPECT_EQ(UIManager::ShowAsync("Broken"), WaitForSignal::done());
    EXPECT_TRUE(log.Has("UIManager.ShowAsync resource internal prefab is wrong: Broken", LogType::Error));
    EXPECT_TRUE(log.Contains("built-in template Broken does not read: "));
    EXPECT_EQ(UIManager::Find("Broken"), nullptr);
}

TEST_F(WindowManagerTest, PackWindowLoadsShowsAndStaysBoundWhileItLives) {
    const std::string pack = scene.WriteWindowPack("UIPackPanel");
    Ref<WaitForSignal> first = UIManager::ShowAsync("UIPackPanel");
    Ref<WaitForSignal> second = UIManager::ShowAsync("UIPackPanel");
    // Requests for a name that is already loading join the running one, so both callers wait on
    // the same signal.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->isDone());
    EXPECT_TRUE(UIManager::IsOpening("UIPackPanel"));
    EXPECT_TRUE(first->Current());
    ASSERT_TRUE(Await(first));

    UIBase* ui = UIManager::Find("UIPackPanel");
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->isShow());
    EXPECT_FALSE(UIManager::IsOpening("UIPackPanel"));
    EXPECT_TRUE(UIManager::showSyncSignals().empty());
    int windows = 0;
    // Adds 1 for each managed window of that name. A total of 1 shows that two requests made a
    // single window.
    for (const auto& w : UIShare::s_listManagedUI) windows += w->sceneObject()->name() == "UIPackPanel";
    EXPECT_EQ(windows, 1);

    // The window holds the pack; it goes at the unload step after the window.
    const auto* record = AssetBundleReferenceBind::Find(pack);
    // The record must have an operation now, or the unload below would prove nothing about the
    // window holding the pack.
    ASSERT_TRUE(record && record->op);
    UnloadUnused();
    EXPECT_TRUE(WindowTestScene::PackLoaded(pack));
    DestroyImmediate(ui->sceneObject());
    UnloadUnused();
    EXPECT_FALSE(WindowTestScene::PackLoaded(pack));
}

TEST_F(WindowManagerTest, HideDuringTheLoadUnloadsThePackAndStillFinishesTheSignal) {
    const std::string pack = scene.WriteWindowPack("UIPackPanel");
    Ref<WaitForSignal> signal = UIManager::ShowAsync("UIPackPanel");
    // There is no window to hide yet, so the name is noted and acted on when the load arrives.
    UIManager::Hide("UIPackPanel");
    EXPECT_FALSE(UIManager::IsOpening("UIPackPanel"));
    // Hiding does not cancel the signal: waiters still go on, but find no window.
    ASSERT_TRUE(Await(signal));
    EXPECT_EQ(UIManager::Find("UIPackPanel"), nullptr);
    EXPECT_TRUE(UIManager::showSyncSignals().empty());
    // The noted name is used up by the arrival. If it stayed, it could hide a later request for
    // the same window.
    EXPECT_TRUE(UIManager::hideSyncNames().empty());
    UnloadUnused();
    EXPECT_FALSE(WindowTestScene::PackLoaded(pack));
    // A load dropped on request is not a failure, so nothing is logged.
    EXPECT_FALSE(log.Contains("UIManager.ShowAsync"));
}

TEST_F(WindowManagerTest, ASecondRequestCancelsTheHideOfALoadInFlight) {
    scene.WriteWindowPack("UIPackPanel");
    Ref<WaitForSignal> signal = UIManager::ShowAsync("UIPackPanel");
    UIManager::Hide("UIPackPanel");
    // The request joins the running load and takes back the pending hide; without that the window
    // would be dropped on arrival.
    EXPECT_EQ(UIManager::ShowAsync("UIPackPanel"), signal);
    EXPECT_TRUE(UIManager::IsOpening("UIPackPanel"));
    ASSERT_TRUE(Await(signal));
    EXPECT_TRUE(UIManager::IsShow("UIPackPanel"));
}

TEST_F(WindowManagerTest, ClearDuringTheLoadDropsItAndALaterRequestLoadsAfresh) {
    const std::string pack = scene.WriteWindowPack("UIPackPanel");
    Ref<WaitForSignal> signal = UIManager::ShowAsync("UIPackPanel");
    // Each load belongs to the generation current when it began. Clear moves the number on, which
    // marks loads still running as out of date.
    const uint64_t generation = UIManager::curAsyncHash();
    UIManager::Clear(false);
    EXPECT_NE(UIManager::curAsyncHash(), generation);
    // Still in flight: the same signal, but the stale generation drops it on arrival.
    EXPECT_EQ(UIManager::ShowAsync("UIPackPanel"), signal);
    ASSERT_TRUE(Await(signal));
    EXPECT_EQ(UIManager::Find("UIPackPanel"), nullptr);
    UnloadUnused();
    EXPECT_FALSE(WindowTestScene::PackLoaded(pack));

    Ref<WaitForSignal> fresh = UIManager::ShowAsync("UIPackPanel");
    // The old signal was finished and removed on arrival, so this request starts a new load in the
    // current generation and its window is kept.
    EXPECT_NE(fresh, signal);
    ASSERT_TRUE(Await(fresh));
    EXPECT_TRUE(UIManager::IsShow("UIPackPanel"));
}

// Covers two stages of failure: UINoPack fails while the pack is loaded, UIEmptyPack loads but has
// just a text asset where the window should be. Both must finish the signal and leave no pending
// entry behind.
TEST_F(WindowManagerTest, LoadFailuresAreLoggedAndEveryWaiterGoesOn) {
    struct Case {
        const char* window;
        bool writePack;
        const char* logged;
    };
    const Case cases[] = {
        {"UINoPack", false,
         "UIManager.ShowAsync load asset bundle failed: assets/ui/prefabs/uinopack.kestro3d error: "},
        {"UIEmptyPack", true,
         "UIManager.ShowAsync load asset bundle prefab failed: assets/ui/prefabs/uiemptypack.kestro3d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        if (c.writePack)
            scene.WritePack(AssetBundleNameCache::GetUiPrefab(c.window),
                            {{"readme", "TextAsset", "no window here"}});
        Ref<WaitForSignal> signal = UIManager::ShowAsync(c.window);
        ASSERT_TRUE(Await(signal));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(UIManager::Find(c.window), nullptr);
        EXPECT_TRUE(UIManager::showSyncSignals().empty());
    }
    UnloadUnused();
    EXPECT_FALSE(WindowTestScene::PackLoaded(AssetBundleNameCache::GetUiPrefab("UIEmptyPack")));
}

TEST_F(WindowManagerTest, NamesThatCannotBePackNamesAreRefused) {
    // The empty name goes first because its expected text is the beginning of the others'; later
    // in the list it could match their log lines instead of its own.
    for (const char* name : {"", "../evil", "/abs", "a\\b", "bad..name"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UIManager::ShowAsync(name), WaitForSignal::done());
        EXPECT_TRUE(log.Contains("UIManager.ShowAsync invalid window name: " + std::string(name)));
    }
    // Refused names must be stopped before the pack manager sees them, so no operation was
    // started.
    EXPECT_EQ(AssetBundleManager::progressingOperationCount(), 0u);
    EXPECT_TRUE(UIManager::showSyncSignals().empty());
}

TEST_F(WindowManagerTest, HideOfACoveredFullScreenWindowTakesItOutOfTheStack) {
    scene.WriteBuiltinWindow("Under", {.monopolizeShow = true});
    scene.WriteBuiltinWindow("Over", {.monopolizeShow = true});
    (void)UIManager::ShowAsync("Under");
    (void)UIManager::ShowAsync("Over");
    // Under is already inactive beneath Over, so hiding it has to remove its stack entry.
    // Otherwise hiding Over would bring it back.
    UIManager::Hide("Under");
    EXPECT_EQ(UIShare::s_stackMonopolizeUI.size(), 1u);
    UIManager::Hide("Over");
    EXPECT_FALSE(UIManager::IsShow("Under"));
    EXPECT_EQ(UIManager::GetCurrentMonopolize(), nullptr);
}

TEST_F(WindowManagerTest, HideAllMonopolizesEmptiesTheStackOneWindowAtATime) {
    for (const char* name : {"One", "Two", "Three"}) scene.WriteBuiltinWindow(name, {.monopolizeShow = true});
    for (const char* name : {"One", "Two", "Three"}) (void)UIManager::ShowAsync(name);
    // A window that stopped being full-screen while on top would never pop itself.
    UIManager::Find("Three")->monopolizeShow = false;
    UIManager::HideAllMonopolizes();
    EXPECT_EQ(UIManager::GetCurrentMonopolize(), nullptr);
    for (const char* name : {"One", "Two"}) EXPECT_FALSE(UIManager::IsShow(name)) << name;
}

// Sorts five windows by their fate. Kept and FullScreen stay shown, Forever is hidden but kept
// alive, Plain is destroyed, and KeptButHidden is destroyed too, since its flag does not help a
// window that is hidden.
TEST_F(WindowManagerTest, ClearKeepsWhatSurvivesASceneLoadAndDestroysTheRest) {
    scene.WriteBuiltinWindow("Kept", {.keepWhenSceneLoad = true});
    scene.WriteBuiltinWindow("KeptButHidden", {.keepWhenSceneLoad = true});
    scene.WriteBuiltinWindow("Plain");
    scene.WriteBuiltinWindow("Forever", {.dontDestroyOnLoad = true});
    scene.WriteBuiltinWindow("FullScreen", {.monopolizeShow = true});
    for (const char* name : {"Kept", "KeptButHidden", "Plain", "Forever", "FullScreen"})
        (void)UIManager::ShowAsync(name);
    UIManager::Hide("KeptButHidden");
    UIManager::setBlurEnable(true);

    UIManager::Clear(true);
    EXPECT_FALSE(UIManager::blurEnable());
    EXPECT_TRUE(UIManager::IsShow("Kept"));
    EXPECT_TRUE(UIManager::IsShow("FullScreen"));
    EXPECT_FALSE(UIManager::IsShow("Forever"));
    EXPECT_TRUE(UIManager::Find("Forever"));
    EXPECT_EQ(UIManager::Find("Plain"), nullptr);
    EXPECT_EQ(UIManager::Find("KeptButHidden"), nullptr);

    // An empty scene is enough: the point is which windows are still there after the change.
    scene.WriteBuiltin("Scenes/Next", {{"name", "Next"}, {"objects", nlohmann::json::array()}});
    BuiltinResources::RegisterSceneProvider();
    SceneManager::LoadScene("Next");
    // Steps a frame for the scene change before looking at the windows again.
    scene.Step();
    EXPECT_TRUE(UIManager::IsShow("Kept"));
    EXPECT_TRUE(UIManager::IsShow("FullScreen"));
    EXPECT_TRUE(UIManager::Find("Forever"));
    EXPECT_EQ(UIManager::Find("KeptButHidden"), nullptr);
    ASSERT_TRUE(UIManager::instance());
}

TEST_F(WindowManagerTest, HideAndDestroyAllHidesButKeepsDontDestroyOnLoadWindows) {
    scene.WriteBuiltinWindow("Forever", {.dontDestroyOnLoad = true});
    scene.WriteBuiltinWindow("Alone");
    (void)UIManager::ShowAsync("Forever");
    (void)UIManager::ShowAsync("Alone");
    // Takes the window out of the managed ones, so that it can be seen whether HideAndDestroyAll
    // leaves it alone.
    UIManager::Find("Alone")->MakeAlone();
    UIManager::HideAndDestroyAll(false);
    // A frame passes before the checks, so a destruction put off until later would show here.
    scene.Step();
    ASSERT_TRUE(UIManager::Find("Forever"));
    EXPECT_FALSE(UIManager::IsShow("Forever"));
    // Alone windows are passed by.
    EXPECT_TRUE(UIManager::IsShow("Alone"));
}

TEST_F(WindowManagerTest, DefaultFontReplacesArialAndMissingFontsOnly) {
    scene.WriteBuiltinWindow("NoFont");
    scene.WriteBuiltinWindow("Arial", {.labelFont = "Arial"});
    scene.WriteBuiltinWindow("Custom", {.labelFont = "Serif"});
    for (const char* name : {"NoFont", "Arial", "Custom"}) (void)UIManager::ShowAsync(name);

    const Ref<Font> font = Font::Named("GameFont");
    UIManager::setDefaultFont(font);
    // The true argument searches inactive children as well, and the result is dereferenced
    // unchecked, so the window must have a Text in it.
    auto fontOf = [](const char* window) {
        return UIManager::Find(window)->sceneObject()->GetComponentInChildren<Text>(true)->font();
    };
    // These windows existed before the font was set, so setting it has to go through live windows.
    // NoFont and Arial take it, Custom keeps its Serif.
    EXPECT_EQ(fontOf("NoFont"), font);
    EXPECT_EQ(fontOf("Arial"), font);
    EXPECT_EQ(fontOf("Custom")->name(), "Serif");

    // New built-in windows get it at creation.
    scene.WriteBuiltinWindow("Later", {.labelFont = "Arial"});
    (void)UIManager::ShowAsync("Later");
    EXPECT_EQ(fontOf("Later"), font);
}

TEST_F(WindowManagerTest, ChildWidgetsAndTypeNames) {
    scene.WriteBuiltinWindow("Panel");
    (void)UIManager::ShowAsync("Panel");
    Transform* root = UIManager::Find("Panel")->transform();
    // The last argument asks for a warning when nothing is found, as the missing path below shows
    // with root, path and type in the text.
    EXPECT_TRUE(UIManager::FindChildWidget<Text>(root, "Label", true));
    EXPECT_EQ(UIManager::FindChildWidget<Text>(root, "Missing", true), nullptr);
    EXPECT_TRUE(log.Has("FindChildWidget failed: root=[Panel] path=[Missing] type=Text", LogType::Warning));
    EXPECT_EQ(UIManager::GetNameFromType(&UIMsgbox::StaticType()), "UIMsgbox");
    // A null type gives an empty name and an error in the log instead of a crash.
    EXPECT_EQ(UIManager::GetNameFromType(nullptr), "");
    EXPECT_TRUE(log.Has("GetNameFromType error: ", LogType::Error));
}

}  // namespace
