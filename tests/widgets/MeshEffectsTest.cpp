#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "tests/widgets/GraphicsFixture.h"
#include "widgets/AlignmentTopFirstVertex.h"
#include "widgets/ColorScale.h"
#include "widgets/GradientEx.h"
#include "widgets/Mirror.h"
#include "widgets/UICurveText.h"

using namespace KestroEngine;
using GraphicsTest::GraphicsFixture;

namespace {

// A mesh of the given vertex positions, all of one colour.
VertexHelper Points(const std::vector<Vector2>& points, Color32 color = {255, 255, 255, 255}) {
    VertexHelper vh;
    for (const Vector2& p : points) vh.AddVert({p.x, p.y, 0}, color, {});
    return vh;
}

struct MeshEffectsTest : GraphicsFixture {
    template <class Effect>
    Effect& AddEffect(const char* name = "graphic") {
        return *Add<Image>(name).sceneObject()->template AddComponent<Effect>();
    }
};

TEST_F(MeshEffectsTest, MirrorFlipsAboutTheMiddleOfTheXExtentAndSleepsWhileDisabled) {
    auto& mirror = AddEffect<Mirror>();
    VertexHelper vh = Points({{-10, 1}, {30, 2}, {0, 3}});
    mirror.ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0].position, Vector3(30, 1, 0));
    EXPECT_EQ(vh.vertices()[1].position, Vector3(-10, 2, 0));
    EXPECT_EQ(vh.vertices()[2].position, Vector3(20, 3, 0));
    mirror.setEnabled(false);
    mirror.ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0].position.x, 30);
    // On the graphic's own rebuild: the image's bottom-left corner goes right.
    mirror.setEnabled(true);
    EXPECT_FLOAT_EQ(GraphicsFixture::MeshOf(*mirror.graphic()).vertices[0].position.x, 50);
}

TEST_F(MeshEffectsTest, ColorScaleScalesRedGreenBlueInWholeNumbersAndKeepsAlpha) {
    auto& effect = AddEffect<ColorScale>();
    const struct {
        float scale;
        Color32 in, out;
    } cases[] = {{1.5f, {200, 100, 0, 77}, {255, 150, 0, 77}},
                 {0, {200, 100, 50, 77}, {0, 0, 0, 77}},
                 {0.5f, {201, 3, 255, 10}, {100, 1, 127, 10}},
                 {-2, {10, 10, 10, 10}, {0, 0, 0, 10}}};
    for (const auto& c : cases) {
        effect.scale = c.scale;
        VertexHelper vh = Points({{0, 0}}, c.in);
        effect.ModifyMesh(vh);
        EXPECT_EQ(vh.vertices()[0].color, c.out) << c.scale;
    }
}

TEST_F(MeshEffectsTest, GradientRunsFromTopOrLeftToBottomOrRightTimesTheOwnColour) {
    auto& gradient = AddEffect<GradientEx>();
    const Color32 own{200, 100, 50, 128};
    VertexHelper vertical = Points({{-5, -50}, {-5, 50}, {5, 50}, {5, -50}, {0, 0}}, own);
    gradient.ModifyMesh(vertical);
    EXPECT_EQ(vertical.vertices()[1].color, own);                        // top: times white
    EXPECT_EQ(vertical.vertices()[0].color, Color32(0, 0, 0, 128));      // bottom: black, own alpha
    EXPECT_EQ(vertical.vertices()[4].color, Color32(100, 50, 25, 128));  // half way

    gradient.horizontal = true;
    gradient.colorTo = {1, 0, 0, 0.5f};
    VertexHelper across = Points({{-50, 0}, {50, 0}}, {255, 255, 255, 200});
    gradient.ModifyMesh(across);
    EXPECT_EQ(across.vertices()[0].color, Color32(255, 255, 255, 200));
    EXPECT_EQ(across.vertices()[1].color, Color32(255, 0, 0, 100));

    // No extent along the gradient: every vertex takes the "from" colour rather than a division by zero.
    VertexHelper flat = Points({{3, 0}, {3, 9}}, own);
    gradient.ModifyMesh(flat);
    EXPECT_EQ(flat.vertices()[0].color, own);
    EXPECT_EQ(flat.vertices()[1].color, own);
}

