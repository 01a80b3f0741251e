#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/WindowTestScene.h"
#include "widgets/RichText.h"
#include "widgets/UiTextTool.h"

using namespace KestroEngine;
using KestroTest::WindowTestScene;

namespace {

// A rich text of 400 x 100 at the screen's centre (canvas units are pixels here), font size 20: glyphs
// are 10 wide and lines 24 high.
struct RichTextTest : ::testing::Test {
    RichTextTest() {
        scene.WriteBuiltinWindow(
            "Panel",
            {.children = nlohmann::json::array(
                 {{{"name", "Rich"},
                   {"components", nlohmann::json::array(
                                      {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {400, 100}}}}},
                                       {{"type", "RichText"}, {"fields", {{"fontSize", 20}}}}})}}})});
        (void)UIManager::ShowAsync("Panel");
        rich = UIManager::Find("Panel")->transform()->Find("Rich")->sceneObject()->GetComponent<RichText>();
        rich->onHrefClick = RichText::HyperlinkAction([this](RectTransform*, std::string name, Vector4 box) {
            clicks.push_back({name, box});
        });
    }
    ~RichTextTest() override { RichText::onHrefClickGlobal = {}; }

    // Rebuilds the mesh now, then lets a frame place underlines and images.
    void Show(const std::string& text) {
        rich->setText(text);
        rich->ForceUpdateGeometry();
        scene.Step();
    }
    Vector2 ScreenOf(const Rect& box) const {
        return {640 + box.x + box.width / 2, 360 + box.y + box.height / 2};
    }
    int VisibleChildren() const {
        int n = 0;
        for (int i = 0; i < rich->transform()->childCount(); ++i)
            if (rich->transform()->GetChild(i)->localScale() != Vector3::zero()) ++n;
        return n;
    }

    struct Click {
        std::string name;
        Vector4 box;
    };
    WindowTestScene scene;
    RichText* rich = nullptr;
    std::vector<Click> clicks;
};

TEST_F(RichTextTest, ALinkShowsItsTextCoversItsVerticesAndReportsItsNameWhenClicked) {
    Show("ab<sup=item:7>cd</sup>");
    EXPECT_EQ(rich->text(), "abcd");
    EXPECT_EQ(rich->textOriginal(), "ab<sup=item:7>cd</sup>");
    ASSERT_EQ(rich->hrefInfos().size(), 1u);
    const RichText::HrefInfo& link = rich->hrefInfos()[0];
    EXPECT_EQ(link.startIndex, 8);
    EXPECT_EQ(link.endIndex, 15);
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_NEAR(link.boxes[0].x, -180.0f, 1e-3f);  // the third glyph of an upper-left aligned line
    EXPECT_NEAR(link.boxes[0].width, 20.0f, 1e-3f);
    ASSERT_EQ(link.underlines.size(), 1u);
    EXPECT_EQ(link.underlines[0]->rectTransform()->localScale(), Vector3(20, 1.5f, 0));

    scene.Click(ScreenOf(link.boxes[0]));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].name, "item:7");
    EXPECT_NEAR(clicks[0].box.x, link.boxes[0].x, 1e-3f);  // the rect is centred on the canvas centre
    EXPECT_NEAR(clicks[0].box.z, 20.0f, 1e-3f);

    // Elsewhere: the normal click; without an own handler the shared one takes links.
    std::vector<SceneObject*> normal;
    rich->onNormalClick = System::Action_SceneObject([&](SceneObject* o) { normal.push_back(o); });
    scene.Click({640 + 150, 360 - 40});
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0], rich->sceneObject());
    rich->onHrefClick = {};
    std::vector<std::string> global;
    RichText::onHrefClickGlobal =
        RichText::HyperlinkAction([&](RectTransform*, std::string name, Vector4) { global.push_back(name); });
    scene.Click(ScreenOf(link.boxes[0]));
    EXPECT_EQ(global, (std::vector<std::string>{"item:7"}));
    EXPECT_EQ(normal.size(), 1u);  // a link hit is never a normal click
}

TEST_F(RichTextTest, AWrappedLinkGetsABoxAndUnderlinePerLineAndSpareEntriesGoBackToThePool) {
    rich->rectTransform()->setSizeDelta({100, 100});  // ten glyphs a line
    Show("<sup=a>aaaa bbbb cccc dddd</sup> <sup=b>x</sup>");
    ASSERT_EQ(rich->hrefInfos().size(), 2u);
    const RichText::HrefInfo& wrapped = rich->hrefInfos()[0];
    EXPECT_EQ(wrapped.boxes.size(), 2u);
    EXPECT_EQ(wrapped.underlines.size(), wrapped.boxes.size());
    EXPECT_EQ(rich->hrefInfos()[1].underlines.size(), 1u);
    const Rect second = rich->hrefInfos()[1].boxes.at(0);
    EXPECT_EQ(VisibleChildren(), 3);

    // One link now: the second entry is spare, its underline pooled, and its old place is no link.
    Show("<sup=a>aaaa</sup>");
    ASSERT_EQ(rich->hrefInfos().size(), 2u);
    EXPECT_EQ(rich->hrefInfos()[1].endIndex, 0);
    EXPECT_TRUE(rich->hrefInfos()[1].underlines.empty());
    EXPECT_EQ(VisibleChildren(), 1);
    EXPECT_EQ(rich->pooledImages(), 2u);
    scene.Click(ScreenOf(second));
    EXPECT_TRUE(clicks.empty());

    // Links stay clickable without underlines.
    rich->showUnderline = false;
    Show("<sup=plain>zz</sup>");
    scene.Click(ScreenOf(rich->hrefInfos()[0].boxes.at(0)));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].name, "plain");
}

