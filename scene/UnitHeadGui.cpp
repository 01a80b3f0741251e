// The head GUI over a unit: content setters, the rebuild on change, the per-frame placement and the talk
// bubble. Widgets come from the floating layer's pools and go back when nothing is shown.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/EffectManager.h"
#include "scene/Unit.h"
#include "ui/UIFloatManager.h"
#include "widgets/EaseTool.h"

using namespace KestroEngine;

namespace {

// PlaceGUI only moves elements whose flag bit is set, so one parked here by RefreshGUI stays out
// of sight until a rebuild with its bit set.
const Vector2 kHidden{99999.0f, 99999.0f};

// An unset text and an empty one both count as nothing to show.
bool HasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Elements are moved off screen rather than deactivated, so pooled widgets keep their layout.
void Hide(const Ref<RectTransform>& rect) {
    if (rect) rect->setAnchoredPosition(kHidden);
}

void Place(const Ref<RectTransform>& rect, float x, float y) {
    if (rect) rect->setAnchoredPosition({x, y});
}

float HeightOf(const Ref<RectTransform>& rect) {
    return rect ? rect->sizeDelta().y : 0.0f;
}

// A filled image is cut by its fill amount; other images are shrunk by scaling the front rect
// along x, so 0.25 leaves a quarter of the width in both cases.
void SetBar(const Ref<Image>& image, const Ref<RectTransform>& front, float percent) {
    if (image && image->type() == Image::Type::Filled)
        image->setFillAmount(percent);
    else if (front)
        front->setLocalScale({percent, 1.0f, 1.0f});
}

}  // namespace

UIHeadInfo* Unit::guiHeadInfo() const noexcept {
    return m_guiHeadInfo ? m_guiHeadInfo.get() : nullptr;
}

Transform* Unit::guiStatusEffectTrans() const noexcept {
    return m_guiStatusEffectTrans ? m_guiStatusEffectTrans.get() : nullptr;
}

RectTransform* Unit::guiTalk() const noexcept {
    return m_guiTalk ? m_guiTalk.get() : nullptr;
}

CanvasGroup* Unit::guiTalkAlpha() const noexcept {
    return m_guiTalkAlpha ? m_guiTalkAlpha.get() : nullptr;
}

void Unit::SetGuiFootMode(bool footMode) {
    if (m_guiFootMode == footMode) return;
    m_guiFootMode = footMode;
    m_guiChanged = true;
}

namespace {

// Stores a changed text and keeps its flag bit in step; false when nothing changed.
bool SetText(std::optional<std::string>& field, const std::optional<std::string>& value, int bit, int& flag) {
    // Setting an equal value does not mark the GUI as changed, so scripts may call the setters
    // every frame without forcing rebuilds.
    if (field == value) return false;
    field = value;
    // A set bit guarantees that the field holds non-empty text. RefreshGUI relies on this when it
    // dereferences the optionals without testing them.
    if (HasText(value))
        flag |= bit;
    else
        flag &= ~bit;
    return true;
}

// A negative value hides the bar and 0 shows it empty: going from 0.3 to 0 keeps the bit, going to
// -1 clears it.
bool SetPercent(float& field, float value, int bit, int& flag) {
    if (field == value) return false;
    field = value;
    if (value >= 0.0f)
        flag |= bit;
    else
        flag &= ~bit;
    return true;
}

}  // namespace

void Unit::SetGuiName(const std::optional<std::string>& name) {
    if (SetText(m_guiName, name, eName, m_guiFlag)) m_guiChanged = true;
}

void Unit::SetGuiTitle(const std::optional<std::string>& title) {
    if (SetText(m_guiTitle, title, eTitle, m_guiFlag)) m_guiChanged = true;
}

void Unit::SetGuiLogos(const std::optional<std::string>& logos) {
    if (SetText(m_guiLogos, logos, eLogos, m_guiFlag)) m_guiChanged = true;
}

void Unit::SetGuiBuffs(const std::optional<std::string>& buffs) {
    if (SetText(m_guiBuffs, buffs, eBuff, m_guiFlag)) m_guiChanged = true;
}

