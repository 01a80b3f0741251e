/*
 * Shows short-lived texts and lends out speech bubbles and head panels, drawn from three pools
 * built in Awake. Fight numbers and tips both go through NewFloatText, which fills in a text and
 * appends it to m_listFloatText. Update animates that list in real time and returns expired texts
 * to their pool. Bubbles and panels have no timer: the caller holds them until PoolTalk or
 * PoolHeadInfo.
 */
#include "ui/UIFloatManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ScreenTool.h"
#include "ui/UIManager.h"

using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::Vector2;
using KestroEngine::Vector3;
using Ease = EaseTool::EaseType;

KESTRO_DEFINE_TYPE(UIFloatManager, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("floatTextTemplate", &UIFloatManager::floatTextTemplate);
    t.Field("talkTemplate", &UIFloatManager::talkTemplate);
    t.Field("headInfoTemplate", &UIFloatManager::headInfoTemplate);
    t.Field("canvasTop", &UIFloatManager::canvasTop);
    t.Field("canvasTalk", &UIFloatManager::canvasTalk);
    t.Field("canvasNum", &UIFloatManager::canvasNum);
    t.Field("canvasHeadInfo", &UIFloatManager::canvasHeadInfo);
    t.Field("canvasFight", &UIFloatManager::canvasFight);
})

namespace {

// Anchored x and y of a returned item, far beyond the 1280 by 720 reference area set in Start.
constexpr float kParked = 99999.0f;

// The fight numbers' preset: 0.9 s, rising 30 units a second, popping with an elastic overshoot.
constexpr Vector2 kFightSpeed{0, -30};
constexpr float kFightIn = 0.1f, kFightHold = 0.5f, kFightOut = 0.3f;
// Update subtracts speed times eased time from the start height, so a negative y speed moves a
// text up: with linear easing a tip is 90 units higher after 2 s.
constexpr Vector2 kTipSpeed{0, -45};
constexpr float kTipIn = 0.5f, kTipHold = 3.0f, kTipOut = 0.5f;

// Under parent at its anchored origin, unrotated and unscaled.
void PlaceAtOrigin(RectTransform& rect, KestroEngine::Transform* parent, bool keepWorld) {
    rect.SetParent(parent, keepWorld);
    rect.setAnchoredPosition3D(Vector3::zero());
    rect.setLocalRotation(KestroEngine::Quaternion::identity());
    rect.setLocalScale(Vector3::one());
}

KestroEngine::Transform* TransformOf(const Ref<KestroEngine::Canvas>& canvas) {
    return canvas ? &canvas->sceneObject()->transform() : nullptr;
}

}  // namespace

UIFloatManager::UIFloatManager() = default;

void UIFloatManager::ResetStatics() {
    transCanvasTop = nullptr;
    transCanvasHeadInfo = nullptr;
    transCanvasFight = nullptr;
    redFightFont = nullptr;
    greenFightFont = nullptr;
    maxPoolSize = 32;
    ResetInstance();
}

void UIFloatManager::OnDestroy() {
    // The destruction of a second manager must not clear the transforms shared by the registered
    // one. The test runs before the base class handles the destruction.
    if (IsRegisteredInstance()) {
        transCanvasTop = nullptr;
        transCanvasHeadInfo = nullptr;
        transCanvasFight = nullptr;
    }
    MonoSingleton::OnDestroy();
}

void UIFloatManager::Park(RectTransform* rect) {
    if (rect) rect->setAnchoredPosition3D({kParked, kParked, 0});
}

