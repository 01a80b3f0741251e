/*
 * Runs sign-in by password, remembered token or phone code, as well as registration, in one window
 * with three exclusive panels. Button handlers validate the fields, send a request and mark their
 * button as waiting; the callbacks clear that mark, and login and registration answers meet in
 * OnProcessLoginMsg. That method stores the user in the shared data, saves the login, swaps this
 * window for the float ball and reports the result to the game. Switching panels resets the flow
 * being entered and the waiting marks of the others. Open clears the shared data before showing
 * anything.
 */
#include "pcsdk/UILoginWindowsTrelvikSDK.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "pcsdk/CallbackWindowsTrelvikSDK.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/HttpAccountWindowsTrelvikSDK.h"
#include "pcsdk/LoginWindowEntry.h"
#include "pcsdk/TrelvikEnvelope.h"
#include "pcsdk/UIFloatBallWindowsTrelvikSDK.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "pcsdk/UIUserCenterWindowsTrelvikSDK.h"
#include "pcsdk/VerifyWindowsTrelvikSDK.h"
#include "tools/DictionaryReader.h"
#include "ui/UIManager.h"
#include "widgets/TweenText.h"
#include "widgets/UIAction.h"

using namespace KestroEngine;
using Data = DataWindowsTrelvikSDK;
using Verify = VerifyWindowsTrelvikSDK;

KESTRO_DEFINE_TYPE(UILoginWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

namespace {

constexpr const char* kInviteCode = "0";

// Used by both the password button and the phone code button. Each state is read from its own
// label, so the two logins do not block one another through this text.
constexpr const char* kLoginWaiting = "登录中...";
constexpr const char* kLoginIdle = "立即登录";
constexpr const char* kSendWaiting = "发送中...";
constexpr const char* kSendIdle = "发送验证码";
constexpr const char* kRegisterWaiting = "注册中...";
constexpr const char* kRegisterIdle = "快速注册";
// Shown on the account step's button when a real-name step follows it, since that button then
// sends no request.
constexpr const char* kRegisterNext = "下一步";

constexpr const char* kTipLoggingIn = "正在登录中...";
constexpr const char* kTipSending = "正在发送中...";
constexpr const char* kTipRegistering = "正在注册中...";
constexpr const char* kRetrySuffix = "失败，请重试";

bool LabelIs(const Ref<Text>& label, const char* text) {
    // An unbound label reads as not waiting.
    return label && label->text() == text;
}

void SetLabel(const Ref<Text>& label, const char* text) {
    if (label) label->setText(text);
}

std::optional<std::string> TextOf(const Ref<InputField>& field) {
    // A missing field gives nullopt and a blank one gives an empty string, so the validators can
    // tell them apart.
    return field ? std::optional<std::string>(field->text()) : std::nullopt;
}

void SetField(const Ref<InputField>& field, const std::string& text) {
    if (field) field->setText(text);
}

void SetActive(const Ref<SceneObject>& obj, bool active) {
    // The reference can outlive its scene object, so the destroyed state is tested besides null.
    if (obj && !obj->IsDestroyed()) obj->SetActive(active);
}

void Tip(const std::string& text) {
    UITipWindowsTrelvikSDK::OpenWithProductName(text);
}

}  // namespace

void UILoginWindowsTrelvikSDK::Open() {
    // The windows of a signed-in session close first. The data is cleared before showing because
    // the panels fill themselves from it, for example with the phone number.
    UIManager::Hide<UIFloatBallWindowsTrelvikSDK>();
    UIManager::Hide<UIUserCenterWindowsTrelvikSDK>();
    Data::Clear();
    (void)UIManager::ShowAsync<UILoginWindowsTrelvikSDK>();
}

void UILoginWindowsTrelvikSDK::InstallAsLoginWindow() {
    // LoginWindowEntry reaches this window only through the opener set here, so this has to run
    // before the initialise window asks for the login window.
    LoginWindowEntry::SetOpener(&UILoginWindowsTrelvikSDK::Open);
}

void UILoginWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    m_frame = Ref(FindGameObject("Frame"));
    m_panelLogin = Ref(FindGameObject("Frame/PanelLogin"));
    m_panelRegister = Ref(FindGameObject("Frame/PanelRegister"));
    m_panelPhoneLogin = Ref(FindGameObject("Frame/PanelPhoneLogin"));
    // A missing panel leaves its parts unbound rather than looked up under the window root.
    if (m_panelLogin) InitializeLoginPanel(&m_panelLogin->transform());
    if (m_panelRegister) InitializeRegisterPanel(&m_panelRegister->transform());
    if (m_panelPhoneLogin) InitializeLoginPhonePanel(&m_panelPhoneLogin->transform());
}

