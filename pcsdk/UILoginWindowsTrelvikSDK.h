#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pcsdk/ConfigWindowsTrelvikSDK.h"
#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

// The sign-in window: account sign-in with the remembered logins, registration (account step, then the
// real-name step when the server asks for it) and phone sign-in (number step, then SMS-code step). A
// pending request lives only in its button's label; a remembered login signs in by uid and token.
class UILoginWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UILoginWindowsTrelvikSDK)

public:
    using LoginConfig = ConfigWindowsTrelvikSDK::LoginConfig;

    UILoginWindowsTrelvikSDK() = default;

    // Hides the float ball and the user centre, clears the account data and opens this window.
    static void Open();
    // Makes the facade and the configuration window open this window.
    static void InstallAsLoginWindow();

    void Show() override;
    void Reset() override;
    void Hide() override;

    bool isLoginShow() const { return Active(m_panelLogin); }
    bool isRegisterShow() const { return Active(m_panelRegister); }
    bool isLoginPhoneShow() const { return Active(m_panelPhoneLogin); }
    bool isLoginPhoneNumberShow() const { return Active(m_loginPhoneNumberPanel); }
    bool isLoginVerifyCodeShow() const { return Active(m_loginPhoneVerifyCodePanel); }
    bool isRegisterRealNameShow() const { return Active(m_registerRealNamePanel); }

    bool waitingLoginStatus() const;
    void setWaitingLoginStatus(bool waiting);
    bool waitingVerifyCodeStatus() const;
    void setWaitingVerifyCodeStatus(bool waiting);
    bool waitingLoginByVerifyCodeStatus() const;
    void setWaitingLoginByVerifyCodeStatus(bool waiting);
    bool waitingRegisterStatus() const;
    void setWaitingRegisterStatus(bool waiting);

    const std::vector<LoginConfig>& loginList() const { return m_loginList; }
    const std::optional<LoginConfig>& curSelectCfg() const { return m_curSelectCfg; }

    void SwitchPanel(KestroEngine::SceneObject* panel);
    void SwitchRegisterPanel(KestroEngine::SceneObject* panel, bool resetData);
    void SwitchLoginPhonePanel(KestroEngine::SceneObject* panel);

    void OnClickLoginDropdown(int index);
    void OnChangeAccountInput(std::string value);
    void OnClickLoginOK();
    void OnClickForgetPwd();
    void OnClickViewProtocol();
    void OnClickRegisterPanel();
    void OnClickPhoneLoginPanel();
    void OnClickBackLogin();
    void OnClickRegisterAccountOK();
    void OnClickRegisterRealNameOK();
    void OnClickBackRegisterAccount();
    void OnToggleRegisterAccountShowPwd(bool isOn);
    void OnClickSendVerifyCode();
    void OnClickResendVerifyCode();
    void OnClickLoginByVerifyCode();
    void OnClickBackLoginPhone();

    // "0" signed in, "1" refused by the server, "2" transport failure; the result goes to the game.
    std::string OnProcessLoginMsg(const std::optional<std::string>& err,
                                  const std::optional<std::string>& content, const std::string& tag);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool Active(const KestroEngine::Ref<KestroEngine::SceneObject>& obj) {
        return obj && !obj->IsDestroyed() && obj->activeSelf();
    }

    void InitializeLoginPanel(KestroEngine::Transform* root);
    void InitializeRegisterPanel(KestroEngine::Transform* root);
    void InitializeLoginPhonePanel(KestroEngine::Transform* root);

    void ResetLoginPanel();
    void RefershLoginVariantInputData();
    void RefershLoginVariantInputPosition();
    void ShowRegisterAccountPanel(bool resetData);
    void ShowRegisterRealNamePanel(bool resetData);
    void ShowLoginPhoneNumberPanel();
    void ShowLoginPhoneVerifyCodePanel();
    void RefeshPhoneVerifyCodeResendCountDown();
    void AllWaitingOff();

    void OnLoginCallback(std::optional<std::string> err, std::optional<std::string> content);
    void OnLoginByVerifyCodeCallback(std::optional<std::string> err, std::optional<std::string> content);
    void OnRegisterCallback(std::optional<std::string> err, std::optional<std::string> content);
    void OnSendVerifyCodeCallback(std::optional<std::string> err, std::optional<std::string> content);
    void OnLoginSuccess();

    KestroEngine::Ref<KestroEngine::SceneObject> m_frame;
    KestroEngine::Ref<KestroEngine::SceneObject> m_panelLogin;
    KestroEngine::Ref<KestroEngine::SceneObject> m_panelRegister;
    KestroEngine::Ref<KestroEngine::SceneObject> m_panelPhoneLogin;
    KestroEngine::Ref<KestroEngine::InputField> m_loginAccount;
    KestroEngine::Ref<KestroEngine::InputField> m_loginPassword;
    KestroEngine::Ref<KestroEngine::Dropdown> m_loginDropdown;
    KestroEngine::Ref<KestroEngine::Text> m_loginBtnOK;
    std::vector<LoginConfig> m_loginList;
    std::optional<LoginConfig> m_curSelectCfg;
    KestroEngine::Ref<KestroEngine::SceneObject> m_loginPhoneNumberPanel;
    KestroEngine::Ref<KestroEngine::InputField> m_loginPhoneNumber;
    KestroEngine::Ref<KestroEngine::Text> m_loginPhoneNumberBtnOK;
    KestroEngine::Ref<KestroEngine::SceneObject> m_loginPhoneVerifyCodePanel;
    KestroEngine::Ref<KestroEngine::InputField> m_loginPhoneVerifyCode;
    KestroEngine::Ref<KestroEngine::Text> m_loginPhoneVerifyCodeDesc;
    KestroEngine::Ref<KestroEngine::Text> m_loginPhoneVerifyCodeBtnOK;
    KestroEngine::Ref<KestroEngine::Text> m_loginPhoneVerifyCodeBtnResendCountDown;
    KestroEngine::Ref<KestroEngine::Text> m_loginPhoneVerifyCodeBtnResendNormal;
    KestroEngine::Ref<KestroEngine::SceneObject> m_registerAccountPanel;
    KestroEngine::Ref<KestroEngine::InputField> m_registerAccount;
    KestroEngine::Ref<KestroEngine::InputField> m_registerAccountPwd;
    KestroEngine::Ref<KestroEngine::Text> m_registerAccountBtnOK;
    KestroEngine::Ref<KestroEngine::Toggle> m_registerAccountShowPwd;
    KestroEngine::Ref<KestroEngine::SceneObject> m_registerRealNamePanel;
    KestroEngine::Ref<KestroEngine::InputField> m_registerRealName;
    KestroEngine::Ref<KestroEngine::InputField> m_registerRealNameID;
    KestroEngine::Ref<KestroEngine::Text> m_registerRealNameBtnOK;
};
