/*
 * Shows a message box with a text, up to two buttons, an optional countdown and an optional "do
 * not show again" toggle. The Show functions write their inputs into shared fields through Open
 * and then ask UIManager for the window. The window copies those fields to its widgets in Reset,
 * and Step, run by Show and by each Update, drives the countdown, the moving dots and the delayed
 * hide. A button or an expired countdown ends in Answer, which hides the box, finishes clickSignal
 * and runs the callback. There is one set of inputs, so opening another box replaces those of the
 * current one.
 */
#include "ui/UIMsgbox.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "startup/UILoading.h"
#include "ui/UIManager.h"
#include "widgets/PlaceholderFormat.h"
#include "widgets/TweenScale.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIMsgbox, &UIBase::StaticType(), [](auto&) {})

namespace {

float Now() {
    return KestroEngine::Time::realtimeSinceStartup();
}

// Does nothing for a missing component or when the state already matches, so a box reset with the
// same style does not toggle its objects.
void SetShown(const KestroEngine::Component* component, bool shown) {
    if (component && component->sceneObject() && component->sceneObject()->activeSelf() != shown)
        component->sceneObject()->SetActive(shown);
}

void SetAnchored(KestroEngine::Component* component, const KestroEngine::Vector2& position) {
    if (!component) return;
    if (auto* rect = dynamic_cast<KestroEngine::RectTransform*>(component->transform()))
        rect->setAnchoredPosition(position);
}

// A missing component or one without a RectTransform gives a default vector, so Awake can record
// positions without checking.
KestroEngine::Vector2 AnchoredOf(const KestroEngine::Component* component) {
    if (!component) return {};
    const auto* rect = dynamic_cast<const KestroEngine::RectTransform*>(component->transform());
    return rect ? rect->anchoredPosition() : KestroEngine::Vector2{};
}

// Writes only on a real change, which lets Step call it repeatedly without touching an unchanged
// text.
void SetText(KestroEngine::Text* text, std::string value) {
    if (text && text->text() != value) text->setText(std::move(value));
}

// Decides which answer an expired countdown gives. Tip, TipOK and ChooseOK count as OK; the two
// Cancel styles count as Cancel.
bool CountsOnCancel(UIMsgbox::Style style) {
    return style == UIMsgbox::Style::TipCancel || style == UIMsgbox::Style::ChooseCancel;
}

}  // namespace

void UIMsgbox::ResetInput() {
    ResetInputAt(Now());
}

// The time is a parameter so that ResetStatics can use zero instead of reading the clock.
void UIMsgbox::ResetInputAt(float now) {
    style = Style::Tip;
    strContent.clear();
    // Step runs a countdown only for values above zero, so -1 means none, and a caller passing 0
    // gets none either.
    countdown = -1.0f;
    callbackFun.Clear();
    callbackParam = nullptr;
    strBtnOK = "确 定";
    strBtnCancel = "取 消";
    hideWhenLoading = true;
    contentLeft = false;
    contentFontSize = 24;
    delayHide = false;
    showMask = true;
    maskClickIgnore = false;
    maskClickClose = false;
    strTitle = "提 示";
    needTweenAni = true;
    withNotShowKey.clear();
    withNotShowCancel = false;
    owner.clear();
    // Scripts may have dropped the signal; waiters need one to wait on.
    if (!clickSignal) clickSignal = KestroEngine::MakeRef<WaitForSignal>();
    // The same signal object is armed again for each box, so code still holding it from an earlier
    // box now waits on the new one.
    clickSignal->setIsDone(false);
    clickRet = false;
    startTime = now;
}

// Goes further than ResetInput: it replaces the signal instead of arming the old one again, and
// drops the remembered "do not show" answers.
void UIMsgbox::ResetStatics() {
    ResetInputAt(0.0f);
    clickSignal = KestroEngine::MakeRef<WaitForSignal>();
    dictNotShow.clear();
}

void UIMsgbox::Open(Style shownStyle, std::string content, std::string title, MsgboxCallback callback,
                    KestroLua::AnyValue param, std::optional<float> countDown, std::string notShowKey) {
    // Resets first so nothing leaks from the previous box. Options that are not parameters here,
    // such as the mask or the button labels, fall back to their defaults, so values set before
    // this call are lost.
    ResetInput();
    style = shownStyle;
    strContent = std::move(content);
    callbackFun = std::move(callback);
    callbackParam = std::move(param);
    if (countDown) countdown = *countDown;
    strTitle = std::move(title);
    // An empty key leaves withNotShowKey empty, which hides the toggle in Reset and stores nothing
    // in Answer.
    if (!notShowKey.empty()) withNotShowKey = std::move(notShowKey);
    (void)UIManager::ShowAsync<UIMsgbox>();
}