// Paths are relative to the panel. The text under BtnLogin is kept rather than the button, because
// it carries the waiting state and its parent is the button that gets moved.
void UILoginWindowsTrelvikSDK::InitializeLoginPanel(Transform* root) {
    using Self = UILoginWindowsTrelvikSDK;
    m_loginAccount = Ref(FindInputField("Account/InputField", root));
    if (m_loginAccount)
        ListenInputFieldChange(m_loginAccount->sceneObject(), Guard(this, &Self::OnChangeAccountInput));
    m_loginPassword = Ref(FindInputField("Password/InputField", root));
    m_loginDropdown = Ref(FindDropdown("Account/InputField/Dropdown", root));
    if (m_loginDropdown)
        ListenDropdownClick(m_loginDropdown->sceneObject(), Guard(this, &Self::OnClickLoginDropdown));
    m_loginBtnOK = Ref(FindText("BtnLogin/Text", root));
    ListenButtonClick(FindGameObject("Password/BtnForgetPwd", root), Guard(this, &Self::OnClickForgetPwd));
    ListenButtonClick(FindGameObject("BtnLogin", root), Guard(this, &Self::OnClickLoginOK));
    ListenButtonClick(FindGameObject("BtnRegister", root), Guard(this, &Self::OnClickRegisterPanel));
    ListenButtonClick(FindGameObject("BtnPhoneLogin", root), Guard(this, &Self::OnClickPhoneLoginPanel));
}

// Binds the two steps of registration. Back on the account step leaves for the login panel, while
// back on the real-name step returns to the account step with its input kept.
void UILoginWindowsTrelvikSDK::InitializeRegisterPanel(Transform* root) {
    using Self = UILoginWindowsTrelvikSDK;
    m_registerAccountPanel = Ref(FindGameObject("PanelInputAccount", root));
    m_registerAccount = Ref(FindInputField("PanelInputAccount/Account/InputField", root));
    m_registerAccountPwd = Ref(FindInputField("PanelInputAccount/Password/InputField", root));
    m_registerAccountBtnOK = Ref(FindText("PanelInputAccount/BtnOK/Text", root));
    m_registerAccountShowPwd = Ref(FindToggle("PanelInputAccount/Password/Toggle", root));
    if (m_registerAccountShowPwd)
        ListenToggleChange(m_registerAccountShowPwd->sceneObject(),
                           Guard(this, &Self::OnToggleRegisterAccountShowPwd));
    ListenButtonClick(FindGameObject("PanelInputAccount/BtnOK", root),
                      Guard(this, &Self::OnClickRegisterAccountOK));
    ListenButtonClick(FindGameObject("PanelInputAccount/BtnBack", root),
                      Guard(this, &Self::OnClickBackLogin));
    m_registerRealNamePanel = Ref(FindGameObject("PanelInputRealName", root));
    m_registerRealName = Ref(FindInputField("PanelInputRealName/Name/InputField", root));
    m_registerRealNameID = Ref(FindInputField("PanelInputRealName/ID/InputField", root));
    m_registerRealNameBtnOK = Ref(FindText("PanelInputRealName/BtnOK/Text", root));
    ListenButtonClick(FindGameObject("PanelInputRealName/BtnOK", root),
                      Guard(this, &Self::OnClickRegisterRealNameOK));
    ListenButtonClick(FindGameObject("PanelInputRealName/BtnBack", root),
                      Guard(this, &Self::OnClickBackRegisterAccount));
    ListenButtonClick(FindGameObject("BtnViewProtocol", root), Guard(this, &Self::OnClickViewProtocol));
}

