/*
 * Shows tagged strings in a rich text and checks both what it draws and what a click on it
 * reports. Each case runs the text through the fixture, which sets it, rebuilds the mesh and steps
 * a frame, then reads back the link and image entries, the mesh vertices and the child images.
 * Positions rest on four vertices per shown character, so character n owns vertices 4n to 4n+3.
 * Clicks go through the scene at screen points worked out from the link boxes, and the handlers
 * record them in the fixture. The last test covers the plain string helpers for tags and needs no
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Text.h"
#include "resources/AssetBundleNameCache.h"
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
    // The window is written before it is shown, and the rich text is looked up with no frame in
    // between. The own click handler is set here, so links reach the shared handler only in a test
    // that clears this one.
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
    // The shared handler is static and outlives the fixture. A test may have stored a lambda there
    // that refers to its own local variables, so it is emptied after each test.
    ~RichTextTest() override { RichText::onHrefClickGlobal = {}; }

    // Rebuilds the mesh now, then lets a frame place underlines and images.
    void Show(const std::string& text) {
        rich->setText(text);
        // Boxes and vertices come from the rebuilt mesh, so the rebuild has to follow the new text
        // and come before the frame that places the child images from it.
        rich->ForceUpdateGeometry();
        scene.Step();
    }
    // Turns the middle of a box into a screen point by adding the screen's centre, (640, 360).
    // This holds only while the rich text sits at the canvas centre with one pixel per unit: a box
    // at x -180 and 20 wide is clicked at x = 640 - 180 + 10 = 470.
    Vector2 ScreenOf(const Rect& box) const {
        return {640 + box.x + box.width / 2, 360 + box.y + box.height / 2};
    }
    // Counts the children in use. Pooled images stay children but are scaled to zero, so
    // childCount alone would be too high. The whole vector is compared because a shown image also
    // has a z scale of 0.
    int VisibleChildren() const {
        int n = 0;
        for (int i = 0; i < rich->transform()->childCount(); ++i)
            if (rich->transform()->GetChild(i)->localScale() != Vector3::zero()) ++n;
        return n;
    }

    // One call of the link handler. The box arrives as x, y, width and height, so its z is the
    // width.
    struct Click {
        std::string name;
        Vector4 box;
    };
    WindowTestScene scene;
    // Belongs to the window in the scene; the fixture only points at it.
    RichText* rich = nullptr;
    std::vector<Click> clicks;
};

TEST_F(RichTextTest, ALinkShowsItsTextCoversItsVerticesAndReportsItsNameWhenClicked) {
    Show("ab<sup=item:7>cd</sup>");
    EXPECT_EQ(rich->text(), "abcd");
    EXPECT_EQ(rich->textOriginal(), "ab<sup=item:7>cd</sup>");
    ASSERT_EQ(rich->hrefInfos().size(), 1u);
    const RichText::HrefInfo& link = rich->hrefInfos()[0];
    // Two characters stand before the link, so it starts at vertex 2 * 4 = 8 and ends at 4 * 4 - 1
    // = 15. The end is inclusive, and the tags themselves count for nothing.
    EXPECT_EQ(link.startIndex, 8);
    EXPECT_EQ(link.endIndex, 15);
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_NEAR(link.boxes[0].x, -180.0f, 1e-3f);  // the third glyph of an upper-left aligned line
    EXPECT_NEAR(link.boxes[0].width, 20.0f, 1e-3f);
    ASSERT_EQ(link.underlines.size(), 1u);
    // The underline is stretched by its scale: as wide as the box, two glyphs of 10, and 1.5 high.
    EXPECT_EQ(link.underlines[0]->rectTransform()->localScale(), Vector3(20, 1.5f, 0));

    scene.Click(ScreenOf(link.boxes[0]));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].name, "item:7");
    EXPECT_NEAR(clicks[0].box.x, link.boxes[0].x, 1e-3f);  // the rect is centred on the canvas centre
    EXPECT_NEAR(clicks[0].box.z, 20.0f, 1e-3f);

    // Elsewhere: the normal click; without an own handler the shared one takes links.
    std::vector<SceneObject*> normal;
    rich->onNormalClick = System::Action_SceneObject([&](SceneObject* o) { normal.push_back(o); });
    // This point is (150, -40) from the centre. That is inside the 400 x 100 rectangle, whose
    // edges lie at 200 and 50, but right of and below the link.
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

// The first link is 19 characters long and fills two lines of ten, so the x falls on a third line.
// That makes two boxes and one box, and three underlines in all.
TEST_F(RichTextTest, AWrappedLinkGetsABoxAndUnderlinePerLineAndSpareEntriesGoBackToThePool) {
    rich->rectTransform()->setSizeDelta({100, 100});  // ten glyphs a line
    Show("<sup=a>aaaa bbbb cccc dddd</sup> <sup=b>x</sup>");
    ASSERT_EQ(rich->hrefInfos().size(), 2u);
    const RichText::HrefInfo& wrapped = rich->hrefInfos()[0];
    EXPECT_EQ(wrapped.boxes.size(), 2u);
    EXPECT_EQ(wrapped.underlines.size(), wrapped.boxes.size());
    EXPECT_EQ(rich->hrefInfos()[1].underlines.size(), 1u);
    // A copy, so that the old place is still known after the next Show has changed the entries.
    const Rect second = rich->hrefInfos()[1].boxes.at(0);
    EXPECT_EQ(VisibleChildren(), 3);

    // One link now: the second entry is spare, its underline pooled, and its old place is no link.
    Show("<sup=a>aaaa</sup>");
    // Entries are reused and the list does not shrink. A spare entry is marked by an endIndex of
    // 0, so code that walks the list must check for that instead of trusting its size.
    ASSERT_EQ(rich->hrefInfos().size(), 2u);
    EXPECT_EQ(rich->hrefInfos()[1].endIndex, 0);
    EXPECT_TRUE(rich->hrefInfos()[1].underlines.empty());
    EXPECT_EQ(VisibleChildren(), 1);
    // Three underlines were made for the first text and one is still in use, which leaves two in
    // the pool.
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

// The comparison is with the original string, tags included, and not with the text on show.
TEST_F(RichTextTest, TheSameTextTwiceDoesNothingAndAnEmptyOneClearsEverything) {
    Show("<sup=a>aa</sup>");
    // The base class setter changes the shown text but leaves the stored original alone. The next
    // call then finds its string equal to that original and returns without touching the text,
    // which is why the foreign text stays.
    rich->Text::setText("changed by other means");
    rich->setText("<sup=a>aa</sup>");
    EXPECT_EQ(rich->text(), "changed by other means");

    Show("");
    EXPECT_EQ(rich->textOriginal(), "");
    // The empty text leaves the entry in the list and only marks it as spare.
    EXPECT_EQ(rich->hrefInfos()[0].endIndex, 0);
    EXPECT_EQ(VisibleChildren(), 0);
}

// The tag stays in the text, and its first character is the one whose place the image takes.
TEST_F(RichTextTest, AnInlineImageLiesOverTheTagsPlaceAndTheTagsQuadIsCleared) {
    const std::string text = "hi<quad name=icons#fire_ size=30 width=1/>";
    // Where the layout puts the tag's first character, from a plain text of the same settings.
    Text* plain = rich->sceneObject()->AddComponent<Text>();
    plain->setFontSize(20);
    plain->Text::setText(text);
    plain->ForceUpdateGeometry();
    // Vertices run round the quad from the top left, so the fourth one, 2 * 4 + 3 = 11, is the
    // bottom-left corner. The position is copied out because the plain text is destroyed next.
    const Vector3 corner =
        plain->canvasRenderer().mesh().vertices.at(11).position;  // character 2, bottom-left
    // Both texts sit on the same object, so the helper has to be gone before the rich text
    // rebuilds its own mesh.
    DestroyImmediate(plain);

    Show(text);
    EXPECT_EQ(rich->text(), text);
    ASSERT_EQ(rich->imageInfos().size(), 1u);
    const RichText::ImageInfo& info = rich->imageInfos()[0];
    EXPECT_EQ(info.endIndex, 11);
    EXPECT_EQ(info.spriteAtlas, "icons");
    EXPECT_EQ(info.spriteName, "fire_");
    // Half the image's width of 30 to the right of the corner, since the position is that of the
    // image's centre.
    EXPECT_FLOAT_EQ(info.pos.x, corner.x + 15.0f);
    EXPECT_FLOAT_EQ(info.pos.y, corner.y + 9.0f);
    // All four vertices of the tag's character are reset to the default vertex, so no glyph shows
    // under the image.
    for (int v = 8; v <= 11; ++v)
        EXPECT_EQ(rich->canvasRenderer().mesh().vertices.at(size_t(v)), UIVertex::simpleVert()) << v;
    ASSERT_TRUE(info.image);
    // The width is size times the tag's width factor, 30 * 1, and the height is the size itself.
    EXPECT_EQ(info.image->rectTransform()->localScale(), Vector3(30, 30, 0));
    EXPECT_EQ(info.image->rectTransform()->anchoredPosition(), info.pos);  // a centred pivot
    // The image must not take clicks meant for the text beneath it.
    EXPECT_FALSE(info.image->raycastTarget());
    EXPECT_EQ(info.image->sceneObject()->name(), "img");
}

// Texts come from scripts and the server: an empty link, wherever it stands, covers no vertex and is
// skipped, and an unclosed one is no link at all; the links around them still work.
TEST_F(RichTextTest, EmptyAndUnclosedLinksAreNoLinks) {
    struct Case {
        const char* text;
        const char* shown;
        std::vector<std::string> links;  // the names of the entries in use, in order
        int skipped;                     // the index of the empty link's entry, or -1
        int clickable;                   // the index of the entry of link "y", or -1
    };
    const Case cases[] = {
        {"ab<sup=x></sup>", "ab", {"x"}, 0, -1},
        {"<sup=x></sup>ab", "ab", {"x"}, 0, -1},
        {"a<sup=x></sup><sup=y>b</sup>", "ab", {"x", "y"}, 0, 1},
        {"<sup=y>ab</sup><sup=x></sup>", "ab", {"y", "x"}, 1, 0},
        {"x<sup=a>ab", "x<sup=a>ab", {}, -1, -1},
        {"<sup=y>ab</sup> <sup=a>cd", "ab <sup=a>cd", {"y"}, -1, 0},
        {"ab<sup=a", "ab<sup=a", {}, -1, -1},
    };
    // All cases share one rich text, so each starts with the entries and pooled images that the
    // one before left behind. That is why old clicks are cleared first and why spare entries can
    // turn up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clicks.clear();
        Show(c.text);
        EXPECT_EQ(rich->text(), c.shown);
        std::vector<std::string> names;
        // An empty link still counts as an entry in use. At the very start of the text it begins
        // at vertex 0 and ends at -1, which is not the 0 of a spare entry.
        for (const RichText::HrefInfo& info : rich->hrefInfos())
            if (info.endIndex != 0) names.push_back(info.name);
        EXPECT_EQ(names, c.links);
        int shownBoxes = 0;
        for (size_t i = 0; i < rich->hrefInfos().size(); ++i) {
            const RichText::HrefInfo& info = rich->hrefInfos()[i];
            if (static_cast<int>(i) == c.skipped) {
                // With no character inside, the inclusive end falls one short of the start: after
                // "ab" the link starts at 8 and ends at 7.
                EXPECT_LT(info.endIndex, info.startIndex);
                EXPECT_FALSE(info.CheckValid(rich->currentVertCount()));
                EXPECT_TRUE(info.underlines.empty());  // a reused entry keeps its old boxes, unused
            } else if (info.CheckValid(rich->currentVertCount())) {
                shownBoxes += static_cast<int>(info.boxes.size());
            }
        }
        // One underline belongs to each box of a valid link, so any extra visible child would be
        // an underline left over from an earlier case.
        EXPECT_EQ(VisibleChildren(), shownBoxes);
        if (c.clickable >= 0) {
            const RichText::HrefInfo& y = rich->hrefInfos()[static_cast<size_t>(c.clickable)];
            ASSERT_EQ(y.boxes.size(), 1u);
            scene.Click(ScreenOf(y.boxes[0]));
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].name, "y");
        }
    }
}

// Wide glyphs are one character each: a link in Chinese text covers the vertices of its characters.
TEST_F(RichTextTest, ALinkInChineseTextCoversItsCharacters) {
    Show("你好<sup=npc:3>商人</sup>再见");
    EXPECT_EQ(rich->text(), "你好商人再见");
    ASSERT_EQ(rich->hrefInfos().size(), 1u);
    const RichText::HrefInfo& link = rich->hrefInfos()[0];
    // Two characters come first, so the start is 8 as it would be for Latin letters. Counting the
    // three UTF-8 bytes of each character instead would give 24.
    EXPECT_EQ(link.startIndex, 8);
    EXPECT_EQ(link.endIndex, 15);
    EXPECT_EQ(rich->currentVertCount(), 24);
    ASSERT_EQ(link.boxes.size(), 1u);
    // The box spans the third and fourth glyphs of the mesh exactly.
    const auto& vertices = rich->canvasRenderer().mesh().vertices;
    EXPECT_FLOAT_EQ(link.boxes[0].x, vertices.at(8).position.x);
    // Vertex 13 is the top-right corner of the fourth glyph, whose quad is 12 to 15.
    EXPECT_FLOAT_EQ(link.boxes[0].xMax(), vertices.at(13).position.x);
    EXPECT_GT(link.boxes[0].width, 0);
    scene.Click(ScreenOf(link.boxes[0]));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].name, "npc:3");
}

TEST_F(RichTextTest, AnImageNameIsAnAtlasAndASpriteSplitAtTheFirstHash) {
    struct Case {
        const char* name;
        const char* atlas;
        const char* sprite;
    };
    // Only the first two parts between hashes are used: in "icons#fire#2" the "2" is dropped, and
    // a name without a hash leaves the sprite empty.
    const Case cases[] = {
        {"icons#fire", "icons", "fire"}, {"icons#fire#2", "icons", "fire"}, {"icons", "icons", ""}};
    for (const Case& c : cases) {
        Show(std::string("<quad name=") + c.name + " size=30 width=1/>");
        ASSERT_EQ(rich->imageInfos().size(), 1u) << c.name;
        EXPECT_EQ(rich->imageInfos()[0].spriteAtlas, c.atlas) << c.name;
        EXPECT_EQ(rich->imageInfos()[0].spriteName, c.sprite) << c.name;
    }
}

// The image of a tag shows the sprite of the atlas pack it names, loaded as a pack the way the game ships it.
TEST_F(RichTextTest, AnInlineImageShowsItsSpriteFromTheAtlasPack) {
    const std::vector<uint8_t> png = Texture2D::Create(16, 16)->EncodeToPNG();
    // One 16 x 16 texture is cut into two sprites of 16 x 8, one above the other, so the rect
    // tells which half an image got.
    scene.WritePack(AssetBundleNameCache::GetUiAtlas("icons"),
                    {{"assets/ui/atlas/icons/atlas.png", "Texture2D", std::string(png.begin(), png.end())},
                     {"assets/ui/atlas/icons/fire.asset", "Sprite",
                      nlohmann::json{{"texture", "atlas"}, {"rect", {0, 0, 16, 8}}}.dump()},
                     {"assets/ui/atlas/icons/ice.asset", "Sprite",
                      nlohmann::json{{"texture", "atlas"}, {"rect", {0, 8, 16, 8}}}.dump()}});
    Show("hot <quad name=icons#fire size=30 width=1/> cold <quad name=icons#ice size=20 width=2/>");
    ASSERT_EQ(rich->imageInfos().size(), 2u);
    const Image* fire = rich->imageInfos()[0].image.get();
    const Image* ice = rich->imageInfos()[1].image.get();
    ASSERT_TRUE(fire && ice);
    // The pack loads over later frames. The images exist after Show but may have no sprite yet, so
    // the test waits for both.
    ASSERT_TRUE(scene.StepUntil([&] { return fire->sprite() && ice->sprite(); }));
    EXPECT_EQ(fire->sprite()->name(), "fire");
    EXPECT_EQ(ice->sprite()->name(), "ice");
    EXPECT_EQ(fire->sprite()->rect(), Rect(0, 0, 16, 8));
    // Size 20 and width 2 give 40 x 20.
    EXPECT_EQ(ice->rectTransform()->localScale(), Vector3(40, 20, 0));
    EXPECT_TRUE(WindowTestScene::PackLoaded(AssetBundleNameCache::GetUiAtlas("icons")));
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
    // The script sets the text without going through Show, so the rebuild and the frame are done
    // by hand before the boxes are read.
    rich->ForceUpdateGeometry();
    scene.Step();
    scene.Click(ScreenOf(rich->hrefInfos().at(0).boxes.at(0)));
    // The box is four glyphs of 10 wide.
    EXPECT_EQ(lua.Eval("clicked"), "shop:40");
    // A nil from a script counts as the empty text.
    lua.Run("rich.text = nil");
    EXPECT_EQ(rich->textOriginal(), "");
    EXPECT_EQ(lua.Eval("rich.showUnderline"), "true");
}

TEST(UiTextToolTest, TagHelpers) {
    // Missing closing tags are added at the end in the order the tags were opened, not nested. A
    // closing tag without an opening one stays as it is.
    EXPECT_EQ(UiTextTool::FixRichText("<color=#fff>a<b>b"), "<color=#fff>a<b>b</color></b>");
    EXPECT_EQ(UiTextTool::FixRichText("a</b></b>"), "a</b></b>");
    // Lines become columns: the first row takes the first character of each line. The shorter line
    // is filled up with a space, and each row ends in a line break.
    EXPECT_EQ(UiTextTool::ConvertToVerticalWord("ab\nc"), "ac\nb \n");
    EXPECT_EQ(UiTextTool::ConvertToVerticalWord(""), "");
    EXPECT_EQ(UiTextTool::ColorText24("x", Color32(255, 0, 0, 255)), "<color=#FF0000>x</color>");
    EXPECT_EQ(UiTextTool::ColorText32("x", Color32(255, 0, 0, 255)), "<color=#FF0000FF>x</color>");
    EXPECT_EQ(UiTextTool::QualityText("x", 2), "<color=#0088ff>x</color>");
    // An index outside the known qualities, on either side, gives a fixed marker in place of a
    // colour.
    EXPECT_EQ(UiTextTool::QualityText("x", 11), "<color=#quality_overflow>x</color>");
    EXPECT_EQ(UiTextTool::QualityText("x", -1), "<color=#quality_overflow>x</color>");
}

}  // namespace