void UIMsgbox::ShowTip(std::string content, std::string title) {
    Open(Style::TipOK, std::move(content), std::move(title));
}

void UIMsgbox::ShowTipCallback(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                               std::string title) {
    Open(Style::TipOK, std::move(content), std::move(title), std::move(callback), std::move(param));
}

// With TipOK the count appears on the OK button, and running out answers true.
void UIMsgbox::ShowTipCountDown(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                float countDown, std::string title) {
    Open(Style::TipOK, std::move(content), std::move(title), std::move(callback), std::move(param),
         countDown);
}

void UIMsgbox::ShowChoose(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                          std::string title) {
    // ChooseCancel and ChooseOK show the same two buttons; they differ only in which one carries a
    // countdown and is taken when it runs out.
    Open(Style::ChooseCancel, std::move(content), std::move(title), std::move(callback), std::move(param));
}

void UIMsgbox::ShowChooseWithNotShow(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                     std::string title, std::string key) {
    if (!IsNeedShow(key)) {
        // Suppressed: nothing shown, no static touched, the earlier answer (OK) given at once.
        if (callback) callback(true, param);
        return;
    }
    Open(Style::ChooseCancel, std::move(content), std::move(title), std::move(callback), std::move(param),
         std::nullopt, std::move(key));
}

// Running out counts as Cancel here, so the callback gets false if nobody clicks.
void UIMsgbox::ShowChooseCountDown(std::string content, MsgboxCallback callback, KestroLua::AnyValue param,
                                   float countDown, std::string title) {
    Open(Style::ChooseCancel, std::move(content), std::move(title), std::move(callback), std::move(param),
         countDown);
}

bool UIMsgbox::IsNeedShow(std::string_view key) {
    const auto it = dictNotShow.find(key);
    // A key is suppressed only when true was stored for it. An unknown key, or one stored with the
    // toggle off, still shows the box.
    return it == dictNotShow.end() || !it->second;
}

void UIMsgbox::Clear() {
    dictNotShow.clear();
}

void UIMsgbox::Awake() {
    UIBase::Awake();
    KestroEngine::Transform* root = transform();
    m_frame = Ref(UIManager::FindChildWidget<KestroEngine::RectTransform>(root, "Img_bg", true));
    m_cgMask = Ref(UIManager::FindChildWidget<KestroEngine::CanvasGroup>(root, "Img_mask", true));
    KestroEngine::Transform* frame = m_frame.get();
    m_textContent = Ref(UIManager::FindChildWidget<KestroEngine::Text>(frame, "Text_content", true));
    m_btnOK = Ref(UIManager::FindChildWidget<KestroEngine::Button>(frame, "Btn_ok", true));
    m_textOK = Ref(UIManager::FindChildWidget<KestroEngine::Text>(frame, "Btn_ok/Text", true));
    m_btnCancel = Ref(UIManager::FindChildWidget<KestroEngine::Button>(frame, "Btn_cancel", true));
    m_textCancel = Ref(UIManager::FindChildWidget<KestroEngine::Text>(frame, "Btn_cancel/Text", true));
    m_textTitle = Ref(UIManager::FindChildWidget<KestroEngine::Text>(frame, "ImageTitle/Text", true));
    m_toggleNotShow = Ref(UIManager::FindChildWidget<KestroEngine::Toggle>(frame, "ToggleNotShow", true));
    if (m_frame && m_frame->sceneObject())
        m_layout = Ref(m_frame->sceneObject()->GetComponent<KestroEngine::VerticalLayoutGroup>());
    // The buttons live inside this window and go with it.
    if (m_btnOK) m_btnOK->onClick().AddListener([this] { OnOK(); });
    if (m_btnCancel) m_btnCancel->onClick().AddListener([this] { OnCancel(); });
    // Recorded before PlaceButtons moves anything; the two-button styles return to these positions
    // after a single-button box has changed them.
    m_oriPosBtnOK = AnchoredOf(m_btnOK.get());
    m_oriPosBtnCancel = AnchoredOf(m_btnCancel.get());
}