void UILoginWindowsTrelvikSDK::InitializeLoginPhonePanel(Transform* root) {
    using Self = UILoginWindowsTrelvikSDK;
    // The resend button sits inside the code's input field. Its path serves for the button itself
    // and for the two labels that take turns on it.
    constexpr const char* resend = "PanelInputVerifyCode/VerifyCode/InputField/BtnReSend";
    m_loginPhoneNumberPanel = Ref(FindGameObject("PanelInputPhoneNumber", root));
    m_loginPhoneNumber = Ref(FindInputField("PanelInputPhoneNumber/PhoneNumber/InputField", root));
    m_loginPhoneNumberBtnOK = Ref(FindText("PanelInputPhoneNumber/BtnOK/Text", root));
    m_loginPhoneVerifyCodePanel = Ref(FindGameObject("PanelInputVerifyCode", root));
    m_loginPhoneVerifyCode = Ref(FindInputField("PanelInputVerifyCode/VerifyCode/InputField", root));
    m_loginPhoneVerifyCodeDesc = Ref(FindText("PanelInputVerifyCode/Desc", root));
    m_loginPhoneVerifyCodeBtnOK = Ref(FindText("PanelInputVerifyCode/BtnOK/Text", root));
    m_loginPhoneVerifyCodeBtnResendCountDown = Ref(FindText(std::string(resend) + "/TextCountDown", root));
    m_loginPhoneVerifyCodeBtnResendNormal = Ref(FindText(std::string(resend) + "/TextNormal", root));
    ListenButtonClick(FindGameObject("PanelInputPhoneNumber/BtnBack", root),
                      Guard(this, &Self::OnClickBackLogin));
    ListenButtonClick(FindGameObject("PanelInputVerifyCode/BtnBack", root),
                      Guard(this, &Self::OnClickBackLoginPhone));
    ListenButtonClick(FindGameObject("PanelInputPhoneNumber/BtnOK", root),
                      Guard(this, &Self::OnClickSendVerifyCode));
    ListenButtonClick(FindGameObject(resend, root), Guard(this, &Self::OnClickResendVerifyCode));
    ListenButtonClick(FindGameObject("PanelInputVerifyCode/BtnOK", root),
                      Guard(this, &Self::OnClickLoginByVerifyCode));
    ListenButtonClick(FindGameObject("BtnViewProtocol", root), Guard(this, &Self::OnClickViewProtocol));
}

void UILoginWindowsTrelvikSDK::Show() {
    UIBaseWindowsTrelvikSDK::Show();
    // Runs on each showing, so the remembered logins are read afresh and the window opens on the
    // login panel whatever was visible before.
    SwitchPanel(m_panelLogin.get());
    TweenOpen(m_frame.get());
}

void UILoginWindowsTrelvikSDK::Reset() {
    SwitchPanel(m_panelLogin.get());
}

void UILoginWindowsTrelvikSDK::Hide() {
    UIBaseWindowsTrelvikSDK::Hide();
    // The labels hold the waiting state, so one left as it is would still block its button at the
    // next showing.
    AllWaitingOff();
}

void UILoginWindowsTrelvikSDK::OnDestroy() {
    UIBaseWindowsTrelvikSDK::OnDestroy();
    AllWaitingOff();
    // These controls' handlers hold this window while the window holds them: drop the handlers so the
    // pair is freed.
    if (m_loginAccount) m_loginAccount->onValueChanged().RemoveAllListeners();
    if (m_loginDropdown) m_loginDropdown->onValueChanged().RemoveAllListeners();
    if (m_registerAccountShowPwd) m_registerAccountShowPwd->onValueChanged().RemoveAllListeners();
}

// Clears the flags only. Requests already sent are not cancelled, and their callbacks can still
// arrive.
void UILoginWindowsTrelvikSDK::AllWaitingOff() {
    setWaitingLoginStatus(false);
    setWaitingRegisterStatus(false);
    setWaitingVerifyCodeStatus(false);
    setWaitingLoginByVerifyCodeStatus(false);
}

// Waiting states: the label's text is the state.

