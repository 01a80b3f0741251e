#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "bridge/AnyValue.h"
#include "bridge/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "script/WaitForSignal.h"
#include "ui/UIBase.h"

// The one message box: a title, a text, up to two buttons, an optional countdown that answers by itself,
// animated dots for a waiting text and an optional not-show toggle by key. Callers reset the static
// inputs, set the ones they need and open the window; each show reads the statics, so a new request
// replaces the box on screen. Answers complete clickSignal and raise the callback once.
class UIMsgbox : public UIBase {
    KESTRO_COMPONENT(UIMsgbox)

public:
    enum class Style : int32_t { Tip = 0, TipOK = 1, TipCancel = 2, ChooseOK = 3, ChooseCancel = 4 };
    struct MsgboxCallbackTag;
    // (bOK, callbackParam): true for OK, false for Cancel.
    using MsgboxCallback = KestroLua::Delegate<void(bool, KestroLua::AnyValue), MsgboxCallbackTag>;

    UIMsgbox() = default;

    static inline Style style = Style::Tip;
    static inline std::string strContent;
    static inline float countdown = -1.0f;
    static inline MsgboxCallback callbackFun;
    static inline KestroLua::AnyValue callbackParam;
    static inline std::string strBtnOK = "确 定";
    static inline std::string strBtnCancel = "取 消";
    static inline bool hideWhenLoading = true;
    static inline bool contentLeft = false;
    static inline int32_t contentFontSize = 24;
    static inline bool delayHide = false;
    static inline bool showMask = true;
    static inline bool maskClickIgnore = false;
    static inline bool maskClickClose = false;
    static inline std::string strTitle = "提 示";
    static inline bool needTweenAni = true;
    static inline std::string withNotShowKey;
    static inline bool withNotShowCancel = false;
    static inline std::string owner;
    static inline KestroEngine::Ref<WaitForSignal> clickSignal = KestroEngine::MakeRef<WaitForSignal>();
    static inline bool clickRet = false;
    static inline float startTime = 0.0f;
    static inline std::map<std::string, bool, std::less<>> dictNotShow;

    static void ResetInput();
    static void ShowTip(std::string content, std::string title);
    static void ShowTipCallback(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                std::string title);
    static void ShowTipCountDown(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                 float countDown, std::string title);
    static void ShowChoose(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                           std::string title);
    static void ShowChooseWithNotShow(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                      std::string title, std::string key);
    static void ShowChooseCountDown(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                    float countDown, std::string title);
    // False only when the not-show answer for key is true.
    static bool IsNeedShow(std::string_view key);
    static void Clear();

    // The two buttons' handlers; the countdown presses them too.
    void OnOK();
    void OnCancel();

    void Show() override;
    void Reset() override;

    // Tests: the values of the static creation, the not-show answers emptied.
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

private:
    static void ResetInputAt(float now);
    // The shared body of the Show* entry points: fresh inputs, then the given ones, then the window.
    static void Open(Style shownStyle, std::string content, std::string title, MsgboxCallback callback = {},
                     KestroLua::AnyValue param = nullptr, std::optional<float> countDown = std::nullopt,
                     std::string notShowKey = {});
    void Step();
    void Answer(bool ok);
    void PlaceButtons();

    KestroEngine::Ref<KestroEngine::RectTransform> m_frame;
    KestroEngine::Ref<KestroEngine::CanvasGroup> m_cgMask;
    KestroEngine::Ref<KestroEngine::Text> m_textContent;
    KestroEngine::Ref<KestroEngine::Button> m_btnOK;
    KestroEngine::Ref<KestroEngine::Text> m_textOK;
    KestroEngine::Ref<KestroEngine::Button> m_btnCancel;
    KestroEngine::Ref<KestroEngine::Text> m_textCancel;
    KestroEngine::Ref<KestroEngine::Text> m_textTitle;
    KestroEngine::Ref<KestroEngine::Toggle> m_toggleNotShow;
    KestroEngine::Ref<KestroEngine::VerticalLayoutGroup> m_layout;
    bool m_nextFrameHide = false;
    int64_t m_nextFrameHideFrame = 0;  // the frame of the answer: the box hides in a later one
    KestroEngine::Vector2 m_oriPosBtnOK;
    KestroEngine::Vector2 m_oriPosBtnCancel;
    std::optional<std::string> m_dynamicDotPrefix;
    int m_lastCountdownSecond = -999;
};
