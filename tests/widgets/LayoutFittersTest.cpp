/*
 * Checks the widgets that turn content size into layout size, on small object trees under a test
 * canvas. Tests attach the components under test, then call them directly or step the harness so
 * that the frame's layout pass runs them. The expected numbers follow from the child sizes, the
 * LayoutElement values and the maxima set in each case. A final test loads the same components
 * from a JSON template and reads their fields back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/UiScene.h"
#include "widgets/ContentSizeFitterMax.h"
#include "widgets/LayoutElementMax.h"
#include "widgets/RectSizeFitter.h"
#include "widgets/WidgetTypes.h"

using namespace KestroEngine;

namespace {

class LayoutFittersTest : public ::testing::Test {
protected:
    // Component types are registered before a test body runs; the template test finds its
    // components by these type names.
    LayoutFittersTest() {
        RegisterUiTypes();
        RegisterWidgetTypes();
    }
    // The returned pointer is borrowed. `objects` keeps a Ref to the object until the fixture
    // ends, even after a test has passed it to DestroyImmediate.
    SceneObject* Add(const std::string& name, Transform* parent, Vector2 anchored, Vector2 size) {
        objects.push_back(ui.Add(name, parent, anchored, size));
        return objects.back().get();
    }
    // The cast result is dereferenced unchecked, so `o` must have a RectTransform.
    static RectTransform& RectOf(SceneObject* o) { return *dynamic_cast<RectTransform*>(&o->transform()); }
    // A box at the canvas centre with two children (bounds 110 x 60 around its centre) and an inactive
    // third one far away.
    SceneObject* BoxWithChildren() {
        // "wide" spans -50..50 by -20..20 and "corner" 40..60 by 20..40, so together they cover
        // -50..60 by -20..40, which is 110 x 60. Counting "hidden" would stretch the width to 555,
        // so a fitter that includes inactive children fails clearly.
        SceneObject* box = Add("box", nullptr, {0, 0}, {300, 300});
        Add("wide", &box->transform(), {0, 0}, {100, 40});
        Add("corner", &box->transform(), {50, 30}, {20, 20});
        Add("hidden", &box->transform(), {500, 500}, {10, 10})->SetActive(false);
        return box;
    }

    // Declared before `objects`, so it is destroyed after them and the Refs are released while the
    // scene still exists.
    KestroTest::UiScene ui;
    std::vector<Ref<SceneObject>> objects;
};

// Calls Fitter directly, without a frame, so the result depends on the flags, the children and the
// extra size alone.
TEST_F(LayoutFittersTest, RectSizeFitterSizesTheFittedAxesToTheActiveChildren) {
    struct Case {
        bool horizontal, vertical, children;
        Vector2 extra, expected;
    };
    // An unfitted axis keeps its 300 and ignores the extra: {4, 6} with only vertical fitted gives
    // 300 x (60 + 6). Without children the content counts as zero, so a fitted axis shrinks to the
    // extra alone, 5 x 7.
    const Case cases[] = {
        {true, true, true, {0, 0}, {110, 60}},  {true, false, true, {0, 0}, {110, 300}},
        {false, true, true, {4, 6}, {300, 66}}, {true, true, false, {5, 7}, {5, 7}},
        {true, false, false, {0, 0}, {0, 300}},
    };
    for (const Case& c : cases) {
        SceneObject* box = c.children ? BoxWithChildren() : Add("empty", nullptr, {0, 0}, {300, 300});
        auto* fitter = box->AddComponent<RectSizeFitter>();
        fitter->horizontal = c.horizontal;
        fitter->vertical = c.vertical;
        // Set after the component and its flags are in place, so the 300 expected on an unfitted
        // axis comes from here, whatever adding the component did to the rect.
        RectOf(box).setSizeDelta({300, 300});
        fitter->Fitter(c.extra.x, c.extra.y);
        EXPECT_EQ(RectOf(box).sizeDelta(), c.expected) << c.horizontal << c.vertical << c.children;
        EXPECT_EQ(fitter->cacheRectTransform(), &RectOf(box));
        DestroyImmediate(box);
    }
}

// Nobody calls Fitter here: one frame must do the fitting and also write the fitted width into the
// LayoutElement beside it.
TEST_F(LayoutFittersTest, RectSizeFitterFitsInTheFrameLayoutAndMirrorsIntoItsLayoutElement) {
    SceneObject* box = BoxWithChildren();
    auto* element = box->AddComponent<LayoutElement>();
    box->AddComponent<RectSizeFitter>()->vertical = false;
    // This one has no LayoutElement, so the fitter must size its rect without anything to mirror
    // into.
    SceneObject* bare = BoxWithChildren();
    bare->AddComponent<RectSizeFitter>();
    ui.harness().Step();
    EXPECT_EQ(RectOf(box).sizeDelta(), Vector2(110, 300));
    EXPECT_FLOAT_EQ(element->preferredWidth(), 110);
    EXPECT_FLOAT_EQ(element->preferredHeight(), -1);  // not a fitted axis
    EXPECT_EQ(RectOf(bare).sizeDelta(), Vector2(110, 60));
}

// Groups read their children's sizes before any child controller runs: the fitters must have fitted
// by then, in the same frame, on either axis.
TEST_F(LayoutFittersTest, LayoutGroupsPlaceFittedItemsInTheSameFrame) {
    for (const bool vertical : {true, false}) {
        SceneObject* list = Add("list", nullptr, {0, 0}, {400, 400});
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (vertical)
            group = list->AddComponent<VerticalLayoutGroup>();
        else
            group = list->AddComponent<HorizontalLayoutGroup>();
        // The group takes its items' sizes from their layout values, and with expansion off the
        // spare room of the 400 x 400 list is not shared out. The items must therefore end at
        // exactly their content sizes.
        group->setSpacing(10);
        group->setChildControlWidth(true);
        group->setChildControlHeight(true);
        group->setChildForceExpandWidth(false);
        group->setChildForceExpandHeight(false);
        std::vector<SceneObject*> items;
        for (const Vector2 content : {Vector2(100, 40), Vector2(60, 30)}) {
            SceneObject* item = Add("item", &list->transform(), {0, 0}, {10, 10});
            Add("content", &item->transform(), {0, 0}, content);
            // The LayoutElement carries the fitted size from the fitter to the group. The item
            // itself starts at 10 x 10, so a group that reads too early would place the second
            // item wrongly.
            item->AddComponent<LayoutElement>();
            item->AddComponent<RectSizeFitter>();
            items.push_back(item);
        }
        // Exactly one step: a second would hide a fitter that runs after the group and is only
        // right one frame later.
        ui.harness().Step();
        const Rect first = RectOf(items[0]).rect();
        const Rect second = RectOf(items[1]).rect();
        EXPECT_EQ(first.size(), Vector2(100, 40));
        EXPECT_EQ(second.size(), Vector2(60, 30));
        // In the list's space: the first at the leading edge, the second after it and the spacing.
        const Rect area = RectOf(list).rect();
        if (vertical) {
            // localPosition is where the pivot lies, so adding the item's own yMax gives its top
            // edge in the list's space for any pivot. The second top lies 40 + 10 = 50 below the
            // list's top.
            EXPECT_FLOAT_EQ(RectOf(items[0]).localPosition().y + first.yMax(), area.yMax());
            EXPECT_FLOAT_EQ(RectOf(items[1]).localPosition().y + second.yMax(), area.yMax() - 40 - 10);
        } else {
            // The same along x with left edges: the second item starts 100 + 10 = 110 from the
            // list's left.
            EXPECT_FLOAT_EQ(RectOf(items[0]).localPosition().x + first.xMin(), area.xMin());
            EXPECT_FLOAT_EQ(RectOf(items[1]).localPosition().x + second.xMin(), area.xMin() + 100 + 10);
        }
        DestroyImmediate(list);
    }
}

TEST_F(LayoutFittersTest, ContentSizeFitterMaxCapsThePreferredSize) {
    using Fit = ContentSizeFitter::FitMode;
    struct Case {
        Fit fit;
        float maxWidth;
        float expected;
    };
    // The preferred width is 600. A maximum of 400 caps it, 900 leaves it, and 0 or -1 means no
    // cap. MinSize ignores the maximum: the minimum of 120 stands although the maximum is 100.
    const Case cases[] = {
        {Fit::PreferredSize, 400, 400}, {Fit::PreferredSize, 0, 600}, {Fit::PreferredSize, -1, 600},
        {Fit::PreferredSize, 900, 600}, {Fit::MinSize, 100, 120},
    };
    for (const Case& c : cases) {
        SceneObject* label = Add("label", nullptr, {0, 0}, {50, 50});
        auto* element = label->AddComponent<LayoutElement>();
        element->setMinWidth(120);
        element->setPreferredWidth(600);
        element->setPreferredHeight(80);
        auto* fitter = label->AddComponent<ContentSizeFitterMax>();
        fitter->setHorizontalFit(c.fit);
        fitter->setMaxWidth(c.maxWidth);
        ui.harness().Step();
        // The unconstrained height is fitted too, to its preferred size.
        EXPECT_EQ(RectOf(label).sizeDelta(), Vector2(c.expected, 80)) << c.maxWidth;
        DestroyImmediate(label);
    }
}

// Templates rely on the unconstrained axes following the content: neither maximum caps them.
TEST_F(LayoutFittersTest, ContentSizeFitterMaxFitsUnconstrainedAxesToTheirPreferredSize) {
    SceneObject* label = Add("label", nullptr, {0, 0}, {50, 50});
    auto* element = label->AddComponent<LayoutElement>();
    element->setPreferredWidth(600);
    element->setPreferredHeight(80);
    auto* fitter = label->AddComponent<ContentSizeFitterMax>();
    fitter->setMaxWidth(100);
    fitter->setMaxHeight(30);
    ui.harness().Step();
    // The mode still reads Unconstrained; only the way it is fitted differs from a plain
    // unconstrained axis.
    EXPECT_EQ(fitter->horizontalFit(), ContentSizeFitter::FitMode::Unconstrained);
    EXPECT_EQ(RectOf(label).sizeDelta(), Vector2(600, 80));
    // A later content change must be followed too, still past the maximum of 30.
    element->setPreferredHeight(120);
    ui.harness().Step();
    EXPECT_EQ(RectOf(label).sizeDelta(), Vector2(600, 120));
}

TEST_F(LayoutFittersTest, ContentSizeFitterMaxRefitsWhenItsMaximumChanges) {
    SceneObject* label = Add("label", nullptr, {0, 0}, {50, 50});
    auto* element = label->AddComponent<LayoutElement>();
    element->setPreferredWidth(600);
    element->setPreferredHeight(500);
    auto* fitter = label->AddComponent<ContentSizeFitterMax>();
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->setMaxHeight(200);
    ui.harness().Step();
    EXPECT_EQ(RectOf(label).sizeDelta(), Vector2(600, 200));
    // Nothing but the maximum changes before the next step, so the setter itself has to bring
    // about the new fit.
    fitter->setMaxWidth(250);
    ui.harness().Step();
    EXPECT_EQ(RectOf(label).sizeDelta(), Vector2(250, 200));
}

TEST_F(LayoutFittersTest, LayoutElementMaxFollowsItsContentUpToTheMaximum) {
    SceneObject* label = Add("label", nullptr, {0, 0}, {50, 50});
    SceneObject* content = Add("content", &label->transform(), {0, 0}, {50, 50});
    auto* contentElement = content->AddComponent<LayoutElement>();
    auto* element = label->AddComponent<LayoutElementMax>();
    element->setContent(Ref<RectTransform>(&RectOf(content)));
    // The element's own value, the fallback when no maximum applies.
    element->setPreferredWidth(77);
    struct Case {
        float maxWidth, content, expected;
    };
    // With a maximum of zero or more the result is the smaller of content and maximum: 500 gives
    // 300, 200 stays 200. A negative maximum turns this off and returns the element's own 77.
    // Unlike in ContentSizeFitterMax, 0 is a real cap here and gives 0.
    const Case cases[] = {{300, 500, 300}, {300, 200, 200}, {-1, 500, 77}, {0, 500, 0}};
    for (const Case& c : cases) {
        element->setMaxWidth(c.maxWidth);
        contentElement->setPreferredWidth(c.content);
        // Read without a frame in between: the getter works out the value when asked, from the
        // content's current size.
        EXPECT_FLOAT_EQ(element->preferredWidth(), c.expected) << c.maxWidth << " " << c.content;
        EXPECT_FLOAT_EQ(element->maxWidth(), c.maxWidth);  // restored after the query
    }
    element->setMaxHeight(30);
    contentElement->setPreferredHeight(45);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 30);
    // The layout system's own query must see the capped 30 as well, not the content's 45.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(label)), 30);
}

TEST_F(LayoutFittersTest, LayoutElementMaxOnItsOwnRectAsksTheOtherElementsThere) {
    SceneObject* icon = Add("icon", nullptr, {0, 0}, {50, 50});
    auto* image = icon->AddComponent<Image>();
    // The sprite is 64 wide, which becomes the image's preferred width.
    image->setSprite(Sprite::Create(Texture2D::Create(64, 16), Rect(0, 0, 64, 16)));
    auto* element = icon->AddComponent<LayoutElementMax>();
    ui.harness().Step();
    // An assert, since the widths below mean something only if the element measures the rect it
    // sits on. There it must take the Image's 64 and not its own answer.
    ASSERT_EQ(element->content().get(), &RectOf(icon));  // the own rect when the template names none
    element->setMaxWidth(50);
    EXPECT_FLOAT_EQ(element->preferredWidth(), 50);
    element->setMaxWidth(100);
    EXPECT_FLOAT_EQ(element->preferredWidth(), 64);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(icon)), 64);
}

TEST_F(LayoutFittersTest, TemplatesCarryTheFittersAndTheirFields) {
    // nlohmann makes an object from a braced list of string-keyed pairs and an array from other
    // lists, hence the extra braces around the single child.
    const nlohmann::json tree = {
        {"name", "panel"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "RectSizeFitter"}, {"fields", {{"horizontal", false}}}},
          {{"type", "ContentSizeFitterMax"}, {"fields", {{"horizontalFit", 2}, {"m_maxWidth", 400}}}},
          {{"type", "LayoutElementMax"},
           {"fields",
            {{"m_maxHeight", 30}, {"m_content", {{"ref", "Content"}, {"component", "RectTransform"}}}}}}}},
        {"children", {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}}}}}}}};
    const Ref<SceneObject> original = LoadTemplate(tree, "test");
    // The checks run on a copy, so the template's fields must survive both loading and
    // instantiating.
    objects.push_back(Instantiate(*original));
    SceneObject* panel = objects.back().get();
    EXPECT_FALSE(panel->GetComponent<RectSizeFitter>()->horizontal);
    // Not named in the template, so it keeps its default.
    EXPECT_TRUE(panel->GetComponent<RectSizeFitter>()->vertical);
    EXPECT_FLOAT_EQ(panel->GetComponent<ContentSizeFitterMax>()->maxWidth(), 400);
    EXPECT_EQ(panel->GetComponent<ContentSizeFitterMax>()->horizontalFit(),
              ContentSizeFitter::FitMode::PreferredSize);
    auto* element = panel->GetComponent<LayoutElementMax>();
    EXPECT_FLOAT_EQ(element->maxHeight(), 30);
    // The reference by name must lead to the copy's own child, not to the one in `original`.
    EXPECT_EQ(element->content().get(), &panel->transform().GetChild(0)->sceneObject()->transform());
}

}  // namespace