bool UILoginWindowsTrelvikSDK::waitingLoginStatus() const {
    return LabelIs(m_loginBtnOK, kLoginWaiting);
}
void UILoginWindowsTrelvikSDK::setWaitingLoginStatus(bool waiting) {
    SetLabel(m_loginBtnOK, waiting ? kLoginWaiting : kLoginIdle);
}
bool UILoginWindowsTrelvikSDK::waitingVerifyCodeStatus() const {
    return LabelIs(m_loginPhoneNumberBtnOK, kSendWaiting);
}
void UILoginWindowsTrelvikSDK::setWaitingVerifyCodeStatus(bool waiting) {
    SetLabel(m_loginPhoneNumberBtnOK, waiting ? kSendWaiting : kSendIdle);
}
bool UILoginWindowsTrelvikSDK::waitingLoginByVerifyCodeStatus() const {
    return LabelIs(m_loginPhoneVerifyCodeBtnOK, kLoginWaiting);
}
void UILoginWindowsTrelvikSDK::setWaitingLoginByVerifyCodeStatus(bool waiting) {
    SetLabel(m_loginPhoneVerifyCodeBtnOK, waiting ? kLoginWaiting : kLoginIdle);
}
bool UILoginWindowsTrelvikSDK::waitingRegisterStatus() const {
    // Reads the button that sends the registration: the real-name one when that step is required,
    // otherwise the account one. The setter makes the same choice, so needRealAuth must not change
    // while a registration is pending.
    return LabelIs(Data::needRealAuth ? m_registerRealNameBtnOK : m_registerAccountBtnOK, kRegisterWaiting);
}
void UILoginWindowsTrelvikSDK::setWaitingRegisterStatus(bool waiting) {
    if (Data::needRealAuth) {
        // In this mode the account button only leads to the next step, so its text stays the same
        // whether or not a request is pending.
        SetLabel(m_registerAccountBtnOK, kRegisterNext);
        SetLabel(m_registerRealNameBtnOK, waiting ? kRegisterWaiting : kRegisterIdle);
    } else {
        SetLabel(m_registerAccountBtnOK, waiting ? kRegisterWaiting : kRegisterIdle);
    }
}

// Panels.

void UILoginWindowsTrelvikSDK::SwitchPanel(SceneObject* panel) {
    // At most one panel stays active, and a null argument switches all of them off.
    SetActive(m_panelLogin, panel && panel == m_panelLogin.get());
    SetActive(m_panelRegister, panel && panel == m_panelRegister.get());
    SetActive(m_panelPhoneLogin, panel && panel == m_panelPhoneLogin.get());
    if (isLoginShow()) {
        // This branch leaves the login button's own waiting mark alone and clears only those of
        // the other two flows.
        ResetLoginPanel();
        setWaitingRegisterStatus(false);
        setWaitingVerifyCodeStatus(false);
        setWaitingLoginByVerifyCodeStatus(false);
    } else if (panel && panel == m_panelRegister.get()) {
        setWaitingLoginStatus(false);
        // Entering from the login panel starts with blank fields; moving between the two register
        // steps passes false where typed data has to survive.
        SwitchRegisterPanel(m_registerAccountPanel.get(), true);
        setWaitingVerifyCodeStatus(false);
        setWaitingLoginByVerifyCodeStatus(false);
    } else {
        setWaitingLoginStatus(false);
        setWaitingRegisterStatus(false);
        // Always enters at the number step, even if the code step was showing when the player last
        // left this panel.
        SwitchLoginPhonePanel(m_loginPhoneNumberPanel.get());
    }
}

void UILoginWindowsTrelvikSDK::SwitchRegisterPanel(SceneObject* panel, bool resetData) {
    SetActive(m_registerAccountPanel, panel && panel == m_registerAccountPanel.get());
    SetActive(m_registerRealNamePanel, panel && panel == m_registerRealNamePanel.get());
    if (Active(m_registerAccountPanel))
        ShowRegisterAccountPanel(resetData);
    else
        ShowRegisterRealNamePanel(resetData);
}

void UILoginWindowsTrelvikSDK::ShowRegisterAccountPanel(bool resetData) {
    // The toggle's handler calls this with false, so showing or hiding the password keeps the
    // typed text.
    if (resetData) {
        SetField(m_registerAccount, "");
        SetField(m_registerAccountPwd, "");
        if (m_registerAccountShowPwd) m_registerAccountShowPwd->setIsOn(false);
    }
    // Set after the toggle has been reset, so a fresh panel starts masked. A missing toggle also
    // means masked.
    if (m_registerAccountPwd)
        m_registerAccountPwd->setContentType(m_registerAccountShowPwd && m_registerAccountShowPwd->isOn()
                                                 ? InputField::ContentType::Alphanumeric
                                                 : InputField::ContentType::Password);
}

void UILoginWindowsTrelvikSDK::ShowRegisterRealNamePanel(bool resetData) {
    // Real-name input is wiped only on a fresh entry.
    if (!resetData) return;
    SetField(m_registerRealName, "");
    SetField(m_registerRealNameID, "");
}

void UILoginWindowsTrelvikSDK::SwitchLoginPhonePanel(SceneObject* panel) {
    SetActive(m_loginPhoneNumberPanel, panel && panel == m_loginPhoneNumberPanel.get());
    SetActive(m_loginPhoneVerifyCodePanel, panel && panel == m_loginPhoneVerifyCodePanel.get());
    if (isLoginPhoneNumberShow())
        ShowLoginPhoneNumberPanel();
    else
        ShowLoginPhoneVerifyCodePanel();
}

