/*
 * Checks which screen points reach a widget when its hit area is not its plain rectangle: a mask
 * with a hole, a polygon shape, and the collider behind that polygon. The fixture stacks objects
 * in a full-screen window, and hits are read back as object names, topmost first. Clicks then show
 * who receives the event, through counters in C++ or a Lua table. Hole and triangle coordinates
 * are relative to the screen centre, so tests add (640, 360) to get screen points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/BinderLuaState.h"
#include "tests/widgets/GraphicsFixture.h"
#include "widgets/MaskHollow.h"
#include "widgets/UIPolygon.h"

using namespace KestroEngine;
using GraphicsTest::GraphicsFixture;

namespace {

struct HitShapesTest : GraphicsFixture {
    // A button of 400 x 400 at the centre under a full-screen mask with the hole (100, 50, 200, 100).
    MaskHollow& AddMaskOverButton() {
        // Created before the mask, so the mask lies on top and the button is reached through the
        // hole.
        auto& image = Add<Image>("Button", {400, 400});
        image.sceneObject()->AddComponent<Button>()->onClick().AddListener([this] { ++buttonClicks; });
        // The size given here does not last: the mask takes the size of the view, 1280 x 720.
        auto& mask = Add<MaskHollow>("Mask", {10, 10});
        mask.setHollowRect({100, 50, 200, 100});
        return mask;
    }
    int buttonClicks = 0;
};

TEST_F(HitShapesTest, MaskHollowCoversTheViewAroundItsHole) {
    auto& mask = AddMaskOverButton();
    EXPECT_EQ(mask.rectTransform()->rect().size(), Vector2(1280, 720));
    const UIMesh& mesh = MeshOf(mask);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.indices.size(), 24u);
    // The hole runs from (100, 50) to (300, 150). The outer edge lies one unit beyond the half
    // view, 640 + 1 and 360 + 1. Vertices 9 and 11 combine a hole x with an outer y.
    const struct {
        int index;
        float x, y;
    } corners[] = {{0, 100, 50},  {2, 300, 150}, {4, -641, -361},
                   {6, 641, 361}, {9, 100, 361}, {11, 300, -361}};
    for (const auto& c : corners) {
        EXPECT_FLOAT_EQ(mesh.vertices[size_t(c.index)].position.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(mesh.vertices[size_t(c.index)].position.y, c.y) << c.index;
    }
    EXPECT_EQ(std::vector<int>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<int>{4, 5, 9, 9, 8, 4}));

    mask.gradient = true;
    const UIMesh& filled = MeshOf(mask);
    ASSERT_EQ(filled.vertices.size(), 13u);
    // The gradient adds one transparent vertex at the hole's centre, (100 + 200 / 2, 50 + 100 /
    // 2), and 12 indices, which is four triangles filling the hole.
    EXPECT_EQ(filled.indices.size(), 36u);
    EXPECT_EQ(filled.vertices[12].position, Vector3(200, 100, 0));
    EXPECT_EQ(filled.vertices[12].color.a, 0);
    EXPECT_EQ(filled.vertices[0].color.a, 255);

    // Only a different hole rebuilds the mesh.
    scene.Step();
    // The flag has to be clear at this point, or the check after setting the same hole would prove
    // nothing.
    ASSERT_FALSE(mask.verticesDirty());
    mask.setHollowRect({100, 50, 200, 100});
    EXPECT_FALSE(mask.verticesDirty());
    mask.setHollowRect({0, 0, 10, 10});
    EXPECT_TRUE(mask.verticesDirty());
}

TEST_F(HitShapesTest, TouchesPassOnlyThroughTheHoleAndTheHoleReportsThem) {
    auto& mask = AddMaskOverButton();
    int downs = 0, ups = 0;
    mask.onHollowDown = UIAction([&] { ++downs; });
    mask.onHollowUp = UIAction([&] { ++ups; });
    // On screen the hole spans x 740 to 940 and y 410 to 510, and the button x 440 to 840 and y
    // 160 to 560. inHole is (790, 460), within both; outside is (540, 360), over the button but
    // not in the hole.
    const Vector2 inHole{640 + 150, 360 + 100}, outside{640 - 100, 360};
    EXPECT_EQ(TopHit(inHole), "Button");
    EXPECT_EQ(TopHit(outside), "Mask");

    scene.Click(inHole);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // One click serves both: the mask reports it and the button below still gets it.
    EXPECT_EQ(buttonClicks, 1);
    scene.Click(outside);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(buttonClicks, 1);

    // A zero hole blocks everything.
    mask.setHollowRect({});
    EXPECT_EQ(TopHit(inHole), "Mask");
    EXPECT_EQ(TopHit({640, 360}), "Mask");
}

TEST_F(HitShapesTest, PolygonCatchesTouchesOnlyInsideItsColliderAndDrawsNothing) {
    Add<Image>("Back", {300, 300});
    auto& polygon = Add<UIPolygon>("Polygon");
    EXPECT_TRUE(MeshOf(polygon).vertices.empty());
    EXPECT_TRUE(polygon.raycastTarget());
    // No collider yet: nothing to hit.
    EXPECT_EQ(TopHit({640, 360}), "Back");

    auto* collider = polygon.sceneObject()->AddComponent<PolygonCollider2D>();
    // The triangle narrows upwards. At y = -45 it is almost full width, while at y = 40 it reaches
    // only 5 units to either side, so x = -40 misses it although the 100 x 100 rect contains the
    // point.
    collider->setPoints({{-50, -50}, {50, -50}, {0, 50}});
    // The collider was added after the polygon, which must still find it.
    EXPECT_EQ(polygon.polygon(), collider);
    EXPECT_EQ(TopHit({640, 360}), "Polygon");
    EXPECT_EQ(TopHit({640, 360 - 45}), "Polygon");
    EXPECT_EQ(TopHit({640 - 40, 360 + 40}), "Back");  // inside the rect, outside the triangle

    // The shape follows the object: moved right by 100, the old centre is outside.
    polygon.rectTransform()->setAnchoredPosition({100, 0});
    EXPECT_EQ(TopHit({640, 360}), "Back");
    EXPECT_EQ(TopHit({640 + 100, 360}), "Polygon");
}

TEST(PolygonCollider2D, OverlapPointUsesTheEvenOddRuleInWorldXY) {
    KestroTest::EngineHarness harness;
    Ref<SceneObject> object = SceneObject::Create("shape");
    auto* collider = object->AddComponent<PolygonCollider2D>();
    // A square ring cut into a "C": the notch on the right is outside.
    collider->setPoints({{0, 0}, {10, 0}, {10, 3}, {4, 3}, {4, 7}, {10, 7}, {10, 10}, {0, 10}});
    collider->setOffset({1, 0});
    object->transform().setLocalScale({2, 2, 1});
    const struct {
        // Offset applies before scale, so a world point maps back as p / 2 - (1, 0). (3, 2)
        // becomes (0.5, 1) in the spine, (15, 10) becomes (6.5, 5) in the notch, and (21, 19)
        // becomes (9.5, 9.5) in the upper arm.
        Vector2 p;
        bool inside;
    } cases[] = {{{3, 2}, true}, {{15, 10}, false}, {{21, 19}, true}, {{-1, 5}, false}, {{30, 5}, false}};
    for (const auto& c : cases) EXPECT_EQ(collider->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    collider->setEnabled(false);
    EXPECT_FALSE(collider->OverlapPoint({3, 2}));
    collider->setEnabled(true);
    collider->setPoints({{0, 0}, {1, 1}});
    // Two points enclose no area, so even a point on the line between them is not inside.
    EXPECT_FALSE(collider->OverlapPoint({0.5f, 0.5f}));
}

TEST_F(HitShapesTest, ScriptsSetTheHoleAndItsCallbacksThroughTheBinders) {
    KestroTest::BinderLuaState lua;
    auto& mask = AddMaskOverButton();
    auto& target = Add<Image>("Target", {40, 20}, {-200, 100});
    lua.Set("mask", mask.sceneObject());
    lua.Set("target", target.rectTransform());
    lua.Set("plain", target.sceneObject());
    lua.Run("UiLuaEvent.SetMaskHollowRect(mask, Vector4.New(10, 20, 100, 50))");
    EXPECT_EQ(mask.hollowRect(), Rect(10, 20, 100, 50));
    scene.Step();
    lua.Run("UiLuaEvent.SetMaskHollowRectTrans(mask, target)");
    // Target is 40 x 20 and centred at (-200, 100), so its lower corner is (-200 - 20, 100 - 10).
    EXPECT_NEAR(mask.hollowRect().x, -220, 1e-3);
    EXPECT_NEAR(mask.hollowRect().y, 90, 1e-3);
    EXPECT_NEAR(mask.hollowRect().width, 40, 1e-3);
    EXPECT_NEAR(mask.hollowRect().height, 20, 1e-3);

    // The handler takes the self table first when one is given, and just the object when it is
    // nil. The object plain has no MaskHollow, so its binding is accepted without effect.
    lua.Run(
        "events = {} "
        "UiLuaEvent.MaskHollowDown(mask, {tag = 'down'}, function(self, go) events[#events + 1] = self.tag "
        ".. ':' .. go.name end) "
        "UiLuaEvent.MaskHollowUp(mask, nil, function(go) events[#events + 1] = 'up:' .. go.name end) "
        "UiLuaEvent.MaskHollowDown(plain, nil, function() error('never') end)");
    scene.Click({640 - 200, 360 + 100});
    EXPECT_EQ(lua.Eval("table.concat(events, ',')"), "down:Mask,up:Mask");
    // A Lua error in one handler is logged; the other still runs.
    lua.Run("events = {} UiLuaEvent.MaskHollowDown(mask, nil, function() error('broken') end)");
    scene.Click({640 - 200, 360 + 100});
    EXPECT_EQ(lua.Eval("table.concat(events, ',')"), "up:Mask");

    EXPECT_NE(lua.ErrorOf("UiLuaEvent.SetMaskHollowRect(nil, Vector4.New(1, 2, 3, 4))"), "<no error>");
    EXPECT_NE(lua.ErrorOf("UiLuaEvent.SetMaskHollowRect(mask)"), "<no error>");
    EXPECT_NE(lua.ErrorOf("UiLuaEvent.SetMaskHollowRectTrans(mask, nil)"), "<no error>");
    // An object without a mask is tolerated, unlike a nil object or a missing argument, which
    // raise errors.
    EXPECT_EQ(lua.ErrorOf("UiLuaEvent.SetMaskHollowRect(plain, Vector4.New(1, 2, 3, 4))"), "<no error>");
}

}  // namespace