void Unit::SetGuiHp(float hpPercent) {
    if (SetPercent(m_guiPercent, hpPercent, eHP, m_guiFlag)) m_guiChanged = true;
}

void Unit::SetGuiMp(float mpPercent) {
    if (SetPercent(m_guiMPPercent, mpPercent, eMP, m_guiFlag)) m_guiChanged = true;
}

void Unit::SetGuiStatus(const std::optional<std::string>& status) {
    if (SetText(m_guiStatus, status, eStatus, m_guiFlag)) m_guiChanged = true;
    // A status and a status effect never show together.
    if (m_guiFlag & eStatusEffect) {
        // The text and its bit must go together, because RefreshGUI reads the text whenever the
        // bit is set.
        m_guiStatusEffect.reset();
        m_guiFlag &= ~eStatusEffect;
        m_guiChanged = true;
    }
}

void Unit::SetGuiStatusEffect(const std::optional<std::string>& effect, float height) {
    if (m_guiStatusEffect != effect) {
        m_guiStatusEffect = effect;
        m_guiStatusEffectHeight = height;
        m_guiChanged = true;
        if (HasText(effect))
            m_guiFlag |= eStatusEffect;
        else
            m_guiFlag &= ~eStatusEffect;
    }
    if (m_guiFlag & eStatus) {
        m_guiStatus.reset();
        m_guiFlag &= ~eStatus;
        m_guiChanged = true;
    }
}

// Brings the widgets in line with the flag bits: shown parts get their content, the others are
// moved off screen. Positions are left to PlaceGUI, which UpdateGUI calls right after.
void Unit::RefreshGUI() {
    // Cleared first, since this pass takes in every change made so far. If no widget can be had
    // below, UpdateGUI still tries again next frame because a shown unit lacks its head info.
    m_guiChanged = false;
    if (m_guiFlag == eNone || !m_isVisible) {
        ClearGUI(false);
        return;
    }
    m_guiHeadInfo = Ref(UIFloatManager::NewHeadInfo(guiHeadInfo(), m_guiFootMode));
    UIHeadInfo* info = guiHeadInfo();
    if (!info) return;

    const bool name = m_guiFlag & eName;
    const bool title = m_guiFlag & eTitle;
    if (name || title) {
        // Name and title share one text element, with the title on the upper line: title "Guard"
        // and name "Tom" give "Guard", a line break, then "Tom".
        std::string line = name && title ? *m_guiTitle + "\n" + *m_guiName : name ? *m_guiName : *m_guiTitle;
        if (info->textNameTitle) info->textNameTitle->setText(std::move(line));
    } else {
        Hide(info->transName);
    }

    if ((m_guiFlag & eLogos) && info->aniLogos)
        info->LoadImageAnimations(*m_guiLogos, info->aniLogos.get());
    else
        Hide(info->transLogos);

    if (m_guiFlag & eHP)
        SetBar(info->imageHp, info->transHpFront, m_guiPercent);
    else
        Hide(info->transHpBg);
    if (m_guiFlag & eMP)
        SetBar(info->imageMp, info->transMpFront, m_guiMPPercent);
    else
        Hide(info->transMpBg);

    if (m_guiFlag & eBuff)
        info->LoadBuffs(*m_guiBuffs);
    else
        Hide(info->transBuffs);

    if ((m_guiFlag & eStatus) && info->aniStatus)
        info->LoadImageAnimations(*m_guiStatus, info->aniStatus.get());
    else
        Hide(info->transStatus);

    if (m_guiFlag & eStatusEffect) {
        // The running effect is recognised by its object name, which is set to the effect's text
        // after spawning. A rebuild for another reason, such as a new HP value, therefore leaves
        // the same effect playing.
        if (m_guiStatusEffectTrans && m_guiStatusEffectTrans->sceneObject() &&
            m_guiStatusEffectTrans->sceneObject()->name() != *m_guiStatusEffect) {
            Destroy(m_guiStatusEffectTrans->sceneObject());
            // Emptying the reference lets the new effect spawn in this same pass.
            m_guiStatusEffectTrans = {};
        }
        EffectManager* effects = m_guiStatusEffectTrans ? nullptr : EffectManager::instance();
        if (effects) {
            // Spawned at the origin of the head info canvas; PlaceGUI gives it its position over
            // the head.
            Transform* effect = effects->Spawn(*m_guiStatusEffect, Vector3::zero(), Quaternion::identity(),
                                               UIFloatManager::transCanvasHeadInfo.get(), 0.0f);
            if (effect && effect->sceneObject()) {
                effect->sceneObject()->setName(*m_guiStatusEffect);
                m_guiStatusEffectTrans = Ref(effect);
            }
        }
    } else if (m_guiStatusEffectTrans) {
        if (m_guiStatusEffectTrans->sceneObject()) Destroy(m_guiStatusEffectTrans->sceneObject());
        m_guiStatusEffectTrans = {};
    }
}