void UILoginWindowsTrelvikSDK::ShowLoginPhoneNumberPanel() {
    // Prefilled from the stored number, so coming back from the code step does not require typing
    // it again. With nothing stored the field is blank.
    SetField(m_loginPhoneNumber, Data::phoneNumber.value_or(""));
}

void UILoginWindowsTrelvikSDK::ShowLoginPhoneVerifyCodePanel() {
    SetField(m_loginPhoneVerifyCode, "");
    const std::string number = Data::phoneNumber.value_or("");
    // A number too short for both ends shows what there is rather than reading past it.
    const std::string head = number.substr(0, 3);
    // Five is the three leading digits plus the two trailing ones, so the ends never overlap.
    // "12345678901" shows as 123******01 and "12345" as 123******45, while "1234" shows only 123
    // and the stars.
    const std::string tail = number.size() >= 5 ? number.substr(number.size() - 2) : std::string();
    if (m_loginPhoneVerifyCodeDesc)
        m_loginPhoneVerifyCodeDesc->setText("已向手机" + head + "******" + tail + "发送验证码");
    RefeshPhoneVerifyCodeResendCountDown();
}

void UILoginWindowsTrelvikSDK::RefeshPhoneVerifyCodeResendCountDown() {
    // Stays zero if the read below throws, which leads to the branch that offers resending.
    int seconds = 0;
    try {
        seconds = Data::GetVerifyCodeResendSeconds();
    } catch (const std::exception& e) {
        // A send time the server did not give as a number: resending is allowed at once.
        DebugWindowsTrelvikSDK::LogException(e);
    }
    auto show = [](const Ref<Text>& label, bool on) {
        if (label) SetActive(Ref(label->sceneObject()), on);
    };
    // Exactly one of the two labels is left visible: the countdown while time remains, the normal
    // text otherwise.
    if (seconds <= 0) {
        show(m_loginPhoneVerifyCodeBtnResendCountDown, false);
        show(m_loginPhoneVerifyCodeBtnResendNormal, true);
        return;
    }
    show(m_loginPhoneVerifyCodeBtnResendCountDown, true);
    show(m_loginPhoneVerifyCodeBtnResendNormal, false);
    if (!m_loginPhoneVerifyCodeBtnResendCountDown) return;
    const float s = static_cast<float>(seconds);
    // Counts from s down to 0 over s seconds, so the text drops by one each second; 60 takes a
    // minute. When it finishes, this method runs again and reads the remaining time afresh, which
    // either shows the normal label or starts another countdown for what is left.
    if (TweenText* tween = TweenText::Begin(m_loginPhoneVerifyCodeBtnResendCountDown.get(), s, 0.0f, s, 0.0f))
        tween->SetOnFinished(
            UIAction(Guard(this, &UILoginWindowsTrelvikSDK::RefeshPhoneVerifyCodeResendCountDown)));
}

// Remembered logins.

void UILoginWindowsTrelvikSDK::ResetLoginPanel() {
    // The options below are added in this list's order, because the dropdown handler uses the
    // option index directly as an index into m_loginList.
    m_loginList = ConfigWindowsTrelvikSDK::GetLoginList();
    if (m_loginDropdown) {
        std::vector<std::string> options;
        options.reserve(m_loginList.size());
        for (const LoginConfig& cfg : m_loginList) options.push_back(cfg.variantAccount());
        m_loginDropdown->ClearOptions();
        m_loginDropdown->AddOptions(options);
        // Set silently so that rebuilding the list does not count as the player picking an entry.
        // The explicit refresh then updates the displayed text.
        m_loginDropdown->SetValueWithoutNotify(0);
        m_loginDropdown->RefreshShownValue();
    }
    // The first remembered login is preselected. With an empty list nothing is selected, which
    // gives blank fields and the password layout.
    m_curSelectCfg.reset();
    if (!m_loginList.empty()) m_curSelectCfg = m_loginList.front();
    // Data before position: the layout is decided by comparing the account field's text with the
    // selected record.
    RefershLoginVariantInputData();
    RefershLoginVariantInputPosition();
}

void UILoginWindowsTrelvikSDK::RefershLoginVariantInputData() {
    // Account first: its change handler empties the password field. A record whose token did not open
    // offers its account for a password sign-in.
    std::string shown;
    if (m_curSelectCfg)
        shown = m_curSelectCfg->isTokenMode() ? m_curSelectCfg->variantAccount() : m_curSelectCfg->account;
    SetField(m_loginAccount, shown);
    // Without a selection this blanks the field, so a password from an earlier record does not
    // linger.
    SetField(m_loginPassword, m_curSelectCfg ? m_curSelectCfg->password : std::string());
}

