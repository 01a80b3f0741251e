#include "pcsdk/UIUserCenterWindowsTrelvikSDK.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/native/SystemBrowser.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/HttpTextureWindowsTrelvikSDK.h"
#include "pcsdk/HttpUserWindowsTrelvikSDK.h"
#include "pcsdk/TrelvikEnvelope.h"
#include "pcsdk/UIInputInviteCodeWindowsTrelvikSDK.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "tools/DictionaryReader.h"
#include "tools/DictionaryWriter.h"
#include "ui/UIManager.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(UIUserCenterWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

namespace {

constexpr const char* kContent = "Frame/Scroll View/Viewport/Content/";
constexpr int kSlotsPerRow = 3;

std::string ContentPath(const char* rest) {
    return std::string(kContent) + rest;
}

void SetShown(SceneObject* obj, bool shown) {
    if (obj && !obj->IsDestroyed()) obj->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& com, bool shown) {
    if (com) SetShown(com->sceneObject(), shown);
}

// The "url" of the first object in list whose `field` equals value.
std::string FindUrl(const nlohmann::json* list, const char* field, const std::string& value) {
    if (!list || !list->is_array()) return {};
    for (const nlohmann::json& item : *list)
        if (item.is_object() && DictionaryReader::GetString(&item, field) == value)
            return DictionaryReader::GetString(&item, "url");
    return {};
}

}  // namespace

void UIUserCenterWindowsTrelvikSDK::Open() {
    (void)UIManager::ShowAsync<UIUserCenterWindowsTrelvikSDK>();
}

void UIUserCenterWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    using Self = UIUserCenterWindowsTrelvikSDK;
    m_frame = Ref(FindGameObject("Frame"));
    m_name = Ref(FindText("Frame/HeadIcon/Name"));
    m_headIcon = Ref(FindRawImage("Frame/HeadIcon"));
    m_scrollRect = Ref(FindScrollRect("Frame/Scroll View"));
    m_waiting = Ref(FindGameObject("Frame/Waiting"));
    m_inputInviteCode = Ref(FindText("Frame/InputInviteCode"));
    m_showInviteCode = Ref(FindText("Frame/ShowInviteCode"));
    m_lotteryCode = Ref(FindText(ContentPath("LotteryCode/Code")));
    m_lotteryCodeShowLv = Ref(FindText(ContentPath("LotteryCode/Code/Static3")));
    m_funcVIP = Ref(FindGameObject(ContentPath("Funs/BtnVip")));
    m_funcBBS = Ref(FindGameObject(ContentPath("Funs/BtnForum")));
    m_funcHome = Ref(FindGameObject(ContentPath("Funs/BtnHome")));
    m_funcService = Ref(FindGameObject(ContentPath("Funs/BtnService")));
    m_activityPrefab = Ref(FindGameObject(ContentPath("ItemActivitys")));
    SetShown(m_activityPrefab.get(), false);
    m_waitingActivity = Ref(FindGameObject(ContentPath("News/Waiting")));

    ListenButtonClick(FindGameObject("Frame/BtnClose"), [window = Ref(this)] {
        if (window) window->Hide();
    });
    ListenButtonClick(FindGameObject("Frame/HeadIcon/ModifyPwd"), Guard(this, &Self::OnClickModifyPwd));
    ListenButtonClick(FindGameObject("Frame/HeadIcon/ModifyInfo"), Guard(this, &Self::OnClickModifyInfo));
    ListenButtonClick(FindGameObject("Frame/InputInviteCode"),
                      Guard(this, &Self::OnClickOpenInputInviteCodePanel));
    ListenButtonClick(m_funcVIP.get(), Guard(this, &Self::OnClickFuncVip));
    ListenButtonClick(m_funcBBS.get(), Guard(this, &Self::OnClickFuncForum));
    ListenButtonClick(m_funcHome.get(), Guard(this, &Self::OnClickFuncHome));
    ListenButtonClick(m_funcService.get(), Guard(this, &Self::OnClickFuncService));
    ListenButtonClick(FindGameObject(ContentPath("LotteryCode/Rule")),
                      Guard(this, &Self::OnClickLotteryRule));
    ListenButtonClick(FindGameObject(ContentPath("LotteryCode/BtnQuery")),
                      Guard(this, &Self::OnClickLotteryQuery));

    if (m_headIcon) m_defaultHeadTexture = m_headIcon->texture();
}