void UIMsgbox::Show() {
    UIBase::Show();
    if (needTweenAni && m_frame && m_frame->sceneObject()) {
        if (TweenScale* tween =
                TweenScale::Begin(m_frame->sceneObject(), {1.0f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.2f, 0.0f))
            tween->method = EaseTool::EaseType::easeOutBack;
    }
    // The first frame already shows the right state.
    Step();
}

// Copies the shared inputs to the widgets. Each widget is checked for null, so a layout without
// one of them still works with the rest.
void UIMsgbox::Reset() {
    UIBase::Reset();
    // Drops a hide still pending from the previous answer, which would otherwise close the box
    // under its new inputs.
    m_nextFrameHide = false;
    if (m_textContent) {
        SetText(m_textContent.get(), strContent);
        m_textContent->setAlignment(contentLeft ? KestroEngine::TextAnchor::MiddleLeft
                                                : KestroEngine::TextAnchor::MiddleCenter);
        m_textContent->setFontSize(contentFontSize);
    }
    SetText(m_textTitle.get(), strTitle);
    SetText(m_textOK.get(), strBtnOK);
    SetText(m_textCancel.get(), strBtnCancel);
    PlaceButtons();
    if (m_cgMask) {
        m_cgMask->setAlpha(showMask ? 1.0f : 0.0f);
        m_cgMask->setInteractable(maskClickClose);
        m_cgMask->setBlocksRaycasts(!maskClickIgnore);
    }
    // Content ending in three dots gets an animated ending: "Loading..." keeps "Loading" as its
    // prefix. Content of just "..." gives an empty prefix, which still animates because the
    // optional is set.
    if (strContent.size() >= 3 && strContent.compare(strContent.size() - 3, 3, "...") == 0)
        m_dynamicDotPrefix = strContent.substr(0, strContent.size() - 3);
    else
        m_dynamicDotPrefix.reset();
    if (m_toggleNotShow) {
        m_toggleNotShow->setIsOn(false);
        SetShown(m_toggleNotShow.get(), !withNotShowKey.empty());
    }
    // Step's count is at least 1 while time is left, so this value never matches and the first
    // count is written.
    m_lastCountdownSecond = -999;
}

void UIMsgbox::PlaceButtons() {
    // Stays negative if no case matches, and the layout padding is then left alone.
    int bottom = -1;
    switch (style) {
        case Style::Tip:
            SetShown(m_btnOK.get(), false);
            SetAnchored(m_btnOK.get(), m_oriPosBtnOK);
            SetShown(m_btnCancel.get(), false);
            SetAnchored(m_btnCancel.get(), m_oriPosBtnCancel);
            bottom = 65;
            break;
        case Style::TipOK:
            SetShown(m_btnOK.get(), true);
            // A lone button moves to x = 0 but keeps its recorded height.
            SetAnchored(m_btnOK.get(), {0.0f, m_oriPosBtnOK.y});
            SetShown(m_btnCancel.get(), false);
            bottom = 120;
            break;
        case Style::TipCancel:
            SetShown(m_btnOK.get(), false);
            SetShown(m_btnCancel.get(), true);
            SetAnchored(m_btnCancel.get(), {0.0f, m_oriPosBtnCancel.y});
            bottom = 120;
            break;
        case Style::ChooseOK:
        case Style::ChooseCancel:
            SetShown(m_btnOK.get(), true);
            // Both positions are written back, since an earlier box may have moved one button to x
            // = 0.
            SetAnchored(m_btnOK.get(), m_oriPosBtnOK);
            SetShown(m_btnCancel.get(), true);
            SetAnchored(m_btnCancel.get(), m_oriPosBtnCancel);
            bottom = 120;
            break;
    }
    if (bottom >= 0 && m_layout) {
        // Only the bottom edge changes: 65 for a box without buttons, 120 to make room for a row
        // of them.
        KestroEngine::RectOffset padding = m_layout->padding();
        padding.bottom = bottom;
        m_layout->setPadding(padding);
    }
}

void UIMsgbox::Update() {
    UIBase::Update();
    Step();
}

void UIMsgbox::Step() {
    if (m_nextFrameHide) {
        // The box stays for the rest of the frame in which it was answered: answered in frame 100,
        // it hides at the first Step in frame 101 or later. Returning here also stops an expired
        // countdown from answering twice.
        if (KestroEngine::Time::frameCount() > m_nextFrameHideFrame) Hide();
        return;
    }
    KestroEngine::CanvasGroup* group = cacheCanvasGroup();
    KestroEngine::GraphicRaycaster* raycaster = cacheGraphicRaycaster();
    // While the loading screen is up, the box stays open but invisible and takes no input. The
    // countdown cannot fire, yet its time runs on: a 3 s box covered for 5 s answers on the first
    // Step after the cover goes.
    if (hideWhenLoading && UILoading::IsShowStatic()) {
        if (group && group->alpha() != 0.0f) group->setAlpha(0.0f);
        if (raycaster && raycaster->enabled()) raycaster->setEnabled(false);
        return;
    }
    if (group && group->alpha() != 1.0f) group->setAlpha(1.0f);
    if (raycaster && !raycaster->enabled()) raycaster->setEnabled(true);

    if (countdown > 0.0f) {
        const float elapsed = Now() - startTime;
        if (elapsed >= countdown) {
            if (CountsOnCancel(style))
                OnCancel();
            else
                OnOK();
            return;
        }
        // Whole seconds left, rounded up: a 3 s countdown shows 3 from its first frame, not 4.
        const int remaining = static_cast<int>(std::ceil(countdown - elapsed));
        // Written once per change of the shown count.
        if (remaining != m_lastCountdownSecond) {
            m_lastCountdownSecond = remaining;
            const std::string count = std::to_string(remaining);
            switch (style) {
                case Style::Tip:
                    // A Tip has no button to carry the count, so the count is put into the
                    // content, with strContent as the format.
                    SetText(m_textContent.get(), FormatWithArgument(strContent, count));
                    break;
                case Style::TipCancel:
                case Style::ChooseCancel:
                    // Built from the original label each time, not from the text on screen, so the
                    // counts do not pile up: "(3)" is replaced by "(2)".
                    SetText(m_textCancel.get(), strBtnCancel + "(" + count + ")");
                    break;
                case Style::TipOK:
                case Style::ChooseOK:
                    SetText(m_textOK.get(), strBtnOK + "(" + count + ")");
                    break;
            }
        }
        // The count owns the content of a Tip: no dots.
        if (style == Style::Tip) return;
    }

    if (m_dynamicDotPrefix) {
        // Every half second at the target frame rate; an unset rate counts as the start-up's 30.
        const int64_t rate = KestroEngine::Application::targetFrameRate() > 0
                                 ? KestroEngine::Application::targetFrameRate()
                                 : 30;
        // Doubling the frame count avoids halving the rate. At 30, frame 15 gives 30 / 30 = 1 and
        // shows two dots, frame 30 gives 2 and shows three, and frame 45 gives 3 % 3 = 0 and shows
        // one.
        const int64_t twice = 2 * KestroEngine::Time::frameCount();
        if (twice % rate == 0) {
            static constexpr const char* kDots[3] = {".  ", ".. ", "..."};
            SetText(m_textContent.get(), *m_dynamicDotPrefix + kDots[(twice / rate) % 3]);
        }
    }
}

void UIMsgbox::OnOK() {
    Answer(true);
}
void UIMsgbox::OnCancel() {
    Answer(false);
}

// Common end for both buttons and the countdown. The callback runs last, after the hide is done or
// scheduled, so it may open another box.
void UIMsgbox::Answer(bool ok) {
    // The toggle is stored only for the answer it belongs to. With withNotShowCancel false, OK
    // stores it and Cancel does not; with true it is the other way round.
    if (!withNotShowKey.empty() && withNotShowCancel != ok && m_toggleNotShow)
        dictNotShow[withNotShowKey] = m_toggleNotShow->isOn();
    if (delayHide) {
        m_nextFrameHide = true;
        m_nextFrameHideFrame = KestroEngine::Time::frameCount();
    } else {
        Hide();
    }
    if (clickSignal) clickSignal->setIsDone(true);
    clickRet = ok;
    // Cleared before the call, so a callback that opens the next box keeps that box's inputs.
    MsgboxCallback callback = std::move(callbackFun);
    callbackFun.Clear();
    // The parameter is moved out along with the callback, because Open would overwrite the shared
    // field while the callback is still using it.
    KestroLua::AnyValue param = std::move(callbackParam);
    callbackParam = nullptr;
    if (callback) callback(ok, param);
}