void UILoginWindowsTrelvikSDK::RefershLoginVariantInputPosition() {
    // Token layout needs a token record whose display name still stands unedited in the account
    // field. Changing one character breaks the match and brings the password row back.
    const bool tokenLayout = m_curSelectCfg && m_curSelectCfg->isTokenMode() && m_loginAccount &&
                             m_loginAccount->text() == m_curSelectCfg->variantAccount();
    if (m_loginPassword)
        if (Transform* row = m_loginPassword->transform()->parent())
            row->sceneObject()->SetActive(!tokenLayout);
    if (m_loginBtnOK)
        if (auto* button = dynamic_cast<RectTransform*>(m_loginBtnOK->transform()->parent()))
            button->setAnchoredPosition(tokenLayout ? Vector2{0.0f, 20.0f} : Vector2{0.0f, -49.0f});
}

void UILoginWindowsTrelvikSDK::OnClickLoginDropdown(int index) {
    // The index refers to the list loaded by the last ResetLoginPanel. An index outside it keeps
    // the current selection.
    if (index < 0 || static_cast<size_t>(index) >= m_loginList.size()) {
        DebugWindowsTrelvikSDK::LogWarning("Login dropdown index out of range: " + std::to_string(index));
        return;
    }
    m_curSelectCfg = m_loginList[static_cast<size_t>(index)];
    RefershLoginVariantInputData();
    RefershLoginVariantInputPosition();
}

void UILoginWindowsTrelvikSDK::OnChangeAccountInput(std::string /*value*/) {
    // A filled-in password belongs to the selected record, so it is dropped as soon as the account
    // text changes. The layout is then checked again, since the edit may have ended or restored
    // the token match.
    SetField(m_loginPassword, "");
    RefershLoginVariantInputPosition();
}

// Buttons.

void UILoginWindowsTrelvikSDK::OnClickLoginOK() {
    if (waitingLoginStatus()) return Tip(kTipLoggingIn);
    const std::optional<std::string> account = TextOf(m_loginAccount);
    const std::optional<std::string> password = TextOf(m_loginPassword);
    const auto callback = Guard(this, &UILoginWindowsTrelvikSDK::OnLoginCallback);
    // The same match as in the layout decides the request: an untouched token record signs in with
    // its uid and token and skips the field checks, because its password row is hidden. Anything
    // else goes by the typed account and password.
    if (m_curSelectCfg && m_curSelectCfg->isTokenMode() && account == m_curSelectCfg->variantAccount()) {
        HttpLoginWindowsTrelvikSDK::RequestLoginByToken(m_curSelectCfg->uid, m_curSelectCfg->token, callback);
    } else {
        // A failed check returns before the waiting mark is set, so the button stays usable.
        if (!Verify::IsValidAccount(account, true) || !Verify::IsValidPassword(password, true)) return;
        HttpLoginWindowsTrelvikSDK::Request(*account, *password, kInviteCode, callback);
    }
    setWaitingLoginStatus(true);
}

void UILoginWindowsTrelvikSDK::OnClickForgetPwd() {
    (void)HttpLoginWindowsTrelvikSDK::RequestForgetPwd();
}

void UILoginWindowsTrelvikSDK::OnClickViewProtocol() {
    (void)HttpLoginWindowsTrelvikSDK::RequestProtocol();
}

void UILoginWindowsTrelvikSDK::OnClickRegisterPanel() {
    SwitchPanel(m_panelRegister.get());
}

void UILoginWindowsTrelvikSDK::OnClickPhoneLoginPanel() {
    SwitchPanel(m_panelPhoneLogin.get());
}

void UILoginWindowsTrelvikSDK::OnClickBackLogin() {
    SwitchPanel(m_panelLogin.get());
}

void UILoginWindowsTrelvikSDK::OnClickRegisterAccountOK() {
    if (waitingRegisterStatus()) return Tip(kTipRegistering);
    const std::optional<std::string> account = TextOf(m_registerAccount);
    const std::optional<std::string> password = TextOf(m_registerAccountPwd);
    if (!Verify::IsValidAccount(account, true) || !Verify::IsValidPassword(password, true)) return;
    // Nothing is sent yet. The account and password stay in their hidden fields, and the real-name
    // step reads them from there when it sends everything together.
    if (Data::needRealAuth) return SwitchRegisterPanel(m_registerRealNamePanel.get(), true);
    setWaitingRegisterStatus(true);
    HttpRegisterWindowsTrelvikSDK::Request(*account, *password, kInviteCode,
                                           Guard(this, &UILoginWindowsTrelvikSDK::OnRegisterCallback));
}

