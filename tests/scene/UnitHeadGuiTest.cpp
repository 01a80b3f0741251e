/*
 * Checks what a unit shows over its head: the pooled info panel, the status effect and the talk
 * bubble. Setters record content and flag bits on the unit, and a frame step carries them to the
 * panel, so the tests step before they read it. The layout cases compare block positions with the
 * unit's projected head or feet point, and the last two cases follow visibility and the bubble's
 * timing.
 */
#include <gtest/gtest.h>

#include "tests/scene/UnitPresentationFixture.h"

using namespace KestroEngine;
using UnitTestSupport::UnitPresentationFixture;

namespace {

using UnitHeadGuiTest = UnitPresentationFixture;

TEST_F(UnitHeadGuiTest, ContentSettersKeepTheirBitsAndTheLineReadsTitleThenName) {
    Unit* unit = MakeShownUnit();
    unit->SetGuiName("Aldo");
    unit->SetGuiTitle("Knight");
    // Zero is a real value and keeps the bar; only a negative one, as used further down, takes the
    // bar and its bit away.
    unit->SetGuiHp(0.0f);
    harness.Step();
    UIHeadInfo* info = unit->guiHeadInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->textNameTitle->text(), "Knight\nAldo");
    EXPECT_EQ(unit->guiFlag(), Unit::eName | Unit::eTitle | Unit::eHP);
    EXPECT_FLOAT_EQ(info->imageHp->fillAmount(), 0.0f);  // an empty bar, still shown
    EXPECT_FALSE(Hidden(info->transHpBg));
    EXPECT_TRUE(Hidden(info->transMpBg));

    // MP is shown by scaling the front along x, while HP uses the image's fill amount, hence the
    // different checks.
    unit->SetGuiMp(0.25f);  // a simple image: its front is scaled
    unit->SetGuiHp(-1.0f);
    unit->SetGuiTitle("");
    harness.Step();
    EXPECT_EQ(info->textNameTitle->text(), "Aldo");
    EXPECT_TRUE(Hidden(info->transHpBg));
    EXPECT_FLOAT_EQ(info->transMpFront->localScale().x, 0.25f);
    EXPECT_EQ(unit->guiFlag(), Unit::eName | Unit::eMP);

    // Everything cleared: the panel goes back to the pool and is the next one handed out.
    unit->SetGuiName({});
    unit->SetGuiMp(-1.0f);
    harness.Step();
    EXPECT_EQ(unit->guiHeadInfo(), nullptr);
    EXPECT_EQ(UIFloatManager::NewHeadInfo(nullptr, false), info);
}

TEST_F(UnitHeadGuiTest, AStatusAndAStatusEffectNeverShowTogether) {
    Unit* unit = MakeShownUnit();
    unit->SetGuiStatusEffect("fx_stun", 40.0f);
    harness.Step();
    // Held as a Ref so that the destruction can be seen later: the Ref tests false once its object
    // is gone.
    Ref<Transform> effect(unit->guiStatusEffectTrans());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->sceneObject()->name(), "fx_stun");
    EXPECT_EQ(effect->parent(), UIFloatManager::transCanvasHeadInfo.get());

    // The same text with another height is ignored: the effect still sits half of 40 over the head.
    unit->SetGuiStatusEffect("fx_stun", 80.0f);
    harness.Step();
    const Vector2 head = unit->GetScreenPos(1.0f);
    EXPECT_NEAR(effect->localPosition().y, head.y + 20.0f, 1e-3f);

    // Setting a status clears the effect's bit, and the reverse holds below, where the bit has
    // already changed before any frame is stepped.
    unit->SetGuiStatus("poison");
    harness.Step();
    EXPECT_EQ(unit->guiFlag(), Unit::eStatus);
    EXPECT_EQ(unit->guiStatusEffectTrans(), nullptr);
    EXPECT_FALSE(effect);  // destroyed

    unit->SetGuiStatusEffect("fx_burn", 10.0f);
    EXPECT_EQ(unit->guiFlag(), Unit::eStatusEffect);
}

TEST_F(UnitHeadGuiTest, NormalModeStacksTheBlocksUpwardFromTheHead) {
    Unit* unit = MakeShownUnit();
    unit->SetGuiName("Aldo");
    unit->SetGuiHp(0.5f);
    unit->SetGuiMp(0.5f);
    unit->SetGuiLogos("vip");
    unit->SetGuiStatus("poison");
    unit->SetGuiBuffs("buff_a");
    harness.Step();
    UIHeadInfo& info = *unit->guiHeadInfo();
    const Vector2 head = unit->GetScreenPos(1.0f);
    ASSERT_LT(head.x, 1000.0f);  // in front of the camera
    const float x = head.x;
    float y = head.y;
    // Buffs hang below the head point, 25 under it in all, and do not move the stack above.
    EXPECT_EQ(At(info.transBuffs), Vector2(x, y - 12.0f - 5.0f - 3.0f - 5.0f));
    // Each block is centred half its height above the running y, which then rises by the full
    // height. With the head at 0, the name is centred at 15, MP at 38, HP at 46, the logos at 61
    // and the status at 91. The extra gap of 5 comes only after the name.
    EXPECT_EQ(At(info.transName), Vector2(x, y + 15.0f));
    y += 30.0f + 5.0f;
    EXPECT_EQ(At(info.transMpBg), Vector2(x, y + 3.0f));
    y += 6.0f;
    EXPECT_EQ(At(info.transHpBg), Vector2(x, y + 5.0f));
    y += 10.0f;
    EXPECT_EQ(At(info.transLogos), Vector2(x, y + 10.0f));
    y += 20.0f;
    EXPECT_EQ(At(info.transStatus), Vector2(x, y + 20.0f));

    // The head point follows the unit every frame.
    unit->setPosition({1.0f, 0.0f, 0.0f});
    harness.Step();
    EXPECT_GT(At(info.transName).x, x);
}

