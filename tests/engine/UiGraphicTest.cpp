#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/support/UiScene.h"

using namespace KestroEngine;

namespace {

TextGenerationSettings Settings(Vector2 extents, int size = 20) {
    TextGenerationSettings s;
    s.fontSize = size;
    s.generationExtents = extents;
    s.pivot = {0, 1};  // origin at the top-left corner
    return s;
}

TEST(TextLayout, FourVerticesPerCharacterFromTheMetric) {
    TextGenerator gen;
    gen.Populate("ab cd", Settings({1000, 100}));
    ASSERT_EQ(gen.vertexCount(), 20);
    // 'a' spans half the size and the glyph box of the first line: top-left, top-right, bottom-right,
    // bottom-left.
    const auto& v = gen.verts();
    EXPECT_TRUE(ApproxEqual(v[0].position, Vector3{0, -2, 0}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(v[1].position, Vector3{10, -2, 0}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(v[2].position, Vector3{10, -22, 0}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(v[3].position, Vector3{0, -22, 0}, 1e-4f));
    // The space is an empty quad at the pen.
    EXPECT_EQ(v[8].position, v[10].position);
    EXPECT_NEAR(v[12].position.x, 30, 1e-4f);
    // Wide characters advance the whole size.
    EXPECT_NEAR(gen.GetPreferredWidth("\xe4\xb8\xad\xe6\x96\x87" "a", Settings({0, 0})), 50, 1e-4f);
    EXPECT_NEAR(gen.GetPreferredHeight("a\nb", Settings({100, 0})), 48, 1e-4f);
}

TEST(TextLayout, WrapsAtSpacesAndTruncatesLinesThatDoNotFit) {
    TextGenerator gen;
    // Ten units per character: "aaaa " fits 60 units, "bbbb" goes to the next line.
    gen.Populate("aaaa bbbb cc", Settings({60, 50}));
    ASSERT_GE(gen.lineCount(), 2);
    EXPECT_EQ(gen.lines()[1].startCharIdx, 5);
    // Two lines of 24 fit 50 units; the third (cc) is cut with its characters.
    EXPECT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.vertexCount(), 4 * 10);
    TextGenerationSettings overflow = Settings({60, 50});
    overflow.verticalOverflow = VerticalWrapMode::Overflow;
    gen.Populate("aaaa bbbb cc", overflow);
    EXPECT_EQ(gen.vertexCount(), 4 * 12);
    // A word longer than the line breaks inside it.
    gen.Populate("abcdefghij", overflow);
    EXPECT_EQ(gen.lineCount(), 2);
    EXPECT_EQ(gen.lines()[1].startCharIdx, 6);
}

TEST(TextLayout, RichTextTagsKeepTheirVerticesAsEmptyQuads) {
    TextGenerator gen;
    const std::string colour = "<color=#ff0000>", close = "</color>",
                      quadTag = "<quad name=x size=30 width=1/>";
    gen.Populate("a" + colour + "b" + close + quadTag, Settings({1000, 100}));
    const int chars = static_cast<int>(1 + colour.size() + 1 + close.size() + quadTag.size());
    ASSERT_EQ(gen.vertexCount(), 4 * chars);
    const auto& v = gen.verts();
    EXPECT_EQ(v[4].position, v[6].position);  // '<' of the colour tag
    const int b = static_cast<int>(1 + colour.size()) * 4;
    EXPECT_EQ(v[b].color, Color32(255, 0, 0));
    EXPECT_NEAR(v[b + 1].position.x, 20, 1e-4f);  // 'b' follows 'a' directly
    const int quad = static_cast<int>(1 + colour.size() + 1 + close.size()) * 4;
    EXPECT_NEAR(v[quad + 1].position.x - v[quad].position.x, 30, 1e-4f);  // the reserved place
    EXPECT_NEAR(v[quad].position.y - v[quad + 3].position.y, 30, 1e-4f);
    TextGenerationSettings plain = Settings({1000, 100});
    plain.richText = false;
    EXPECT_NEAR(gen.GetPreferredWidth("<b>x</b>", plain), 80, 1e-4f);
    EXPECT_NEAR(gen.GetPreferredWidth("<b>x</b>", Settings({0, 0})), 10, 1e-4f);
}

TEST(TextLayout, BestFitShrinksToTheRectangle) {
    TextGenerator gen;
    TextGenerationSettings s = Settings({100, 30});
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 5;
    s.resizeTextMaxSize = 40;
    gen.Populate("abcdefghij", s);
    // Ten narrow characters fit 100 units at size 20 on one line 24 high.
    EXPECT_EQ(gen.fontSizeUsedForBestFit(), 20);
    EXPECT_EQ(gen.lineCount(), 1);
}

TEST(TextComponent, MeshModifiersDuplicateTheQuads) {
    KestroTest::UiScene ui;
    auto o = ui.Add("label", nullptr, {0, 0}, {300, 50});
    auto* text = o->AddComponent<Text>();
    text->setText("hi!");
    ui.harness().Step();
    EXPECT_EQ(text->canvasRenderer().vertexCount(), 12);
    EXPECT_EQ(text->canvasRenderer().mesh().indices.size(), 18u);
    auto* shadow = o->AddComponent<Shadow>();
    ui.harness().Step();
    ASSERT_EQ(text->canvasRenderer().vertexCount(), 24);
    const auto& v = text->canvasRenderer().mesh().vertices;
    // The shadow copy comes first, moved by (1, -1) and tinted; the original follows unchanged.
    EXPECT_TRUE(ApproxEqual(v[0].position, v[12].position + Vector3{1, -1, 0}, 1e-4f));
    EXPECT_EQ(v[0].color.a, 128);
    shadow->setEnabled(false);
    o->AddComponent<Outline>();
    ui.harness().Step();
    EXPECT_EQ(text->canvasRenderer().vertexCount(), 60);
    EXPECT_EQ(text->canvasRenderer().mesh().indices.size(), 90u);
    const int rebuilds = text->canvasRenderer().meshVersion();
    ui.harness().Step(3);
    EXPECT_EQ(text->canvasRenderer().meshVersion(), rebuilds);  // nothing changed, nothing rebuilt
}

TEST(ImageMeshes, SimpleSlicedFilledAndNativeSize) {
    KestroTest::UiScene ui;
    auto o = ui.Add("img", nullptr, {0, 0}, {100, 100});
    auto* image = o->AddComponent<Image>();
    auto sprite = MakeRef<Sprite>(Ref<Texture2D>(), "atlas", Rect{0, 0, 64, 32}, Vector2{0.5f, 0.5f},
                                  Vector4{8, 8, 8, 8}, 100.0f);
    image->setSprite(sprite);
    image->ForceUpdateGeometry();
    EXPECT_EQ(image->canvasRenderer().vertexCount(), 4);
    image->setType(Image::Type::Sliced);
    image->ForceUpdateGeometry();
    EXPECT_EQ(image->canvasRenderer().vertexCount(), 36);
    image->setFillCenter(false);
    image->ForceUpdateGeometry();
    EXPECT_EQ(image->canvasRenderer().vertexCount(), 32);

    image->setType(Image::Type::Filled);
    image->setFillMethod(Image::FillMethod::Horizontal);
    image->setFillAmount(0.25f);
    image->ForceUpdateGeometry();
    const auto& v = image->canvasRenderer().mesh().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[2].position.x - v[0].position.x, 25, 1e-4f);
    EXPECT_NEAR(v[2].uv0.x, 0.25f, 1e-4f);

    // A quarter of a radial fill from the bottom, clockwise, covers the lower-left quarter.
    image->setFillMethod(Image::FillMethod::Radial360);
    image->setFillOrigin(0);
    image->ForceUpdateGeometry();
    const auto& r = image->canvasRenderer().mesh().vertices;
    ASSERT_EQ(r.size(), 4u);  // centre, bottom middle, bottom-left corner, left middle
    EXPECT_TRUE(ApproxEqual(r[1].position, Vector3{0, -50, 0}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(r[2].position, Vector3{-50, -50, 0}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(r[3].position, Vector3{-50, 0, 0}, 1e-3f));
    image->setFillAmount(0);
    image->ForceUpdateGeometry();
    EXPECT_EQ(image->canvasRenderer().vertexCount(), 0);

    image->SetNativeSize();
    EXPECT_TRUE(ApproxEqual(static_cast<RectTransform&>(o->transform()).sizeDelta(), {64, 32}, 1e-4f));
    EXPECT_NEAR(image->preferredWidth(), 64, 1e-4f);
    image->setType(Image::Type::Sliced);
    EXPECT_NEAR(image->preferredWidth(), 16, 1e-4f);  // a sliced image needs only its borders
}

}  // namespace