// Gives up the widgets but keeps the texts, percentages and flag bits, so UpdateGUI can rebuild
// the same GUI once the unit is visible again. The talk bubble has its own lifetime and goes only
// on request.
void Unit::ClearGUI(bool clearTalk) {
    if (m_guiHeadInfo) UIFloatManager::PoolHeadInfo(m_guiHeadInfo.get());
    // A pooled widget may be handed to another unit, so this one must not keep hold of it.
    m_guiHeadInfo = {};
    if (m_guiStatusEffectTrans && m_guiStatusEffectTrans->sceneObject())
        Destroy(m_guiStatusEffectTrans->sceneObject());
    m_guiStatusEffectTrans = {};
    if (clearTalk) ClearTalk();
}

void Unit::ClearTalk() {
    if (m_guiTalk) UIFloatManager::PoolTalk(m_guiTalk.get());
    m_guiTalk = {};
    // The canvas group belongs to the bubble just returned, so both references are dropped
    // together.
    m_guiTalkAlpha = {};
}

void Unit::UpdateGUI() {
    const bool shown = m_guiFlag != eNone && m_isVisible;
    // Besides changed content, a mismatch between what should be shown and what is held triggers a
    // rebuild. This covers a unit that comes back into view after its GUI was cleared, with no
    // setter called.
    if (m_guiChanged || (!shown && m_guiHeadInfo) || (shown && !m_guiHeadInfo)) RefreshGUI();
    if (m_guiHeadInfo) PlaceGUI();
    // The bubble does not depend on the flag bits; a unit with no other head GUI can still talk.
    if (m_guiTalk) UpdateTalk();
}