void UIUserCenterWindowsTrelvikSDK::Show() {
    // Cleared first, so the reset that the base show runs shows the empty state.
    m_centerData.reset();
    UIBaseWindowsTrelvikSDK::Show();
    SetShown(m_scrollRect, false);
    SetShown(m_waiting.get(), true);
    HttpUserCenterWindowsTrelvikSDK::Request(
        Guard(this, &UIUserCenterWindowsTrelvikSDK::OnRequestUserCenterDataCallback));
    ClearActivitys();
    SetShown(m_waitingActivity.get(), true);
    m_activityDatas.reset();
    TweenOpen(m_frame.get());
}

void UIUserCenterWindowsTrelvikSDK::Reset() {
    UIBaseWindowsTrelvikSDK::Reset();
    if (m_name) {
        const std::string nickname = DataWindowsTrelvikSDK::nickname.value_or("");
        m_name->setText(nickname.empty() ? "匿名" : nickname);
    }
    HttpTextureWindowsTrelvikSDK::RequestForRawImage(GetUserParam("avatar_url"), m_headIcon.get());
    RefreshInviteCode();
    RefreshScrollInfo();
}

std::string UIUserCenterWindowsTrelvikSDK::GetUserParam(const std::string& key) const {
    if (!m_centerData) return {};
    return DictionaryReader::GetString(DictionaryReader::GetDict(&*m_centerData, "user"), key);
}

std::string UIUserCenterWindowsTrelvikSDK::GetLotteryParam(const std::string& key) const {
    if (!m_centerData) return {};
    return DictionaryReader::GetString(DictionaryReader::GetDict(&*m_centerData, "lottery"), key);
}

std::string UIUserCenterWindowsTrelvikSDK::GetFunc(const std::string& flag) const {
    if (!m_centerData) return {};
    return FindUrl(DictionaryReader::GetList(&*m_centerData, "columns"), "flag", flag);
}

std::string UIUserCenterWindowsTrelvikSDK::GetLink(const std::string& name) const {
    if (!m_centerData) return {};
    return FindUrl(DictionaryReader::GetList(&*m_centerData, "links"), "name", name);
}

std::string UIUserCenterWindowsTrelvikSDK::GetActivityParam(int index, const std::string& key) const {
    if (!m_activityDatas || !m_activityDatas->is_array() || index < 0 ||
        static_cast<size_t>(index) >= m_activityDatas->size())
        return {};
    return DictionaryReader::GetString(&(*m_activityDatas)[static_cast<size_t>(index)], key);
}

bool UIUserCenterWindowsTrelvikSDK::OpenUrl(const std::string& url) {
    if (url.empty()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(ComingSoonTip);
        return false;
    }
    // Pages come from the server: only http and https addresses reach the browser.
    if (!SystemBrowser::Open(url)) {
        // The address itself stays out of the log: it may hold control bytes.
        DebugWindowsTrelvikSDK::LogError("user centre: a page address is not an http or https address");
        UITipWindowsTrelvikSDK::OpenWithProductName(ComingSoonTip);
        return false;
    }
    return true;
}

void UIUserCenterWindowsTrelvikSDK::OnClickOpenInputInviteCodePanel() {
    UIInputInviteCodeWindowsTrelvikSDK::Open(
        Guard(this, &UIUserCenterWindowsTrelvikSDK::OnInputInviteCodeCallback));
}

void UIUserCenterWindowsTrelvikSDK::OnInputInviteCodeCallback(std::string inviteCode) {
    if (m_centerData)
        if (nlohmann::json* user = DictionaryReader::GetDict(&*m_centerData, "user"))
            DictionaryWriter::SetString(user, "invite_code", inviteCode);
    RefreshInviteCode();
}

void UIUserCenterWindowsTrelvikSDK::RefreshInviteCode() {
    const std::string code = GetInviteCode();
    if (code.empty()) {
        SetShown(m_inputInviteCode, hasCenterData());
        SetShown(m_showInviteCode, false);
        return;
    }
    SetShown(m_inputInviteCode, false);
    SetShown(m_showInviteCode, hasCenterData());
    if (m_showInviteCode) m_showInviteCode->setText(code);
}

void UIUserCenterWindowsTrelvikSDK::ShowFunc(SceneObject* button, const char* flag) {
    SetShown(button, !GetFunc(flag).empty());
}