void UILoginWindowsTrelvikSDK::OnClickRegisterRealNameOK() {
    if (waitingRegisterStatus()) return Tip(kTipRegistering);
    const std::optional<std::string> name = TextOf(m_registerRealName);
    const std::optional<std::string> id = TextOf(m_registerRealNameID);
    // The visible step is checked first, so its errors are reported before the player is sent back
    // to the account step.
    if (!Verify::IsValidRealName(name, true) || !Verify::IsValidRealNameID(id, true)) return;
    const std::optional<std::string> account = TextOf(m_registerAccount);
    const std::optional<std::string> password = TextOf(m_registerAccountPwd);
    // The account step's fields are checked again: they may have changed since that step.
    if (!Verify::IsValidAccount(account, true) || !Verify::IsValidPassword(password, true))
        return SwitchRegisterPanel(m_registerAccountPanel.get(), false);
    setWaitingRegisterStatus(true);
    HttpRegisterWindowsTrelvikSDK::RequestWithRealName(
        *account, *password, kInviteCode, *name, *id,
        Guard(this, &UILoginWindowsTrelvikSDK::OnRegisterCallback));
}

void UILoginWindowsTrelvikSDK::OnClickBackRegisterAccount() {
    // False keeps the typed account and password.
    SwitchRegisterPanel(m_registerAccountPanel.get(), false);
}

void UILoginWindowsTrelvikSDK::OnToggleRegisterAccountShowPwd(bool /*isOn*/) {
    ShowRegisterAccountPanel(false);
    // Re-enabling the field redraws its label under the new content type without touching the text.
    if (m_registerAccountPwd && m_registerAccountPwd->enabled()) {
        m_registerAccountPwd->setEnabled(false);
        m_registerAccountPwd->setEnabled(true);
    }
}

void UILoginWindowsTrelvikSDK::OnClickSendVerifyCode() {
    if (waitingVerifyCodeStatus()) return Tip(kTipSending);
    const std::optional<std::string> number = TextOf(m_loginPhoneNumber);
    if (!Verify::IsValidPhoneNumber(number, true)) return;
    HttpLoginWindowsTrelvikSDK::RequestPhoneVerifyCode(
        *number, Guard(this, &UILoginWindowsTrelvikSDK::OnSendVerifyCodeCallback));
    setWaitingVerifyCodeStatus(true);
}

void UILoginWindowsTrelvikSDK::OnClickResendVerifyCode() {
    // Resending shares the waiting mark of the first send. It lives on the number step's button,
    // which is hidden while the code step shows.
    if (waitingVerifyCodeStatus()) return Tip(kTipSending);
    int seconds = 0;
    try {
        seconds = Data::GetVerifyCodeResendSeconds();
    } catch (const std::exception& e) {
        DebugWindowsTrelvikSDK::LogException(e);
    }
    // During the countdown the press is ignored without a tip, as the remaining seconds are
    // already on the button.
    if (seconds > 0) return;
    // No stored number (nothing sent yet): nothing to resend to.
    if (!Verify::IsValidPhoneNumber(Data::phoneNumber, true)) return;
    // Uses the stored number rather than the number field, so the new code goes to the phone named
    // in the text on this step.
    HttpLoginWindowsTrelvikSDK::RequestPhoneVerifyCode(
        *Data::phoneNumber, Guard(this, &UILoginWindowsTrelvikSDK::OnSendVerifyCodeCallback));
    setWaitingVerifyCodeStatus(true);
}

void UILoginWindowsTrelvikSDK::OnClickLoginByVerifyCode() {
    // Login also waits for a code that is still being sent, since that answer switches to the code
    // step again and blanks the code field.
    if (waitingVerifyCodeStatus()) return Tip(kTipSending);
    if (waitingLoginByVerifyCodeStatus()) return Tip(kTipLoggingIn);
    const std::optional<std::string> code = TextOf(m_loginPhoneVerifyCode);
    if (!Verify::IsValidPhoneVerifyCode(code, true)) return;
    // Sends the stored number together with the code; the number field is not read at this step.
    HttpLoginWindowsTrelvikSDK::RequestLoginByPhoneVerifyCode(
        Data::phoneNumber.value_or(""), *code,
        Guard(this, &UILoginWindowsTrelvikSDK::OnLoginByVerifyCodeCallback));
    setWaitingLoginByVerifyCodeStatus(true);
}