// Runs each frame because the unit's screen point moves with the unit and the camera. Each block
// lies half its height above y, then y rises by the full height for the next one.
void Unit::PlaceGUI() {
    UIHeadInfo& info = *m_guiHeadInfo;
    const float hName = HeightOf(info.transName), hBuffs = HeightOf(info.transBuffs);
    const float hHp = HeightOf(info.transHpBg), hMp = HeightOf(info.transMpBg);
    const float hLogos = HeightOf(info.transLogos), hStatus = HeightOf(info.transStatus);
    const int flag = m_guiFlag;
    // Bars and logos stack upward from y.
    auto stackBarsAndLogos = [&](float x, float& y) {
        if (flag & eMP) {
            Place(info.transMpBg, x, y + hMp / 2.0f);
            y += hMp;
        }
        if (flag & eHP) {
            Place(info.transHpBg, x, y + hHp / 2.0f);
            y += hHp;
        }
        if (flag & eLogos) {
            Place(info.transLogos, x, y + hLogos / 2.0f);
            y += hLogos;
        }
    };

    if (!m_guiFootMode) {
        Vector2 p = GetScreenPos(1.0f);
        const float x = p.x;
        float y = p.y;
        // Buffs hang below the head point. With heights of 20, 12 and 10 for buffs, HP and MP,
        // they sit 10 + 6 + 5 + 5 = 26 units under it.
        if (flag & eBuff) Place(info.transBuffs, x, y - hBuffs / 2.0f - hHp / 2.0f - hMp / 2.0f - 5.0f);
        if (flag & (eName | eTitle)) {
            Place(info.transName, x, y + hName / 2.0f);
            y += hName + 5.0f;
        }
        stackBarsAndLogos(x, y);
        if (flag & eStatus) {
            Place(info.transStatus, x, y + hStatus / 2.0f);
            y += hStatus;
        }
        if ((flag & eStatusEffect) && m_guiStatusEffectTrans && !m_guiStatusEffectTrans->IsDestroyed())
            m_guiStatusEffectTrans->setLocalPosition({x, y + m_guiStatusEffectHeight / 2.0f, 0.0f});
        return;
    }

    // In foot mode the name leaves the head stack and goes under the feet: a block 30 high is
    // placed 30 units below the foot point.
    if (flag & (eName | eTitle)) {
        const Vector2 feet = GetScreenPos(0.0f);
        Place(info.transName, feet.x, feet.y - hName / 2.0f - 15.0f);
    }
    // The head point is computed only when something is drawn there.
    if (flag & (eBuff | eLogos | eHP | eMP | eStatus)) {
        Vector2 p = GetScreenPos(1.0f);
        const float x = p.x;
        float y = p.y;
        if (flag & eBuff) Place(info.transBuffs, x, y - hBuffs / 2.0f);
        stackBarsAndLogos(x, y);
        if (flag & eStatus) Place(info.transStatus, x, y + hStatus / 2.0f);
    }
}

// Depends on the delta that UpdateTime stored for this frame. With a duration of 2, the bubble
// fades in until 0.2 s, stays full until 2.2 s and is gone at 2.4 s; at 2.3 s its alpha is 0.5.
void Unit::UpdateTalk() {
    m_guiTalkTimeElapse += m_timeDelta;
    const float t = m_guiTalkTimeElapse;
    Vector2 p = GetScreenPos(1.0f);
    // Doubling t maps the first half second onto the 0 to 1 range of the easing.
    if (t < 0.5f) p.y += EaseTool::easeValue(EaseTool::EaseType::easeOutElastic, 100.0f, 0.0f, t * 2.0f);
    float alpha = 1.0f;
    if (t < 0.2f) {
        alpha = t / 0.2f;
    } else if (t < m_guiTalkDuration + 0.2f) {
        alpha = 1.0f;
    } else if (t < m_guiTalkDuration + 0.4f) {
        alpha = 1.0f - (t - m_guiTalkDuration - 0.2f) / 0.2f;
    } else {
        ClearTalk();
        // ClearTalk has emptied m_guiTalk, which the last line of this method dereferences.
        return;
    }
    if (m_guiTalkAlpha) m_guiTalkAlpha->setAlpha(alpha);
    m_guiTalk->setAnchoredPosition(p);
}

void Unit::SetGuiTalk(const std::optional<std::string>& text, float duration) {
    // Talk requested while the unit is out of sight is dropped, not kept for later.
    if (!m_isVisible) return;
    if (!HasText(text) || duration <= 0.0f) {
        ClearTalk();
        return;
    }
    // A bubble still on screen is reused: the new text replaces the old one and the fade starts
    // over.
    if (!m_guiTalk) m_guiTalk = Ref(UIFloatManager::NewTalk());
    if (!m_guiTalk) return;
    SceneObject* bubble = m_guiTalk->sceneObject();
    m_guiTalkAlpha = Ref(bubble ? bubble->GetComponent<CanvasGroup>() : nullptr);
    if (Text* label = bubble ? bubble->GetComponentInChildren<Text>(true) : nullptr) label->setText(*text);
    // Starts transparent, so the bubble is not seen before UpdateTalk has placed it.
    if (m_guiTalkAlpha) m_guiTalkAlpha->setAlpha(0.0f);
    m_guiTalkTimeElapse = 0.0f;
    m_guiTalkDuration = duration;
}