void UIFloatManager::Awake() {
    MonoSingleton::Awake();
    // Read once here: changing maxPoolSize later does not resize these pools, so it has to be set
    // before Awake.
    const int capacity = maxPoolSize;
    m_poolFloatText = std::make_unique<ObjectPool<FloatTextHandle>>(
        capacity,
        [this]() -> FloatTextHandle {
            // An empty handle makes NewFloatText return null. A copy without a Text component is
            // destroyed so that it does not stay in the scene.
            if (!floatTextTemplate) return {};
            Ref<KestroEngine::SceneObject> copy = KestroEngine::Instantiate(*floatTextTemplate);
            auto text = std::make_shared<FloatText>();
            text->label = Ref(copy->GetComponent<KestroEngine::Text>());
            if (!text->label) {
                KestroEngine::Destroy(copy.get());
                return {};
            }
            text->rectTrans = Ref(text->label->rectTransform());
            copy->SetActive(true);
            return {text};
        },
        ObjectPool<FloatTextHandle>::ResetAction{},
        [](FloatTextHandle handle, bool kept) {
            // An item the pool does not keep is destroyed, since nothing would hand it out again.
            if (kept)
                Park(handle.text->rectTrans.get());
            else
                KestroEngine::Destroy(handle.text->label->sceneObject());
        });
    m_poolHeadInfo = std::make_unique<ObjectPool<Ref<UIHeadInfo>>>(
        capacity,
        [this]() -> Ref<UIHeadInfo> {
            if (!headInfoTemplate) return {};
            Ref<KestroEngine::SceneObject> copy = KestroEngine::Instantiate(*headInfoTemplate);
            Ref<UIHeadInfo> panel(copy->GetComponent<UIHeadInfo>());
            if (!panel) {
                KestroEngine::Destroy(copy.get());
                return {};
            }
            if (panel->transRoot) PlaceAtOrigin(*panel->transRoot, TransformOf(canvasHeadInfo), false);
            copy->SetActive(true);
            return panel;
        },
        [](Ref<UIHeadInfo> panel) {
            // Undoes Park: the root goes back to the canvas origin before the panel is used again.
            if (panel->transRoot) panel->transRoot->setAnchoredPosition3D(Vector3::zero());
            return panel;
        },
        [](Ref<UIHeadInfo> panel, bool kept) {
            if (kept)
                Park(panel->transRoot.get());
            else
                KestroEngine::Destroy(panel->sceneObject());
        });
    // Bubbles have no reset action, so a reused one can still be at its parked position; whoever
    // takes it from NewTalk has to place it.
    m_poolTalk = std::make_unique<ObjectPool<Ref<RectTransform>>>(
        capacity,
        [this]() -> Ref<RectTransform> {
            if (!talkTemplate) return {};
            Ref<KestroEngine::SceneObject> copy = KestroEngine::Instantiate(*talkTemplate);
            Ref<RectTransform> rect(copy->GetComponent<RectTransform>());
            if (!rect) {
                KestroEngine::Destroy(copy.get());
                return {};
            }
            PlaceAtOrigin(*rect, TransformOf(canvasTalk), false);
            copy->SetActive(true);
            return rect;
        },
        ObjectPool<Ref<RectTransform>>::ResetAction{},
        [](Ref<RectTransform> rect, bool kept) {
            if (kept)
                Park(rect.get());
            else
                KestroEngine::Destroy(rect->sceneObject());
        });
    transCanvasTop = Ref(TransformOf(canvasTop));
    transCanvasHeadInfo = Ref(TransformOf(canvasHeadInfo));
    transCanvasFight = Ref(TransformOf(canvasFight));
}

void UIFloatManager::Start() {
    MonoSingleton::Start();
    const Ref<KestroEngine::Canvas>* canvases[] = {&canvasTop, &canvasTalk, &canvasNum, &canvasHeadInfo,
                                                   &canvasFight};
    for (const Ref<KestroEngine::Canvas>* canvas : canvases) {
        if (!*canvas) continue;
        (*canvas)->setRenderMode(KestroEngine::RenderMode::ScreenSpaceCamera);
        auto* scaler = (*canvas)->sceneObject()->GetOrAddComponent<KestroEngine::CanvasScaler>();
        scaler->setUiScaleMode(KestroEngine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1280, 720});
        scaler->setScreenMatchMode(KestroEngine::CanvasScaler::ScreenMatchMode::Expand);
        (*canvas)->setWorldCamera(canvas == &canvasFight ? UIManager::fightCamera() : UIManager::uiCamera());
    }
}