void UILoginWindowsTrelvikSDK::OnClickBackLoginPhone() {
    SwitchLoginPhonePanel(m_loginPhoneNumberPanel.get());
}

// Answers.

void UILoginWindowsTrelvikSDK::OnLoginCallback(std::optional<std::string> err,
                                               std::optional<std::string> content) {
    // Cleared whatever the outcome, so a refused or failed login can be tried again at once.
    setWaitingLoginStatus(false);
    (void)OnProcessLoginMsg(err, content, "登录");
}

void UILoginWindowsTrelvikSDK::OnLoginByVerifyCodeCallback(std::optional<std::string> err,
                                                           std::optional<std::string> content) {
    setWaitingLoginByVerifyCodeStatus(false);
    (void)OnProcessLoginMsg(err, content, "验证码登录");
}

void UILoginWindowsTrelvikSDK::OnRegisterCallback(std::optional<std::string> err,
                                                  std::optional<std::string> content) {
    setWaitingRegisterStatus(false);
    // A refusal returns to the account step with its input kept, so the details can be changed. A
    // transport failure ("2") stays on the current step, where the same button can simply be
    // pressed again.
    if (OnProcessLoginMsg(err, content, "注册") == "1")
        SwitchRegisterPanel(m_registerAccountPanel.get(), false);
}

void UILoginWindowsTrelvikSDK::OnSendVerifyCodeCallback(std::optional<std::string> err,
                                                        std::optional<std::string> content) {
    // Ends the wait for a first send and for a resend alike, as both use this callback.
    setWaitingVerifyCodeStatus(false);
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        return Tip("发送验证码失败，请重试");
    }
    const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
    if (!envelope.succeeded()) return Tip(envelope.message);
    // Stored before the switch below, because showing the code step starts the resend countdown,
    // which depends on the send time.
    Data::phoneVerifyCode = envelope.DataString("code");
    Data::phoneVerifyCodeTimestamp = DictionaryReader::GetString(&envelope.root, "timestamp");
    SwitchLoginPhonePanel(m_loginPhoneVerifyCodePanel.get());
}

// Turns an answer to any login or registration into a result code: "0" signed in, "1" refused by
// the server, "2" transport failure. The tag is the action's name, used in the retry tip.
std::string UILoginWindowsTrelvikSDK::OnProcessLoginMsg(const std::optional<std::string>& err,
                                                        const std::optional<std::string>& content,
                                                        const std::string& tag) {
    std::string result;
    std::string uid;
    std::string token;
    std::string nickname;
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        Tip(tag + kRetrySuffix);
        result = "2";
    } else {
        const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
        // A "200" that names no user signs nobody in: it is a refusal like any other.
        const bool signedIn = envelope.succeeded() && !envelope.DataString("user_id").empty() &&
                              !envelope.DataString("user_token").empty();
        if (!signedIn) {
            Tip(envelope.message);
            result = "1";
        } else {
            uid = envelope.DataString("user_id");
            token = envelope.DataString("user_token");
            nickname = envelope.DataString("username");
            // Must be stored before OnLoginSuccess, which takes the user's details from Data
            // rather than from arguments.
            Data::uid = uid;
            Data::token = token;
            Data::nickname = nickname;
            OnLoginSuccess();
            result = "0";
        }
    }
    // Reached on all three outcomes, so the game hears of failures too. For "1" and "2" the uid,
    // token and nickname are empty. On success the login is already saved and this window hidden
    // by the time the game is told.
    CallbackWindowsTrelvikSDK::Login(result, uid, token, nickname);
    return result;
}

void UILoginWindowsTrelvikSDK::OnLoginSuccess() {
    // Adds this login to the remembered ones, which ResetLoginPanel offers at the next showing.
    // Values that are not set are saved as empty strings.
    ConfigWindowsTrelvikSDK::AppendLoginConfig(Data::account.value_or(""), Data::password.value_or(""),
                                               Data::uid.value_or(""), Data::token.value_or(""),
                                               Data::nickname.value_or(""));
    Hide();
    // Opens nothing when the server's settings switch the ball off, and sign-in then ends with no
    // SDK window opened here.
    UIFloatBallWindowsTrelvikSDK::Open();
}
