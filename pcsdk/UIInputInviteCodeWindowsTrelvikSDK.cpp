/*
 * Collects an invite code, sends it to the server and reports the accepted code through a one-shot
 * callback. Open stores the callback and shows the window; OK validates and sends, and the answer
 * either leaves the window open for another try or closes it and calls back. The OK label doubles
 * as the pending flag, and hiding the window resets both the label and the callback.
 */
#include "pcsdk/UIInputInviteCodeWindowsTrelvikSDK.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/HttpUserWindowsTrelvikSDK.h"
#include "pcsdk/TrelvikEnvelope.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "pcsdk/VerifyWindowsTrelvikSDK.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIInputInviteCodeWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

namespace {
// Both written to the label and compared with it, so the waiting and idle texts must stay
// different.
constexpr const char* kWaitingLabel = "确认中...";
constexpr const char* kIdleLabel = "确定";
constexpr const char* kWaitingTip = "正在确认中...";
}  // namespace

void UIInputInviteCodeWindowsTrelvikSDK::Open(CallbackInviteCode callback) {
    // There is a single slot for the whole class: opening again replaces a callback that has not
    // yet been used.
    s_callback = std::move(callback);
    (void)UIManager::ShowAsync<UIInputInviteCodeWindowsTrelvikSDK>();
}

void UIInputInviteCodeWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    ListenButtonClick(FindGameObject("Frame/BtnClose"),
                      Guard(this, &UIInputInviteCodeWindowsTrelvikSDK::OnClickClose));
    m_inviteCode = Ref(FindInputField("Frame/InviteCode/InputField"));
    m_textBtnOK = Ref(FindText("Frame/BtnOK/Text"));
    ListenButtonClick(FindGameObject("Frame/BtnOK"),
                      Guard(this, &UIInputInviteCodeWindowsTrelvikSDK::OnClickOK));
}

bool UIInputInviteCodeWindowsTrelvikSDK::waitingRequestStatus() const {
    // Without a bound label the window never counts as waiting.
    return m_textBtnOK && m_textBtnOK->text() == kWaitingLabel;
}

void UIInputInviteCodeWindowsTrelvikSDK::setWaitingRequestStatus(bool waiting) {
    if (m_textBtnOK) m_textBtnOK->setText(waiting ? kWaitingLabel : kIdleLabel);
}

void UIInputInviteCodeWindowsTrelvikSDK::Show() {
    UIBaseWindowsTrelvikSDK::Show();
    if (m_inviteCode) m_inviteCode->setText("");
    setWaitingRequestStatus(false);
}

void UIInputInviteCodeWindowsTrelvikSDK::Hide() {
    UIBaseWindowsTrelvikSDK::Hide();
    setWaitingRequestStatus(false);
    // A callback lasts for one showing at most, so a cancelled entry cannot report to its old
    // caller later.
    s_callback.Clear();
}

void UIInputInviteCodeWindowsTrelvikSDK::OnClickClose() {
    if (waitingRequestStatus()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(kWaitingTip);
        return;
    }
    Hide();
}

void UIInputInviteCodeWindowsTrelvikSDK::OnClickOK() {
    if (waitingRequestStatus()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(kWaitingTip);
        return;
    }
    const std::optional<std::string> code =
        m_inviteCode ? std::optional<std::string>(m_inviteCode->text()) : std::nullopt;
    // A rejected code sends nothing and leaves the label idle, so the player can correct it and
    // press OK again.
    if (!VerifyWindowsTrelvikSDK::IsValidInviteCode(code, true)) return;
    HttpInviteCodeWindowsTrelvikSDK::Request(
        *code, Guard(this, &UIInputInviteCodeWindowsTrelvikSDK::OnRequestCallback));
    setWaitingRequestStatus(true);
}

void UIInputInviteCodeWindowsTrelvikSDK::OnRequestCallback(std::optional<std::string> err,
                                                           std::optional<std::string> content) {
    // Comes before any outcome is handled: both failure paths return with the window still open
    // and must leave OK usable.
    setWaitingRequestStatus(false);
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        UITipWindowsTrelvikSDK::OpenWithProductName("确认失败，请重试");
        return;
    }
    const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
    if (!envelope.succeeded()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(envelope.message);
        return;
    }
    const std::string inviteCode = envelope.DataString("invite_code");
    // Copied first because Hide clears s_callback.
    const CallbackInviteCode callback = s_callback;
    // Closing before the call lets the callback open this window again; a Hide after it would
    // close that new showing and drop its callback.
    Hide();
    if (callback)
        callback(inviteCode);
    else
        DebugWindowsTrelvikSDK::LogWarning("Recv invite_code: " + inviteCode);
    UITipWindowsTrelvikSDK::OpenWithProductName("绑定成功");
}
