#pragma once

#include <optional>
#include <string>

#include "bridge/Delegate.h"
#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

// Binds an invite code to the signed-in account and hands the accepted code to the caller. While its
// request is pending the OK label reads "确认中..." and OK and close only say so.
class UIInputInviteCodeWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UIInputInviteCodeWindowsTrelvikSDK)

public:
    struct CallbackInviteCodeTag;
    using CallbackInviteCode = KestroLua::Delegate<void(std::string), CallbackInviteCodeTag>;

    UIInputInviteCodeWindowsTrelvikSDK() = default;

    static inline CallbackInviteCode s_callback;

    static void Open(CallbackInviteCode callback);

    void Show() override;
    void Hide() override;

    bool waitingRequestStatus() const;
    void setWaitingRequestStatus(bool waiting);

    void OnClickClose();
    void OnClickOK();

protected:
    void Awake() override;

private:
    void OnRequestCallback(std::optional<std::string> err, std::optional<std::string> content);

    KestroEngine::Ref<KestroEngine::InputField> m_inviteCode;
    KestroEngine::Ref<KestroEngine::Text> m_textBtnOK;
};
