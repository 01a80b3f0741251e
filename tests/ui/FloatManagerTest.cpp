/*
 * Exercises the floating layer of the interface: fight numbers, tips, head panels with buff icons
 * and talk bubbles, called from C++ and from Lua. The fixture assembles a manager by hand from
 * canvases and templates, and the tests reach it through the static functions of UIFloatManager.
 * Much of what they check is recycling, where finished items are parked at coordinate 99999 and
 * handed out again, so pointer equality is used to tell a reused object from a new one. Static
 * state is reset before and after each fixture test so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/WindowTestScene.h"
#include "ui/UIFloatManager.h"
#include "ui/UIManager.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// The manager on its own object: five canvases, the three item templates (inactive), fonts at size 30.
struct FloatManagerTest : ::testing::Test {
    FloatManagerTest() {
        UIFloatManager::ResetStatics();
        Ref<SceneObject> root = SceneObject::Create("UIFloatManager");
        // The root stays inactive while its fields are filled in. Activating it at the end and
        // stepping one frame lets the manager start with all its references in place.
        root->SetActive(false);
        auto canvas = [&](const char* name, int layer) {
            Ref<SceneObject> object = CreateUiObject(name, &root->transform());
            object->setLayer(layer);
            return Ref<Canvas>(object->AddComponent<Canvas>());
        };
        auto* manager = root->AddComponent<UIFloatManager>();
        manager->canvasTop = canvas("Top", 5);
        manager->canvasTalk = canvas("Talk", 5);
        manager->canvasNum = canvas("Num", 5);
        manager->canvasHeadInfo = canvas("HeadInfo", 5);
        // The fight canvas has a layer of its own, 12 against 5, so a test can see whether a name
        // moved there takes over the layer.
        manager->canvasFight = canvas("Fight", 12);

        Ref<SceneObject> label = CreateUiObject("FloatText", &root->transform());
        label->AddComponent<Text>()->setFontSize(30);
        // Templates are switched off so that they are not shown themselves; the items made from
        // them are what the tests look at.
        label->SetActive(false);
        manager->floatTextTemplate = label;

        Ref<SceneObject> talk = CreateUiObject("TalkItem", &root->transform());
        talk->SetActive(false);
        manager->talkTemplate = talk;

        Ref<SceneObject> panel = CreateUiObject("Panel", &root->transform());
        panel->setLayer(5);
        // The panel's references are set by hand to its own nodes: the name and the buff row are
        // children of the panel root.
        auto* info = panel->AddComponent<UIHeadInfo>();
        info->transRoot = Ref(panel->GetComponent<RectTransform>());
        Ref<SceneObject> name = CreateUiObject("Name", &panel->transform());
        name->setLayer(5);
        info->transName = Ref(name->GetComponent<RectTransform>());
        Ref<SceneObject> buffs = CreateUiObject("Buffs", &panel->transform());
        buffs->GetComponent<RectTransform>()->setSizeDelta({300, 40});
        info->transBuffs = Ref(buffs->GetComponent<RectTransform>());
        panel->SetActive(false);
        manager->headInfoTemplate = panel;

        root->SetActive(true);
        scene.Step();
        // The local variable hides the member of the same name, hence the explicit this.
        this->manager = manager;
    }
    // The body runs before the members are destroyed, so the static references are dropped while
    // the scene still exists.
    ~FloatManagerTest() override { UIFloatManager::ResetStatics(); }

    WindowTestScene scene{1.0 / 20.0};
    UIFloatManager* manager = nullptr;
};

TEST_F(FloatManagerTest, TheThirtyThirdFightNumberTakesOverTheOldest) {
    FloatText* first = UIFloatManager::NewRedFightNum("1", {0, 0}, 1, 0);
    ASSERT_NE(first, nullptr);
    // Kept now, because the label is compared later, after its text entry may have been recycled.
    Text* firstLabel = first->label.get();
    EXPECT_EQ(first->rectTrans->parent(), &manager->canvasNum->sceneObject()->transform());
    for (int i = 2; i <= 32; ++i) UIFloatManager::NewRedFightNum(std::to_string(i), {float(i), 0}, 1, 0);
    ASSERT_EQ(manager->liveTexts().size(), 32u);
    // A set drops duplicates, so a size of 32 proves that no two live numbers share a label.
    std::set<Text*> labels;
    for (const auto& text : manager->liveTexts()) labels.insert(text->label.get());
    EXPECT_EQ(labels.size(), 32u);

    // The live count stays at 32 and the new number is drawn by the label of number 1, the oldest,
    // with its text and position replaced.
    FloatText* reused = UIFloatManager::NewRedFightNum("33", {500, 0}, 1, 0);
    EXPECT_EQ(manager->liveTexts().size(), 32u);
    EXPECT_EQ(reused->label.get(), firstLabel);
    EXPECT_EQ(firstLabel->text(), "33");
    EXPECT_FLOAT_EQ(reused->rectTrans->anchoredPosition().x, 500.0f);
}

TEST_F(FloatManagerTest, NumbersOfOneGroupStackAndTheOlderOneAges) {
    // The last argument is the group. Two numbers of group 1 start at the same height, so the
    // newcomer pushes the older one up from 100 to 130.
    FloatText* older = UIFloatManager::NewRedFightNum("10", {0, 100}, 1, 1);
    const float olderStart = older->fStartTime;
    FloatText* loose = UIFloatManager::NewRedFightNum("20", {0, 100}, 1, 0);
    UIFloatManager::NewRedFightNum("30", {0, 100}, 1, 1);
    EXPECT_FLOAT_EQ(older->vStartPos.y, 130.0f);
    // The start time is moved back by 0.18 s, which makes the older number count as that much
    // further through its life.
    EXPECT_NEAR(olderStart - older->fStartTime, 0.18f, 1e-5f);
    EXPECT_FLOAT_EQ(loose->vStartPos.y, 100.0f);  // group 0 overlaps freely

    // Far enough apart already: nothing moves.
    FloatText* high = UIFloatManager::NewRedFightNum("40", {0, 500}, 1, 2);
    // The two are 400 apart in height. Group 2 is new here, so the numbers of group 1 have no
    // influence on the result.
    UIFloatManager::NewRedFightNum("50", {0, 100}, 1, 2);
    EXPECT_FLOAT_EQ(high->vStartPos.y, 500.0f);
}

TEST_F(FloatManagerTest, ATopTipFadesInHoldsFadesOutWhileRisingThenIsParked) {
    FloatText* tip = UIFloatManager::NewTopTip("hello", 24);
    ASSERT_NE(tip, nullptr);
    const float y0 = tip->vStartPos.y;
    EXPECT_FLOAT_EQ(y0, 0.2f * ScreenTool::scaleHeight());
    struct Sample {
        double at;
        float alpha;
    };
    // The samples fit a fade of half a second at both ends of a four-second life: 0.25 s into it
    // and 0.25 s before its end the alpha is one half.
    const float start = tip->fStartTime;
    for (const Sample s : {Sample{0.25, 0.5f}, Sample{2.0, 1.0f}, Sample{3.75, 0.5f}}) {
        // Steps just the time still missing: once 0.25 s have passed, the next step is about 1.75
        // s. Rounding to whole frames therefore does not add up over the samples.
        scene.harness().StepSeconds(s.at - (Time::realtimeSinceStartup() - start));
        // Read again after stepping, since a frame need not land exactly on the sample time. At a
        // rise of 45 units per second, the tip is about 90 units up after 2 s.
        const float elapsed = Time::realtimeSinceStartup() - start;
        EXPECT_NEAR(tip->label->color().a, s.alpha, 0.06f) << s.at;
        EXPECT_NEAR(tip->rectTrans->anchoredPosition().y, y0 + 45.0f * elapsed, 0.5f) << s.at;
        EXPECT_EQ(tip->rectTrans->localScale(), Vector3::one());  // no scale ease
    }
    scene.harness().StepSeconds(0.5);
    EXPECT_TRUE(manager->liveTexts().empty());
    // The label is moved far off the screen rather than destroyed, which is why its position can
    // still be read.
    EXPECT_FLOAT_EQ(tip->rectTrans->anchoredPosition().x, 99999.0f);
}

// Setting the window manager's default font reaches the labels of the floating layer, live and pooled.
TEST_F(FloatManagerTest, TheDefaultFontReachesTheFloatingLabels) {
    FloatText* tip = UIFloatManager::NewTopTip("tip", 20);
    // The two numbers are in different groups, so neither can push the other.
    FloatText* arial = UIFloatManager::NewFightNum("1", {0, 0}, Font::Named("Arial"), 1, 0);
    FloatText* serif = UIFloatManager::NewFightNum("2", {0, 0}, Font::Named("Serif"), 1, 1);
    ASSERT_TRUE(tip && arial && serif);
    // Taken while the tip is live, because the check below concerns the label after the tip has
    // run out.
    Text* tipLabel = tip->label.get();
    ASSERT_EQ(tipLabel->font(), nullptr);
    scene.harness().StepSeconds(5);  // the tip runs out and its label is parked
    ASSERT_TRUE(manager->liveTexts().empty());

    const Ref<Font> font = Font::Named("GameFont");
    UIManager::setDefaultFont(font);
    // The default font replaces a missing font and Arial, but a label that was given another font,
    // here Serif, keeps it.
    EXPECT_EQ(tipLabel->font(), font);
    EXPECT_EQ(arial->label->font(), font);
    EXPECT_EQ(serif->label->font()->name(), "Serif");
}

TEST_F(FloatManagerTest, BuffIconsAreLaidOutInRowsOfFiveAndSparesParked) {
    UIHeadInfo* panel = UIFloatManager::NewHeadInfo(nullptr, false);
    ASSERT_NE(panel, nullptr);
    // A null pack is passed, so this covers the layout alone, without sprites.
    panel->LoadBuffsDone(nullptr, "a;b;c;d;e;f;g");
    ASSERT_EQ(panel->buffImages().size(), 7u);
    // Icons are 40 wide and 45 apart, which leaves a gap of 5. Icon i stands at x = -110 + 45 * (i
    // % 5) and y = -45 * (i / 5): icon 6 is second in the second row, at -65, -45.
    const Vector2 expected[] = {{-110, 0}, {-65, 0}, {-20, 0}, {25, 0}, {70, 0}, {-110, -45}, {-65, -45}};
    for (size_t i = 0; i < 7; ++i) {
        RectTransform* icon = panel->buffImages()[i]->rectTransform();
        EXPECT_EQ(icon->anchoredPosition(), expected[i]) << i;
        EXPECT_EQ(icon->sizeDelta(), Vector2(40, 40));
        EXPECT_EQ(icon->sceneObject()->name(), "buff");
    }
    panel->LoadBuffsDone(nullptr, "a;b");
    // A shorter list does not shrink the vector; icons 2 to 6 are parked and remain available for
    // a longer list.
    EXPECT_EQ(panel->buffImages().size(), 7u);
    EXPECT_EQ(panel->buffImages()[1]->rectTransform()->anchoredPosition(), Vector2(-65, 0));
    for (size_t i = 2; i < 7; ++i)
        EXPECT_EQ(panel->buffImages()[i]->rectTransform()->anchoredPosition(), Vector2(99999, 99999)) << i;

    // The skill-icon pack is missing here: the load fails and places nothing.
    UIHeadInfo* other = UIFloatManager::NewHeadInfo(nullptr, false);
    // Unlike the direct calls above, this one goes through loading the pack, so it needs frames to
    // come to an end.
    other->LoadBuffs("a;b");
    scene.Step(5);
    EXPECT_TRUE(other->buffImages().empty());
}

// The buff pack is loaded by the first panel that needs it and used at once by the next.
TEST_F(FloatManagerTest, BuffIconsTakeTheirSpritesFromTheSkillIconPackLoadedOrNot) {
    // A real PNG is encoded, because the pack entry holds image file bytes rather than pixels.
    const std::vector<uint8_t> png = Texture2D::Create(16, 16)->EncodeToPNG();
    // Cuts the 16 x 16 atlas into two sprites of 16 x 8: row 0 starts at y = 0, row 1 at y = 8.
    auto sprite = [](int row) {
        return nlohmann::json{{"texture", "atlas"}, {"rect", {0, row * 8, 16, 8}}}.dump();
    };
    scene.WritePack(UIHeadInfo::BuffAbName, {{"assets/ui/atlas/skillicon/atlas.png", "Texture2D",
                                              std::string(png.begin(), png.end())},
                                             {"assets/ui/atlas/skillicon/fire.asset", "Sprite", sprite(0)},
                                             {"assets/ui/atlas/skillicon/ice.asset", "Sprite", sprite(1)}});
    auto shown = [](UIHeadInfo* panel) {
        std::vector<std::string> names;
        for (const auto& icon : panel->buffImages())
            names.push_back(icon->sprite() ? icon->sprite()->name() : "<none>");
        return names;
    };

    UIHeadInfo* first = UIFloatManager::NewHeadInfo(nullptr, false);
    // "gone" is not in the pack; it still gets an icon, but one with no sprite.
    first->LoadBuffs("fire;ice;gone");
    EXPECT_TRUE(first->buffImages().empty());  // the pack is on its way
    ASSERT_TRUE(scene.StepUntil([&] { return !first->buffImages().empty(); }));
    EXPECT_EQ(shown(first), (std::vector<std::string>{"fire", "ice", "<none>"}));
    EXPECT_TRUE(WindowTestScene::PackLoaded(UIHeadInfo::BuffAbName));

    UIHeadInfo* second = UIFloatManager::NewHeadInfo(nullptr, false);
    // The first panel was not returned to the pool, so the second must be another object.
    ASSERT_NE(second, first);
    second->LoadBuffs("ice");
    // No frame is stepped between the request and this check, so the icons must be in place when
    // LoadBuffs returns.
    EXPECT_EQ(shown(second), (std::vector<std::string>{"ice"}));  // in the same call
}

TEST_F(FloatManagerTest, PanelsMoveTheirNameToTheFightCanvasAndBackAndBubblesAreRecycled) {
    UIHeadInfo* panel = UIFloatManager::NewHeadInfo(nullptr, false);
    EXPECT_EQ(panel->transRoot->parent(), UIFloatManager::transCanvasHeadInfo.get());
    // Passing a panel that is already in use returns the same panel; the flag decides where its
    // name goes.
    EXPECT_EQ(UIFloatManager::NewHeadInfo(panel, false), panel);
    EXPECT_EQ(panel->transName->parent(), panel->transRoot.get());

    // The name leaves the panel for the fight canvas and its layer changes from 5 to 12 with it.
    UIFloatManager::NewHeadInfo(panel, true);
    EXPECT_EQ(panel->transName->parent(), UIFloatManager::transCanvasFight.get());
    EXPECT_EQ(panel->transName->sceneObject()->layer(), 12);
    UIFloatManager::NewHeadInfo(panel, true);  // already there: nothing changes
    EXPECT_EQ(panel->transName->parent(), UIFloatManager::transCanvasFight.get());

    // Pooling undoes the move as well. If the name stayed on the fight canvas, whoever gets the
    // panel next would receive it in two places.
    UIFloatManager::PoolHeadInfo(panel);
    EXPECT_EQ(panel->transName->parent(), panel->transRoot.get());
    EXPECT_EQ(panel->transName->sceneObject()->layer(), 5);
    EXPECT_EQ(panel->transRoot->anchoredPosition(), Vector2(99999, 99999));
    // The parked panel comes back out of the pool, returned to position 0,0.
    EXPECT_EQ(UIFloatManager::NewHeadInfo(nullptr, false), panel);
    EXPECT_EQ(panel->transRoot->anchoredPosition(), Vector2(0, 0));

    RectTransform* bubble = UIFloatManager::NewTalk();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->parent(), &manager->canvasTalk->sceneObject()->transform());
    EXPECT_TRUE(bubble->sceneObject()->activeSelf());
    UIFloatManager::PoolTalk(bubble);
    EXPECT_EQ(bubble->anchoredPosition(), Vector2(99999, 99999));
    // The same pointer shows that the parked bubble is handed out again instead of a new one being
    // made.
    EXPECT_EQ(UIFloatManager::NewTalk(), bubble);

    // The first flag belongs to the top canvas and the last to the fight canvas. The middle three
    // are all true here, so this call does not tell their order apart.
    UIFloatManager::SetCanvasEnable(false, true, true, true, false);
    EXPECT_FALSE(manager->canvasTop->enabled());
    EXPECT_FALSE(manager->canvasFight->enabled());
    EXPECT_TRUE(manager->canvasNum->enabled());
}

// What scripts reach of the floating layer through the binder's static table.
TEST_F(FloatManagerTest, ScriptsStartTextsAndRecycleBubblesThroughTheStaticTable) {
    KestroTest::BinderLuaState lua;
    // The variable bubble is a global on purpose: a later chunk returns it to the pool.
    lua.Run(R"(
        UIFloatManager.NewRedFightNum("12", Vector2.New(0, 100), 1, 1)
        UIFloatManager.NewTopTip("tip", 20)
        bubble = UIFloatManager.NewTalk()
    )");
    EXPECT_EQ(manager->liveTexts().size(), 2u);
    // Live texts are listed in the order they were started, so the fight number comes before the
    // tip.
    EXPECT_EQ(manager->liveTexts()[0]->label->text(), "12");
    EXPECT_EQ(lua.Eval("UIFloatManager.transCanvasFight"), "Fight (RectTransform)");
    lua.Run("UIFloatManager.PoolTalk(bubble)");
    EXPECT_EQ(lua.Eval("bubble.anchoredPosition.x"), "99999");

    // Settings such as this one can be written from a script, and the assignment changes the C++
    // static itself.
    lua.Run("UIFloatManager.maxPoolSize = 8");
    EXPECT_EQ(UIFloatManager::maxPoolSize, 8);
    const Ref<Font> font = Font::Named("Red");
    lua.Set("font", font.get());
    lua.Run("UIFloatManager.redFightFont = font");
    EXPECT_EQ(UIFloatManager::redFightFont, font);
    // The canvas transforms can be read but not replaced; assigning to one raises an error.
    for (const char* field : {"transCanvasTop", "transCanvasHeadInfo", "transCanvasFight"})
        EXPECT_NE(lua.ErrorOf(std::string("UIFloatManager.") + field + " = nil").find("read-only"),
                  std::string::npos)
            << field;
    // Panels belong to units, not to scripts.
    EXPECT_EQ(lua.Eval("UIFloatManager.NewHeadInfo"), "nil");
    EXPECT_EQ(lua.Eval("UIFloatManager.PoolHeadInfo"), "nil");
}

// Uses no fixture, because FloatManagerTest would create the manager whose absence is the subject
// here. The reset clears any static state left by other tests.
TEST(FloatManagerWithoutInstanceTest, GuardedCallsDoNothing) {
    UIFloatManager::ResetStatics();
    KestroTest::EngineHarness harness;
    UIFloatManager::PoolTalk(nullptr);
    UIFloatManager::PoolHeadInfo(nullptr);
    UIFloatManager::SetCanvasEnable(true, true, true, true, true);
    EXPECT_EQ(UIFloatManager::NewTalk(), nullptr);  // the host is not ready: no manager is made
}

}  // namespace
