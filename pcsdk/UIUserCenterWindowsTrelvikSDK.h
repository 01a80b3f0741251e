/*
 * Declares a window whose buttons each look up a page address in the account server's data and
 * pass it to OpenUrl. The getters turn a key, flag, link name or activity index into text, and the
 * click handlers chain a getter to OpenUrl directly or through OpenLink and OpenFunc. Two JSON
 * values feed them, one for the centre and one for the activities, each with its own request
 * callback and each empty until it is set. The centre and the activities can therefore be present
 * independently of each other.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Texture.h"
#include "pcsdk/UIBaseWindowsTrelvikSDK.h"

// The signed-in player's user centre: name and avatar, invite code, function buttons, lottery code,
// profile links and the latest activities in rows of three. Every page comes from the account server's
// data and opens in the system browser.
class UIUserCenterWindowsTrelvikSDK : public UIBaseWindowsTrelvikSDK {
    KESTRO_COMPONENT(UIUserCenterWindowsTrelvikSDK)

public:
    static constexpr const char* ComingSoonTip = "敬请期待";

    UIUserCenterWindowsTrelvikSDK() = default;

    static void Open();

    void Show() override;
    void Reset() override;

    // Tests only whether the optional is filled, so a stored JSON null would also count as data.
    bool hasCenterData() const { return m_centerData.has_value(); }

    std::string GetUserParam(const std::string& key) const;
    std::string GetInviteCode() const { return GetUserParam("invite_code"); }
    std::string GetLotteryParam(const std::string& key) const;
    std::string GetFunc(const std::string& flag) const;
    std::string GetLink(const std::string& name) const;
    std::string GetActivityParam(int index, const std::string& key) const;

    // False, with a tip, when the data gives no page; otherwise the page goes to the browser.
    bool OpenUrl(const std::string& url);
    // The lookup result is passed on untested; a name without a page relies on OpenUrl for the tip
    // and the false result.
    bool OpenLink(const std::string& name) { return OpenUrl(GetLink(name)); }
    bool OpenFunc(const std::string& flag) { return OpenUrl(GetFunc(flag)); }

    // The Chinese text here and in the next handler is a lookup name for GetLink, not a caption,
    // so rewording it changes which link is looked up.
    void OnClickModifyPwd() { OpenLink("修改密码"); }
    void OnClickModifyInfo() { OpenLink("完善资料"); }
    // The click handlers drop OpenUrl's result, which leaves its tip as the player's sign that
    // there is no page.
    void OnClickFuncVip() { OpenFunc("vip"); }
    void OnClickFuncForum() { OpenFunc("bbs"); }
    void OnClickFuncHome() { OpenFunc("web"); }
    void OnClickFuncService() { OpenFunc("kf"); }
    void OnClickLotteryRule() { OpenUrl(GetLotteryParam("lottery_rule_url")); }
    void OnClickLotteryQuery() { OpenUrl(GetLotteryParam("search_btn_url")); }
    // The index is passed on unchecked, so range handling is left to GetActivityParam.
    void OnClickActivity(int index) { OpenUrl(GetActivityParam(index, "url")); }
    void OnClickOpenInputInviteCodePanel();
    void OnInputInviteCodeCallback(std::string inviteCode);

    // Tests: the activity slots made so far, in order.
    const std::vector<KestroEngine::Ref<KestroEngine::RawImage>>& activityComs() const {
        return m_activityComs;
    }

protected:
    void Awake() override;

private:
    void RefreshInviteCode();
    void RefreshScrollInfo();
    KestroEngine::RawImage* GetActivityCom(int index);
    void ClearActivitys();
    // Shown-when-given for one function button.
    void ShowFunc(KestroEngine::SceneObject* button, const char* flag);
    // Both texts are optional, so each must be tested before it is read.
    void OnRequestUserCenterDataCallback(std::optional<std::string> err, std::optional<std::string> content);
    void OnRequestActivityDataCallback(std::optional<std::string> err, std::optional<std::string> content);

    KestroEngine::Ref<KestroEngine::SceneObject> m_frame;
    KestroEngine::Ref<KestroEngine::Text> m_name;
    KestroEngine::Ref<KestroEngine::RawImage> m_headIcon;
    KestroEngine::Ref<KestroEngine::ScrollRect> m_scrollRect;
    KestroEngine::Ref<KestroEngine::SceneObject> m_waiting;
    KestroEngine::Ref<KestroEngine::Text> m_inputInviteCode;
    KestroEngine::Ref<KestroEngine::Text> m_showInviteCode;
    KestroEngine::Ref<KestroEngine::Text> m_lotteryCode;
    KestroEngine::Ref<KestroEngine::Text> m_lotteryCodeShowLv;
    KestroEngine::Ref<KestroEngine::SceneObject> m_funcVIP;
    KestroEngine::Ref<KestroEngine::SceneObject> m_funcBBS;
    KestroEngine::Ref<KestroEngine::SceneObject> m_funcHome;
    KestroEngine::Ref<KestroEngine::SceneObject> m_funcService;
    KestroEngine::Ref<KestroEngine::SceneObject> m_activityPrefab;
    KestroEngine::Ref<KestroEngine::SceneObject> m_waitingActivity;
    std::vector<KestroEngine::Ref<KestroEngine::RawImage>> m_activityComs;
    // The optional separates "nothing stored yet" from a stored JSON value, which may itself be
    // null or empty.
    std::optional<nlohmann::json> m_centerData;
    std::optional<nlohmann::json> m_activityDatas;
    KestroEngine::Ref<KestroEngine::Texture> m_defaultHeadTexture;
};