TEST_F(RichTextTest, TheSameTextTwiceDoesNothingAndAnEmptyOneClearsEverything) {
    Show("<sup=a>aa</sup>");
    rich->Text::setText("changed by other means");
    rich->setText("<sup=a>aa</sup>");
    EXPECT_EQ(rich->text(), "changed by other means");

    Show("");
    EXPECT_EQ(rich->textOriginal(), "");
    EXPECT_EQ(rich->hrefInfos()[0].endIndex, 0);
    EXPECT_EQ(VisibleChildren(), 0);
}

TEST_F(RichTextTest, AnInlineImageLiesOverTheTagsPlaceAndTheTagsQuadIsCleared) {
    const std::string text = "hi<quad name=icons#fire_ size=30 width=1/>";
    // Where the layout puts the tag's first character, from a plain text of the same settings.
    Text* plain = rich->sceneObject()->AddComponent<Text>();
    plain->setFontSize(20);
    plain->Text::setText(text);
    plain->ForceUpdateGeometry();
    const Vector3 corner =
        plain->canvasRenderer().mesh().vertices.at(11).position;  // character 2, bottom-left
    DestroyImmediate(plain);

    Show(text);
    EXPECT_EQ(rich->text(), text);
    ASSERT_EQ(rich->imageInfos().size(), 1u);
    const RichText::ImageInfo& info = rich->imageInfos()[0];
    EXPECT_EQ(info.endIndex, 11);
    EXPECT_EQ(info.spriteAtlas, "icons");
    EXPECT_EQ(info.spriteName, "fire_");
    EXPECT_FLOAT_EQ(info.pos.x, corner.x + 15.0f);
    EXPECT_FLOAT_EQ(info.pos.y, corner.y + 9.0f);
    for (int v = 8; v <= 11; ++v)
        EXPECT_EQ(rich->canvasRenderer().mesh().vertices.at(size_t(v)), UIVertex::simpleVert()) << v;
    ASSERT_TRUE(info.image);
    EXPECT_EQ(info.image->rectTransform()->localScale(), Vector3(30, 30, 0));
    EXPECT_EQ(info.image->rectTransform()->anchoredPosition(), info.pos);  // a centred pivot
    EXPECT_FALSE(info.image->raycastTarget());
    EXPECT_EQ(info.image->sceneObject()->name(), "img");
}

TEST_F(RichTextTest, ScriptsSetTheTextAndTheLinkHandler) {
    KestroTest::BinderLuaState lua;
    lua.Set("rich", rich);
    lua.Run(
        "clicked = nil rich.text = 'go <sup=shop>here</sup>' "
        "rich.onHrefClick = RichText.HyperlinkAction(function(rt, name, box) clicked = name .. ':' .. box.z "
        "end)");
    EXPECT_EQ(lua.Eval("rich.text"), "go here");
    EXPECT_EQ(lua.Eval("rich.textOriginal"), "go <sup=shop>here</sup>");
    rich->ForceUpdateGeometry();
    scene.Step();
    scene.Click(ScreenOf(rich->hrefInfos().at(0).boxes.at(0)));
    EXPECT_EQ(lua.Eval("clicked"), "shop:40");
    lua.Run("rich.text = nil");
    EXPECT_EQ(rich->textOriginal(), "");
    EXPECT_EQ(lua.Eval("rich.showUnderline"), "true");
}

TEST(UiTextToolTest, TagHelpers) {
    EXPECT_EQ(UiTextTool::FixRichText("<color=#fff>a<b>b"), "<color=#fff>a<b>b</color></b>");
    EXPECT_EQ(UiTextTool::FixRichText("a</b></b>"), "a</b></b>");
    EXPECT_EQ(UiTextTool::ConvertToVerticalWord("ab\nc"), "ac\nb \n");
    EXPECT_EQ(UiTextTool::ConvertToVerticalWord(""), "");
    EXPECT_EQ(UiTextTool::ColorText24("x", Color32(255, 0, 0, 255)), "<color=#FF0000>x</color>");
    EXPECT_EQ(UiTextTool::ColorText32("x", Color32(255, 0, 0, 255)), "<color=#FF0000FF>x</color>");
    EXPECT_EQ(UiTextTool::QualityText("x", 2), "<color=#0088ff>x</color>");
    EXPECT_EQ(UiTextTool::QualityText("x", 11), "<color=#quality_overflow>x</color>");
    EXPECT_EQ(UiTextTool::QualityText("x", -1), "<color=#quality_overflow>x</color>");
}

}  // namespace