TEST_F(MeshEffectsTest, AlignmentPutsTheTargetAboveTheFirstGlyphWithHeight) {
    auto& align = AddEffect<AlignmentTopFirstVertex>();
    auto& target = Add<Image>("target", {10, 10}, {33, -7});
    VertexHelper empty;
    align.ModifyMesh(empty);  // no target yet: nothing happens
    EXPECT_EQ(target.rectTransform()->anchoredPosition(), Vector2(33, -7));
    align.target = Ref(target.rectTransform());
    // A space (no height), then a glyph 12 high: top-left, top-right, bottom-right, bottom-left each.
    VertexHelper text = Points({{0, 0}, {4, 0}, {4, 0}, {0, 0}, {4, 12}, {9, 12}, {9, 0}, {4, 0}});
    align.ModifyMesh(text);
    EXPECT_EQ(target.rectTransform()->anchoredPosition(), Vector2(33, 14));
    align.ModifyMesh(empty);
    EXPECT_EQ(target.rectTransform()->anchoredPosition(), Vector2(33, 0));
    VertexHelper onlySpaces = Points({{0, 5}, {4, 5}, {4, 5}, {0, 5}});
    align.ModifyMesh(onlySpaces);
    EXPECT_EQ(target.rectTransform()->anchoredPosition().y, 0);

    // On a real text, through the text's own rebuild.
    auto& label = Add<Text>("label", {200, 50});
    label.setText("  Hi");
    auto* onText = label.sceneObject()->AddComponent<AlignmentTopFirstVertex>();
    onText->target = Ref(target.rectTransform());
    label.ForceUpdateGeometry();
    const auto& glyphs = label.canvasRenderer().mesh().vertices;
    ASSERT_EQ(glyphs.size(), 16u);
    const float top = glyphs[9].position.y;  // the top-right corner of "H", the third character
    EXPECT_GT(top, glyphs[1].position.y);    // the spaces before it have no height
    EXPECT_EQ(target.rectTransform()->anchoredPosition(), Vector2(33, top + onText->offsetY));
}

TEST_F(MeshEffectsTest, CurveTextWavesEachVertexAndRebuildsOnlyAfterMovingBySmooth) {
    auto& wave = AddEffect<UICurveText>();
    // Progress 0, the default straight curve: phases 0, 1/4, 1/2, 3/4 lift by -10, -5, 0, 5.
    VertexHelper quad = Points({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    wave.ModifyMesh(quad);
    const float lifted[] = {-10, -5, 0, 5};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(quad.vertices()[size_t(i)].position.y, lifted[i], 1e-4) << i;
    VertexHelper none;
    wave.ModifyMesh(none);
    EXPECT_EQ(none.currentVertCount(), 0);

    scene.Step();  // the engine's first frame has no time
    wave.cycle = 0;
    wave.smooth = 0.1f;
    wave.timeElapse = 0;
    scene.Step();
    EXPECT_EQ(wave.cycle, 1);
    const float dt = Time::unscaledDeltaTime();
    ASSERT_GT(dt, 0);
    ASSERT_LT(dt, 0.1f);
    EXPECT_NEAR(wave.progress, dt, 1e-5);
    EXPECT_EQ(wave.preProgress, 0);  // moved less than smooth: no rebuild
    wave.timeElapse = 0.25f - dt;
    scene.Step();
    EXPECT_NEAR(wave.preProgress, 0.25f, 1e-5);

    // Reversed, the wave runs the other way; ping-pong turns back at the end of a cycle.
    wave.reverse = true;
    wave.timeElapse = 0.25f - dt;
    scene.Step();
    EXPECT_NEAR(wave.progress, 0.75f, 1e-5);
    wave.reverse = false;
    wave.pingPong = true;
    wave.timeElapse = 1.25f - dt;
    scene.Step();
    EXPECT_NEAR(wave.progress, 0.75f, 1e-5);
}

}  // namespace
