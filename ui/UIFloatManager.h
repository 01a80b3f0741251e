#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "tools/MonoSingleton.h"
#include "tools/ObjectPool.h"
#include "ui/FloatText.h"
#include "ui/UIHeadInfo.h"
#include "widgets/EaseTool.h"

// The floating layer over the game scene: fight numbers and top tips that rise and fade, the units'
// speech bubbles and head-up panels. Five overlay canvases and three pools of reusable items, which
// stay active and are parked off-screen when returned. One instance, kept across scene loads.
class UIFloatManager : public MonoSingleton<UIFloatManager> {
    KESTRO_COMPONENT(UIFloatManager)

public:
    // A pooled floating text; false once its label is gone.
    struct FloatTextHandle {
        std::shared_ptr<FloatText> text;
        explicit operator bool() const noexcept { return text && text->alive(); }
    };

    UIFloatManager();

    KestroEngine::Ref<KestroEngine::SceneObject> floatTextTemplate;
    KestroEngine::Ref<KestroEngine::SceneObject> talkTemplate;
    KestroEngine::Ref<KestroEngine::SceneObject> headInfoTemplate;
    KestroEngine::Ref<KestroEngine::Canvas> canvasTop;
    KestroEngine::Ref<KestroEngine::Canvas> canvasTalk;
    KestroEngine::Ref<KestroEngine::Canvas> canvasNum;
    KestroEngine::Ref<KestroEngine::Canvas> canvasHeadInfo;
    KestroEngine::Ref<KestroEngine::Canvas> canvasFight;

    static inline KestroEngine::Ref<KestroEngine::Transform> transCanvasTop;
    static inline KestroEngine::Ref<KestroEngine::Transform> transCanvasHeadInfo;
    static inline KestroEngine::Ref<KestroEngine::Transform> transCanvasFight;
    static inline KestroEngine::Ref<KestroEngine::Font> redFightFont;
    static inline KestroEngine::Ref<KestroEngine::Font> greenFightFont;
    static inline int maxPoolSize = 32;

    static FloatText* NewRedFightNum(const std::string& strText, KestroEngine::Vector2 vPos, float scaleLevel,
                                     int group);
    static FloatText* NewGreenFightNum(const std::string& strText, KestroEngine::Vector2 vPos,
                                       float scaleLevel, int group);
    static FloatText* NewFightNum(const std::string& strText, KestroEngine::Vector2 vPos,
                                  const KestroEngine::Ref<KestroEngine::Font>& font, float scaleLevel,
                                  int group);
    static FloatText* NewTopTip(const std::string& strText, int size);
    static KestroEngine::RectTransform* NewTalk();
    static void PoolTalk(KestroEngine::RectTransform* talkTrans);
    static UIHeadInfo* NewHeadInfo(UIHeadInfo* old, bool fightMode);
    static void PoolHeadInfo(UIHeadInfo* headInfo);
    static void SetCanvasEnable(bool top, bool talk, bool num, bool headInfo, bool fight);

    // Starts one floating text on ownerCanvas; null without a text template.
    FloatText* NewFloatText(const std::string& strText, int size, KestroEngine::Canvas* ownerCanvas,
                            KestroEngine::Vector2 vPos, KestroEngine::Vector2 vSpeed, float fFadeInTime,
                            float fFixedTime, float fFadeOutTime, int sameGroup,
                            KestroEngine::FontStyle fontStyle, EaseTool::EaseType xEaseType,
                            EaseTool::EaseType yEaseType, EaseTool::EaseType sEaseType, bool shadow,
                            bool outline, const KestroEngine::Ref<KestroEngine::Font>& font,
                            float scaleLevel);

    const std::vector<std::shared_ptr<FloatText>>& liveTexts() const noexcept { return m_listFloatText; }

    // Tests: forget the statics.
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The registered instance's going drops the canvas transforms it published.
    void OnDestroy() override;

private:
    static void Park(KestroEngine::RectTransform* rect);
    int floatTextCapacity() const noexcept { return m_poolFloatText ? m_poolFloatText->maxCount : 0; }

    std::vector<std::shared_ptr<FloatText>> m_listFloatText;
    std::unique_ptr<ObjectPool<FloatTextHandle>> m_poolFloatText;
    std::unique_ptr<ObjectPool<KestroEngine::Ref<KestroEngine::RectTransform>>> m_poolTalk;
    std::unique_ptr<ObjectPool<KestroEngine::Ref<UIHeadInfo>>> m_poolHeadInfo;
};