FloatText* UIFloatManager::NewFloatText(const std::string& strText, int size,
                                        KestroEngine::Canvas* ownerCanvas, Vector2 vPos, Vector2 vSpeed,
                                        float fFadeInTime, float fFixedTime, float fFadeOutTime,
                                        int sameGroup, KestroEngine::FontStyle fontStyle, Ease xEaseType,
                                        Ease yEaseType, Ease sEaseType, bool shadow, bool outline,
                                        const Ref<KestroEngine::Font>& font, float scaleLevel) {
    std::shared_ptr<FloatText> text;
    // Drop texts whose labels went (a scene unload of a canvas, say) before counting.
    std::erase_if(m_listFloatText, [](const auto& t) { return !t->alive(); });
    // Below the limit a text comes from the pool. At the limit the oldest running text, first in
    // the list because new ones are appended, is cut short and reused: with a limit of 32, the
    // 33rd takes over the first. An empty list has no front to take, so it goes to the pool even
    // when the limit is 0.
    if (static_cast<int>(m_listFloatText.size()) < floatTextCapacity() || m_listFloatText.empty()) {
        text = m_poolFloatText->GetObj().text;
    } else {
        text = m_listFloatText.front();
        m_listFloatText.erase(m_listFloatText.begin());
    }
    if (!text) return nullptr;

    RectTransform& rect = *text->rectTrans;
    // A reused text can come from another canvas and carry its last scale, so parent, position,
    // rotation and scale are all set anew.
    rect.SetParent(ownerCanvas ? &ownerCanvas->sceneObject()->transform() : nullptr, true);
    rect.setAnchoredPosition3D({vPos.x, vPos.y, 0});
    rect.setLocalRotation(KestroEngine::Quaternion::identity());
    rect.setLocalScale(Vector3::one());
    KestroEngine::Text& label = *text->label;
    label.setText(strText);
    if (label.font() != font) label.setFont(font);
    // Size and style belong to the default font; any other font keeps its own.
    if (font && font == UIManager::defaultFont()) {
        label.setFontSize(size);
        label.setFontStyle(fontStyle);
    }
    text->setShadowEnable(shadow);
    text->setOutlineEnable(outline);
    text->vStartPos = vPos;
    text->fStartTime = KestroEngine::Time::realtimeSinceStartup();
    text->vSpeed = vSpeed;
    text->fFadeInTime = fFadeInTime;
    text->fFixedTime = fFixedTime;
    text->fFadeOutTime = fFadeOutTime;
    text->sameGroup = sameGroup;
    text->scaleLevel = scaleLevel;
    text->xEaseType = xEaseType;
    text->yEaseType = yEaseType;
    text->sEaseType = sEaseType;
    m_listFloatText.push_back(text);

    if (sameGroup != 0) {
        const float fontSize = static_cast<float>(label.fontSize());
        float y = vPos.y;
        // Walks from the newest neighbour to the oldest and keeps members of the group at least
        // one font size apart. With size 24 and a new text at y 100, an older one at 110 moves to
        // 124, and the next at 130 then moves to 148. Start heights are compared, not the animated
        // ones.
        for (size_t i = m_listFloatText.size() - 1; i-- > 0;) {
            FloatText& older = *m_listFloatText[i];
            if (older.sameGroup != sameGroup) continue;
            if (older.vStartPos.y - y < fontSize) {
                older.vStartPos.y = y + fontSize;
                // A pushed text also ages by a fifth of its life, so crowded groups clear sooner:
                // one lasting 4 s loses 0.8 s.
                older.fStartTime -= 0.2f * older.allTime();
            }
            y = older.vStartPos.y;
        }
    }
    // Meant for use right after the call: the same object is filled again for a later text once
    // this one expires or is cut short.
    return text.get();
}