TEST_F(UnitHeadGuiTest, FootModePutsTheNameUnderTheFeetAndTheRestOverTheHead) {
    Unit* unit = MakeShownUnit();
    unit->SetGuiFootMode(true);
    unit->SetGuiName("Aldo");
    harness.Step();
    UIHeadInfo& info = *unit->guiHeadInfo();
    const Vector2 feet = unit->GetScreenPos(0.0f);
    // The name's centre is 30 below the feet point, the mirror of its place over the head plus a
    // further 15.
    EXPECT_EQ(At(info.transName), Vector2(feet.x, feet.y - 15.0f - 15.0f));
    EXPECT_TRUE(Hidden(info.transStatus));

    unit->SetGuiName({});
    unit->SetGuiStatus("poison");
    harness.Step();
    const Vector2 head = unit->GetScreenPos(1.0f);
    // With no other block showing, the status rests directly on the head point: its centre is 20
    // up, not 91 as in the full stack.
    EXPECT_EQ(At(info.transStatus), Vector2(head.x, head.y + 20.0f));
    EXPECT_TRUE(Hidden(info.transName));
}

TEST_F(UnitHeadGuiTest, InvisibleUnitsGiveBackPanelAndBubbleAndOnlyThePanelReturns) {
    Unit* unit = MakeShownUnit();
    unit->SetGuiName("Aldo");
    unit->SetGuiTalk("hello", 2.0f);
    harness.Step();
    ASSERT_NE(unit->guiHeadInfo(), nullptr);
    ASSERT_NE(unit->guiTalk(), nullptr);

    // Panel and bubble are given back within the call itself, without waiting for a frame.
    unit->OnBecameInvisible();
    EXPECT_EQ(unit->guiHeadInfo(), nullptr);
    EXPECT_EQ(unit->guiTalk(), nullptr);
    unit->SetGuiTalk("dropped", 2.0f);  // not queued while invisible
    harness.Step();
    EXPECT_EQ(unit->guiHeadInfo(), nullptr);

    unit->OnBecameVisible();
    harness.Step();
    ASSERT_NE(unit->guiHeadInfo(), nullptr);
    // The name was kept by the unit, not the panel, so a newly fetched panel is filled from it
    // again.
    EXPECT_EQ(unit->guiHeadInfo()->textNameTitle->text(), "Aldo");
    // Neither the bubble that was cut off nor the one refused while invisible comes back.
    EXPECT_EQ(unit->guiTalk(), nullptr);
}

TEST_F(UnitHeadGuiTest, ABubbleFadesInDropsInHoldsForItsDurationAndFadesOut) {
    Unit* unit = MakeShownUnit();
    unit->SetGuiTalk("hello", 2.0f);
    // Unlike the panel, the bubble exists as soon as it is set, before any frame, but starts fully
    // transparent.
    ASSERT_NE(unit->guiTalk(), nullptr);
    EXPECT_EQ(unit->guiTalk()->sceneObject()->GetComponentInChildren<Text>()->text(), "hello");
    CanvasGroup* alpha = unit->guiTalkAlpha();
    ASSERT_NE(alpha, nullptr);
    EXPECT_FLOAT_EQ(alpha->alpha(), 0.0f);

    harness.Step();  // 0.1 s: half faded in, still dropping
    EXPECT_NEAR(alpha->alpha(), 0.5f, 1e-4f);
    EXPECT_NE(unit->guiTalk()->anchoredPosition(), unit->GetScreenPos(1.0f));
    harness.Step(5);  // 0.6 s: settled on the head
    EXPECT_FLOAT_EQ(alpha->alpha(), 1.0f);
    EXPECT_EQ(unit->guiTalk()->anchoredPosition(), unit->GetScreenPos(1.0f));
    // At 2.1 s the bubble is still opaque, although the requested 2 s have passed: the hold begins
    // after the fade-in.
    harness.Step(15);  // 2.1 s
    EXPECT_FLOAT_EQ(alpha->alpha(), 1.0f);
    // The times fit a fade-in of 0.2 s, the hold of 2 s and a fade-out of 0.2 s: half gone at 2.3
    // s, finished at 2.4 s, so the check at 2.5 s finds no bubble.
    harness.Step(2);  // 2.3 s
    EXPECT_NEAR(alpha->alpha(), 0.5f, 1e-3f);
    harness.Step(2);  // 2.5 s
    EXPECT_EQ(unit->guiTalk(), nullptr);
}

}  // namespace