void UIUserCenterWindowsTrelvikSDK::RefreshScrollInfo() {
    if (!m_centerData) {
        SetShown(m_scrollRect, false);
        if (m_headIcon) m_headIcon->setTexture(m_defaultHeadTexture);
        return;
    }
    SetShown(m_scrollRect, true);
    ShowFunc(m_funcVIP.get(), "vip");
    ShowFunc(m_funcBBS.get(), "bbs");
    ShowFunc(m_funcHome.get(), "web");
    ShowFunc(m_funcService.get(), "kf");
    if (m_lotteryCode) m_lotteryCode->setText(GetLotteryParam("lottery_code"));
    if (m_lotteryCodeShowLv) m_lotteryCodeShowLv->setText("");
    if (m_activityDatas && m_activityDatas->is_array()) {
        const int count = static_cast<int>(m_activityDatas->size());
        for (int i = 0; i < count; ++i)
            if (RawImage* slot = GetActivityCom(i))
                HttpTextureWindowsTrelvikSDK::RequestForRawImage(GetActivityParam(i, "image"), slot);
    }
    if (m_scrollRect) m_scrollRect->setVerticalNormalizedPosition(0.0f);
}

RawImage* UIUserCenterWindowsTrelvikSDK::GetActivityCom(int index) {
    if (static_cast<size_t>(index) >= m_activityComs.size()) {
        if (!m_activityPrefab) return nullptr;
        Transform* parent = m_activityPrefab->transform().parent();
        Ref<SceneObject> row = Instantiate(*m_activityPrefab, parent, false);
        if (!row) return nullptr;
        row->transform().setLocalScale(Vector3::one());
        row->transform().setLocalRotation(Quaternion::identity());
        const int first = static_cast<int>(m_activityComs.size());
        for (int k = 0; k < kSlotsPerRow; ++k) {
            RawImage* slot = FindRawImage(std::to_string(k), &row->transform());
            if (slot) {
                SetShown(slot->sceneObject(), false);
                ListenButtonClick(slot->sceneObject(), [window = Ref(this), n = first + k] {
                    if (window) window->OnClickActivity(n);
                });
            }
            // A template row without that child still takes its place, so slot n stays in row n / 3.
            m_activityComs.push_back(Ref(slot));
        }
        if (static_cast<size_t>(index) >= m_activityComs.size()) return GetActivityCom(index);
    }
    Ref<RawImage>& slot = m_activityComs[static_cast<size_t>(index)];
    if (!slot) return nullptr;
    SetShown(slot, true);
    if (index % kSlotsPerRow == 0) SetShown(slot->transform()->parent()->sceneObject(), true);
    return slot.get();
}

void UIUserCenterWindowsTrelvikSDK::ClearActivitys() {
    for (size_t i = 0; i < m_activityComs.size(); ++i) {
        const Ref<RawImage>& slot = m_activityComs[i];
        if (!slot) continue;
        SetShown(slot, false);
        if (i % kSlotsPerRow == 0) SetShown(slot->transform()->parent()->sceneObject(), false);
    }
}

void UIUserCenterWindowsTrelvikSDK::OnRequestUserCenterDataCallback(std::optional<std::string> err,
                                                                    std::optional<std::string> content) {
    if (!isShow()) return;
    SetShown(m_waiting.get(), false);
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        UITipWindowsTrelvikSDK::OpenWithProductName("数据请求失败，请重试");
        return;
    }
    const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
    if (!envelope.succeeded()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(envelope.message);
        return;
    }
    const nlohmann::json* data = envelope.data();
    m_centerData = data ? *data : nlohmann::json::object();
    Reset();
    ClearActivitys();
    SetShown(m_waitingActivity.get(), true);
    m_activityDatas.reset();
    HttpUserCenterWindowsTrelvikSDK::RequestActivitys(
        Guard(this, &UIUserCenterWindowsTrelvikSDK::OnRequestActivityDataCallback));
}

void UIUserCenterWindowsTrelvikSDK::OnRequestActivityDataCallback(std::optional<std::string> err,
                                                                  std::optional<std::string> content) {
    if (!isShow()) return;
    SetShown(m_waitingActivity.get(), false);
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        UITipWindowsTrelvikSDK::OpenWithProductName("最新活动请求失败，请重试");
        return;
    }
    const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
    if (!envelope.succeeded()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(envelope.message);
        return;
    }
    const nlohmann::json* list = DictionaryReader::GetList(&envelope.root, "data");
    m_activityDatas = list ? *list : nlohmann::json::array();
    Reset();
}