void UIFloatManager::Update() {
    const float now = KestroEngine::Time::realtimeSinceStartup();
    // Runs backwards, so erasing entry i leaves the indexes still to be visited unchanged.
    for (size_t i = m_listFloatText.size(); i-- > 0;) {
        // The shared copy keeps the text alive after its list entry is erased, until it has been
        // pooled.
        const std::shared_ptr<FloatText> text = m_listFloatText[i];
        if (!text->alive()) {
            m_listFloatText.erase(m_listFloatText.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float elapsed = now - text->fStartTime;
        const float total = text->allTime();
        if (elapsed >= total) {
            m_listFloatText.erase(m_listFloatText.begin() + static_cast<std::ptrdiff_t>(i));
            m_poolFloatText->PoolObj({text});
            continue;
        }
        const float u = elapsed / total;
        // The eased value runs from 0 to total, so it acts as seconds travelled, which the speed
        // turns into units below.
        const float dx = EaseTool::easeValue(text->xEaseType, 0, total, u);
        const float dy = EaseTool::easeValue(text->yEaseType, 0, total, u);
        const float s = EaseTool::easeValue(text->sEaseType, 0.1f, 1.5f, u) * text->scaleLevel;

        float alpha = 1;
        // Alpha rises to 1, holds, then falls. For a tip (0.5, 3 and 0.5 s) it is 0.5 at 0.25 s, 1
        // at 2 s and 0.5 again at 3.75 s. A fade-in time of 0 skips the first division.
        if (elapsed < text->fFadeInTime)
            alpha = elapsed / text->fFadeInTime;
        else if (elapsed >= text->fFadeInTime + text->fFixedTime)
            alpha = 1 - (elapsed - text->fFadeInTime - text->fFixedTime) / text->fFadeOutTime;
        KestroEngine::Color color = text->label->color();
        color.a = alpha;
        text->label->setColor(color);

        text->rectTrans->setAnchoredPosition(
            {text->vStartPos.x + dx * text->vSpeed.x, text->vStartPos.y - dy * text->vSpeed.y});
        // A scale of about zero would make the text vanish, so it is shown at full size instead;
        // scaleLevel plays no part then.
        text->rectTrans->setLocalScale(s > KestroEngine::Mathf::Epsilon ? Vector3{s, s, 1} : Vector3::one());
    }
}

FloatText* UIFloatManager::NewFightNum(const std::string& strText, Vector2 vPos,
                                       const Ref<KestroEngine::Font>& font, float scaleLevel, int group) {
    UIFloatManager* manager = instance();
    if (!manager) return nullptr;
    // The size of 0 has no effect with a font other than UIManager's default, since NewFloatText
    // applies sizes to that font alone.
    return manager->NewFloatText(strText, 0, manager->canvasNum.get(), vPos, kFightSpeed, kFightIn,
                                 kFightHold, kFightOut, group, KestroEngine::FontStyle::Italic, Ease::linear,
                                 Ease::linear, Ease::easeOutElastic, false, false, font, scaleLevel);
}

FloatText* UIFloatManager::NewRedFightNum(const std::string& strText, Vector2 vPos, float scaleLevel,
                                          int group) {
    return NewFightNum(strText, vPos, redFightFont, scaleLevel, group);
}

FloatText* UIFloatManager::NewGreenFightNum(const std::string& strText, Vector2 vPos, float scaleLevel,
                                            int group) {
    return NewFightNum(strText, vPos, greenFightFont, scaleLevel, group);
}

// Starts a fifth of scaleHeight above the anchored origin, 144 for a height of 720. Tips share
// group 1, so a new one pushes earlier ones up; groups are matched by number alone, so a fight
// number given group 1 joins them.
FloatText* UIFloatManager::NewTopTip(const std::string& strText, int size) {
    UIFloatManager* manager = instance();
    if (!manager) return nullptr;
    return manager->NewFloatText(strText, size, manager->canvasTop.get(),
                                 {0, 0.2f * ScreenTool::scaleHeight()}, kTipSpeed, kTipIn, kTipHold, kTipOut,
                                 1, KestroEngine::FontStyle::Normal, Ease::linear, Ease::linear, Ease::None,
                                 false, false, UIManager::defaultFont(), 1);
}

// Null without a manager, and also when talkTemplate is missing or has no RectTransform.
RectTransform* UIFloatManager::NewTalk() {
    UIFloatManager* manager = instance();
    return manager ? manager->m_poolTalk->GetObj().get() : nullptr;
}

void UIFloatManager::PoolTalk(RectTransform* talkTrans) {
    UIFloatManager* manager = Existing();
    if (manager) manager->m_poolTalk->PoolObj(Ref(talkTrans));
}

// A panel passed as old is kept and at most has its name moved; null takes one from the pool. In
// fight mode the name hangs under the fight canvas, otherwise under the panel's own root.
UIHeadInfo* UIFloatManager::NewHeadInfo(UIHeadInfo* old, bool fightMode) {
    Ref<UIHeadInfo> panel(old);
    if (!panel) {
        UIFloatManager* manager = instance();
        if (!manager) return nullptr;
        panel = manager->m_poolHeadInfo->GetObj();
        if (!panel) return nullptr;
    }
    RectTransform* name = panel->transName.get();
    if (!name) return panel.get();
    KestroEngine::SceneObject& nameObject = *name->sceneObject();
    KestroEngine::Transform* fight = transCanvasFight.get();
    // Without a fight canvas the name's own layer is chosen, so the comparison below finds no
    // difference and the name stays where it is.
    const int layer = fightMode ? (fight ? fight->sceneObject()->layer() : nameObject.layer())
                                : panel->sceneObject()->layer();
    KestroEngine::Transform* parent = fightMode ? fight : panel->transRoot.get();
    // The layer doubles as the record of where the name hangs, so the move depends on the fight
    // canvas having a layer other than the panel's.
    if (nameObject.layer() == layer) return panel.get();
    nameObject.setLayer(layer);
    name->SetParent(parent, true);
    name->setAnchoredPosition3D(Vector3::zero());
    name->setLocalScale(Vector3::one());
    return panel.get();
}

void UIFloatManager::PoolHeadInfo(UIHeadInfo* headInfo) {
    UIFloatManager* manager = Existing();
    if (!manager || !headInfo || headInfo->IsDestroyed()) return;
    // Parking moves just transRoot, so a name left under the fight canvas would stay visible
    // there. It goes home first, and taking the panel's layer lets the next NewHeadInfo tell where
    // it hangs.
    if (RectTransform* name = headInfo->transName.get();
        name && name->sceneObject()->layer() != headInfo->sceneObject()->layer()) {
        name->sceneObject()->setLayer(headInfo->sceneObject()->layer());
        name->SetParent(headInfo->transRoot.get(), true);
        name->setAnchoredPosition3D(Vector3::zero());
        name->setLocalScale(Vector3::one());
    }
    manager->m_poolHeadInfo->PoolObj(Ref(headInfo));
}

// Disabling a canvas does not pause its texts: Update keeps ageing and pooling them, so they may
// be gone when it is enabled again.
void UIFloatManager::SetCanvasEnable(bool top, bool talk, bool num, bool headInfo, bool fight) {
    UIFloatManager* manager = Existing();
    if (!manager) return;
    const std::pair<Ref<KestroEngine::Canvas>*, bool> switches[] = {{&manager->canvasTop, top},
                                                                    {&manager->canvasTalk, talk},
                                                                    {&manager->canvasNum, num},
                                                                    {&manager->canvasHeadInfo, headInfo},
                                                                    {&manager->canvasFight, fight}};
    for (const auto& [canvas, on] : switches)
        if (*canvas) (*canvas)->setEnabled(on);
}
