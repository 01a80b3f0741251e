/*
 * Drives the login window as a player would: it types into fields and clicks buttons found by
 * path, lets the fixture's loopback server reply, and checks the requests sent, the tips, the
 * visible panels and the answers handed to the game. A click merely starts a request; its outcome
 * arrives while frames are stepped, so a test arranges the server's reply before the click and
 * then waits on `answers` or on the window's state. `answers` grows through a test, so waits name
 * a total. Several tests end by checking that passwords and tokens reached neither the log nor the
 * preferences file.
 */
#include <fstream>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "pcsdk/ConfigWindowsTrelvikSDK.h"
#include "pcsdk/LoginTokenCipher.h"
#include "pcsdk/UIFloatBallWindowsTrelvikSDK.h"
#include "pcsdk/UILoginWindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"
#include "tools/ComponentTool.h"

namespace PcSdkTest {
namespace {

using Data = DataWindowsTrelvikSDK;
using Window = UILoginWindowsTrelvikSDK;

// Relative to the window's transform and ending in a slash, so a child's name can be appended
// directly.
constexpr const char* kLogin = "Frame/PanelLogin/";
constexpr const char* kRegister = "Frame/PanelRegister/";
constexpr const char* kPhone = "Frame/PanelPhoneLogin/";

// The code is a string, and user_id and user_token must both be filled for the window to accept
// the sign-in. The username becomes the nickname in the game's answer.
nlohmann::json SignedIn(const std::string& uid, const std::string& token, const std::string& name) {
    return {{"code", "200"},
            {"message", "ok"},
            {"timestamp", "1767225600"},
            {"data", {{"user_id", uid}, {"user_token", token}, {"username", name}}}};
}

// The login window opened as the facade opens it, with the game's "OnSDK" answers recorded.
class LoginWindowTest : public PcSdkTest {
protected:
    // The base goes first because it resets SDKImpl; the callback has to be put on the instance in
    // use after that.
    void SetUp() override {
        PcSdkTest::SetUp();
        SDKImpl::instance()->sdkCallback = [this](std::string text) { answers.push_back(std::move(text)); };
    }

    // The pointer is looked up again at each call, so a test that opens the window twice works
    // with the current one. Tests assert that it is not null before they touch its parts.
    Window* Open() {
        LoginWindowEntry::Open();
        window = UIManager::Find<Window>();
        return window;
    }
    // Needs Open to have run, since the path is resolved from the window's transform on each call.
    template <class T>
    T* Part(const std::string& path) const {
        return ComponentTool::FindFromPath<T>(window->transform(), path);
    }
    // Takes the path of the row; the editable field is its child named InputField.
    KestroEngine::InputField* Input(const std::string& path) const {
        return Part<KestroEngine::InputField>(path + "/InputField");
    }
    std::string Label(const std::string& path) const {
        return Part<KestroEngine::Text>(path + "/Text")->text();
    }
    // Invokes the button's event directly, without a pointer. ASSERT_NE leaves just this helper: a
    // missing button is recorded as a failure and the calling test runs on.
    void Click(const std::string& path) const {
        auto* button = Part<KestroEngine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick().Invoke();
    }
    // The window hides the whole row, label included, so the flag is read from the field's parent.
    bool PasswordRowShown() const {
        return Input(std::string(kLogin) + "Password")->transform()->parent()->sceneObject()->activeSelf();
    }
    KestroEngine::Vector2 LoginButtonPosition() const {
        return Part<KestroEngine::RectTransform>(std::string(kLogin) + "BtnLogin")->anchoredPosition();
    }
    // The last answer the game got, decoded.
    nlohmann::json LastAnswer() const { return nlohmann::json::parse(answers.back()); }
    // The count is the total since SetUp, not the number of new answers.
    bool WaitForAnswers(size_t count) {
        return StepUntil([&] { return answers.size() >= count; });
    }
    // Taken from disk, so it shows what the last save left there; a file that cannot be opened
    // reads as an empty string.
    std::string PrefsText() const {
        std::ifstream in(scene->dir() / "persist/prefs.json");
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    // Call it once the sign-in has completed, so that the saved list is part of what is searched.
    // The file is read once, the log again for each text.
    void ExpectNothingLeaked(std::initializer_list<std::string> secrets) const {
        const std::string prefs = PrefsText();
        for (const std::string& secret : secrets) {
            EXPECT_FALSE(Logged(secret)) << secret;
            EXPECT_EQ(prefs.find(secret), std::string::npos) << secret;
        }
    }

    // The JSON texts passed to the game's callback, in order of arrival.
    std::vector<std::string> answers;
    // Borrowed from UIManager; null until Open has run.
    Window* window = nullptr;
};

TEST_F(LoginWindowTest, AnAccountSignInRemembersTheLoginByTokenHidesTheWindowAndTellsTheGame) {
    // The float ball appears after a sign-in when this flag is set; the test that hides the window
    // midway leaves it off and sees no ball.
    Data::showFloatBall = true;
    AnswerJson(SignedIn("u-1", "tok-abc", "Hero"));
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(window->isShow());
    EXPECT_TRUE(window->isLoginShow());
    // Nothing remembered yet: empty choices and fields, the password row in place.
    EXPECT_TRUE(
        Part<KestroEngine::Dropdown>(std::string(kLogin) + "Account/InputField/Dropdown")->options().empty());
    EXPECT_EQ(Input(std::string(kLogin) + "Account")->text(), "");
    EXPECT_TRUE(PasswordRowShown());
    // -49 is the button's height with the password row in place. In token mode the row is hidden
    // and the button moves up to 20.
    EXPECT_EQ(LoginButtonPosition(), (KestroEngine::Vector2{0.0f, -49.0f}));

    Input(std::string(kLogin) + "Account")->setText("player01");
    Input(std::string(kLogin) + "Password")->setText("secret88");
    Click(std::string(kLogin) + "BtnLogin");
    EXPECT_TRUE(window->waitingLoginStatus());
    EXPECT_EQ(Label(std::string(kLogin) + "BtnLogin"), "登录中...");
    // A second press only says a sign-in is under way.
    Click(std::string(kLogin) + "BtnLogin");
    EXPECT_EQ(TipText(), Tipped("正在登录中..."));

    ASSERT_TRUE(WaitForAnswers(1));
    // One answer, and one request below, show that the second press started nothing.
    EXPECT_EQ(answers.size(), 1u);
    const auto requests = RequestsTo("/v1/auth/login");
    ASSERT_EQ(requests.size(), 1u);
    auto form = Form(requests[0]);
    EXPECT_EQ(form["username"], "player01");
    EXPECT_EQ(form["password"], "secret88");
    // No invite code was entered in this test; the form carries the field all the same, as "0".
    EXPECT_EQ(form["invite_code"], "0");

    // Hidden, not destroyed: the label below can still be read and is back to its idle text.
    EXPECT_FALSE(window->isShow());
    EXPECT_TRUE(UIManager::IsShow<UIFloatBallWindowsTrelvikSDK>());
    EXPECT_EQ(Label(std::string(kLogin) + "BtnLogin"), "立即登录");
    const nlohmann::json answer = LastAnswer();
    EXPECT_EQ(answer["key"], "OnLogin");
    EXPECT_EQ(answer["code"], 0);
    EXPECT_EQ(answer["uid"], "u-1");
    EXPECT_EQ(answer["token"], "tok-abc");
    EXPECT_EQ(answer["nickname"], "Hero");

    const auto list = ConfigWindowsTrelvikSDK::GetLoginList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].account, "player01");
    EXPECT_EQ(list[0].uid, "u-1");
    EXPECT_EQ(list[0].token, "tok-abc");
    // The password typed for this sign-in is not part of the remembered record, so the next one
    // goes by token.
    EXPECT_EQ(list[0].password, "");
    ExpectNothingLeaked({"secret88", "tok-abc"});

    // Signing in again puts the ball away first.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(UIManager::IsShow<UIFloatBallWindowsTrelvikSDK>());
}

TEST_F(LoginWindowTest, ARefusalTipsTheServersMessageAndATransportErrorTheFixedTip) {
    struct Case {
        std::string body;  // empty: the server is gone
        // Empty where the reply has no readable message: the tip then shows just the product name
        // and the colon.
        std::string tip;
        // What the game is told: 1 when the server replied without signing the user in, 2 when no
        // reply came.
        int code;
    };
    // The row with the empty body has to stay last, because it stops the server and nothing in
    // this test starts it again.
    const std::vector<Case> cases = {
        {R"({"code":"401","message":"密码错误"})", "密码错误", 1},
        {"<html>busy</html>", "", 1},
        // A "200" that names no user is no sign-in either.
        {R"({"code":"200","message":"账号异常"})", "账号异常", 1},
        {R"({"code":"200","message":"无用户","data":{"user_id":"","user_token":"tok-x","username":"N"}})",
         "无用户", 1},
        {R"({"code":"200","message":"无令牌","data":{"user_id":"u-9","user_token":""}})", "无令牌", 1},
        {R"({"code":"200","message":"数据错","data":"u-9"})", "数据错", 1},
        {"", "登录失败，请重试", 2},
    };
    ASSERT_NE(Open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        if (c.body.empty())
            server.Stop();
        else
            SetAnswer([body = c.body](const httplib::Request&, httplib::Response& response) {
                response.set_content(body, "application/json");
            });
        // Clears what the previous round left, so that a tip seen below was raised by this one.
        UITipWindowsTrelvikSDK::tipValue.clear();
        if (Tip()) Tip()->Hide();
        // Earlier rounds have left their answers in the list, so the wait is for one more: from 2
        // to 3 in the third round.
        const size_t before = answers.size();
        Input(std::string(kLogin) + "Account")->setText("player01");
        Input(std::string(kLogin) + "Password")->setText("secret88");
        Click(std::string(kLogin) + "BtnLogin");
        ASSERT_TRUE(WaitForAnswers(before + 1));
        EXPECT_EQ(TipText(), Tipped(c.tip));
        EXPECT_EQ(LastAnswer()["code"], c.code);
        EXPECT_EQ(LastAnswer()["uid"], "");
        EXPECT_EQ(LastAnswer()["token"], "");
        // value_or lets an unset uid and an empty one pass alike.
        EXPECT_EQ(Data::uid.value_or(""), "");
        EXPECT_FALSE(UIManager::IsShow<UIFloatBallWindowsTrelvikSDK>());
        // The window and the typed data stay for another try.
        EXPECT_TRUE(window->isShow());
        EXPECT_FALSE(window->waitingLoginStatus());
        EXPECT_EQ(Input(std::string(kLogin) + "Account")->text(), "player01");
        EXPECT_EQ(Input(std::string(kLogin) + "Password")->text(), "secret88");
    }
    EXPECT_FALSE(LogLines(KestroEngine::LogType::Error).empty());
    EXPECT_TRUE(ConfigWindowsTrelvikSDK::GetLoginList().empty());
}

TEST_F(LoginWindowTest, InvalidInputSendsNothing) {
    ASSERT_NE(Open(), nullptr);
    // Two characters are under the minimum of four. The password is empty as well, so this tip
    // also shows that the account is checked first.
    Input(std::string(kLogin) + "Account")->setText("ab");
    Click(std::string(kLogin) + "BtnLogin");
    EXPECT_EQ(TipText(), Tipped("用户名为4到15个字符或数字"));
    Input(std::string(kLogin) + "Account")->setText("player01");
    // The account now passes, and three characters are under the password's minimum of six.
    Input(std::string(kLogin) + "Password")->setText("123");
    Click(std::string(kLogin) + "BtnLogin");
    EXPECT_EQ(TipText(), Tipped("密码为6到20个字符或数字"));
    EXPECT_FALSE(window->waitingLoginStatus());
    // Gives a request started by mistake a frame to go out before the server's record is checked.
    scene->Step();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginWindowTest, ARememberedLoginSignsInByUidAndTokenUntilTheAccountIsRetyped) {
    // Appended in this order so that Hero, the newer record, is the one preselected. It has no
    // account and is offered by nickname.
    ConfigWindowsTrelvikSDK::AppendLoginConfig("old01", "oldpass1", "u-old", "tok-old", "");
    ConfigWindowsTrelvikSDK::AppendLoginConfig("", "", "u-7", "tok-7", "Hero");
    AnswerJson(SignedIn("u-old", "tok-old-2", "old01"));
    ASSERT_NE(Open(), nullptr);
    auto* dropdown = Part<KestroEngine::Dropdown>(std::string(kLogin) + "Account/InputField/Dropdown");
    ASSERT_EQ(dropdown->options().size(), 2u);
    EXPECT_EQ(dropdown->options()[0].text, "Hero");  // newest first
    EXPECT_EQ(dropdown->options()[1].text, "old01");
    EXPECT_EQ(Input(std::string(kLogin) + "Account")->text(), "Hero");
    EXPECT_EQ(Input(std::string(kLogin) + "Password")->text(), "");
    // The preselected record has a usable token, so no password is asked for and the button closes
    // the gap.
    EXPECT_FALSE(PasswordRowShown());
    EXPECT_EQ(LoginButtonPosition(), (KestroEngine::Vector2{0.0f, 20.0f}));

    // Retyping the account leaves token mode: the typed account and password are checked instead.
    Input(std::string(kLogin) + "Account")->setText("Hero2");
    EXPECT_TRUE(PasswordRowShown());
    EXPECT_EQ(LoginButtonPosition(), (KestroEngine::Vector2{0.0f, -49.0f}));
    Click(std::string(kLogin) + "BtnLogin");
    // Hero2 has five characters and passes the account check, so the empty password is what stops
    // the click.
    EXPECT_EQ(TipText(), Tipped("密码为6到20个字符或数字"));
    EXPECT_FALSE(window->waitingLoginStatus());

    // The older record, remembered from an account sign-in, also signs in by its token.
    dropdown->setValue(1);
    EXPECT_EQ(Input(std::string(kLogin) + "Account")->text(), "old01");
    EXPECT_FALSE(PasswordRowShown());
    Click(std::string(kLogin) + "BtnLogin");
    EXPECT_TRUE(window->waitingLoginStatus());
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_TRUE(RequestsTo("/v1/auth/login").empty());
    const auto requests = RequestsTo("/v1/auth/auto-login");
    ASSERT_EQ(requests.size(), 1u);
    auto form = Form(requests[0]);
    EXPECT_EQ(form["user_id"], "u-old");
    EXPECT_EQ(form["user_token"], "tok-old");
    // The map has no such key at all, which is stricter than an empty value: a token sign-in sends
    // no password field.
    EXPECT_EQ(form.count("password"), 0u);
    EXPECT_EQ(LastAnswer()["code"], 0);
    EXPECT_EQ(LastAnswer()["token"], "tok-old-2");
    EXPECT_FALSE(window->isShow());
    const auto list = ConfigWindowsTrelvikSDK::GetLoginList();
    ASSERT_FALSE(list.empty());
    // The renewed token replaces the stored one and its record moves ahead of Hero, which was
    // first until now.
    EXPECT_EQ(list[0].uid, "u-old");
    EXPECT_EQ(list[0].token, "tok-old-2");
    // "tok-old" is also the beginning of "tok-old-2", so this search covers the old token and the
    // renewed one.
    ExpectNothingLeaked({"oldpass1", "tok-old", "tok-7"});
}

TEST_F(LoginWindowTest, ARecordWhoseTokenNoLongerOpensAsksForThePasswordOfItsAccount) {
    // The install's key file lost, or damaged: the sealed tokens cannot be opened.
    const std::vector<std::function<void()>> breakKey = {
        [] { std::filesystem::remove(LoginTokenCipher::KeyPath()); },
        [] { KestroTest::WriteFile(LoginTokenCipher::KeyPath(), "short"); },
    };
    for (size_t i = 0; i < breakKey.size(); ++i) {
        SCOPED_TRACE(i);
        // Leaves just this round's record in the list. The append has to come before the key is
        // broken, so that the token is sealed under a key that is then gone.
        KestroEngine::Prefs::DeleteAll();
        ConfigWindowsTrelvikSDK::AppendLoginConfig("old01", "", "u-old", "tok-old", "Oldie");
        breakKey[i]();
        AnswerJson(SignedIn("u-old", "tok-new", "Oldie"));
        ASSERT_NE(Open(), nullptr);
        // The record also has a nickname, Oldie, but the account comes first when both are set.
        // That matters here, as this text is sent as the username.
        EXPECT_EQ(Input(std::string(kLogin) + "Account")->text(), "old01");
        EXPECT_TRUE(PasswordRowShown());
        EXPECT_EQ(LoginButtonPosition(), (KestroEngine::Vector2{0.0f, -49.0f}));
        Input(std::string(kLogin) + "Password")->setText("secret88");
        Click(std::string(kLogin) + "BtnLogin");
        // Answers and recorded requests carry over between the rounds, so the expected totals are
        // 1 and then 2.
        ASSERT_TRUE(WaitForAnswers(i + 1));
        EXPECT_TRUE(RequestsTo("/v1/auth/auto-login").empty());
        const auto requests = RequestsTo("/v1/auth/login");
        ASSERT_EQ(requests.size(), i + 1);
        EXPECT_EQ(Form(requests.back())["username"], "old01");
        EXPECT_EQ(Form(requests.back())["password"], "secret88");
        EXPECT_EQ(LastAnswer()["code"], 0);
        // Reading the new token back shows that the password sign-in left a working key in place
        // of the lost or damaged one.
        EXPECT_EQ(ConfigWindowsTrelvikSDK::GetLoginList().at(0).token, "tok-new");
    }
}

TEST_F(LoginWindowTest, HidingWhileSigningInRestoresTheLabelAndTheLateAnswerStillCompletes) {
    ConfigWindowsTrelvikSDK::AppendLoginConfig("", "", "u-7", "tok-7", "Hero");
    AnswerJson(SignedIn("u-7", "tok-8", "Hero"));
    ASSERT_NE(Open(), nullptr);
    Click(std::string(kLogin) + "BtnLogin");
    EXPECT_TRUE(window->waitingLoginStatus());
    // Hiding resets the label but does not cancel the request: the reply still reaches the game
    // and renews the stored token.
    window->Hide();
    EXPECT_EQ(Label(std::string(kLogin) + "BtnLogin"), "立即登录");
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(LastAnswer()["code"], 0);
    EXPECT_EQ(ConfigWindowsTrelvikSDK::GetLoginList().at(0).token, "tok-8");
    EXPECT_FALSE(UIManager::IsShow<UIFloatBallWindowsTrelvikSDK>());  // not enabled by the configuration
    // Opening again starts clean: the account data is cleared and the list read again.
    ASSERT_NE(Open(), nullptr);
    // The late sign-in had filled in the account data; opening the window empties it before the
    // next attempt.
    EXPECT_FALSE(Data::token.has_value());
    EXPECT_EQ(Input(std::string(kLogin) + "Account")->text(), "Hero");
}

TEST_F(LoginWindowTest, APhoneCodeSignInSendsTheCodeCountsDownAndSignsIn) {
    // This flow calls two endpoints, so the reply is chosen by path: sending the code gets a plain
    // success, validating it gets a sign-in.
    SetAnswer([](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json body =
            request.path == "/v1/sms/send"
                ? nlohmann::json{{"code", "200"}, {"timestamp", "1767225600"}, {"data", {{"code", "sms-ok"}}}}
                : SignedIn("u-p", "tok-p", "138用户");
        response.set_content(body.dump(), "application/json");
    });
    ASSERT_NE(Open(), nullptr);
    Click(std::string(kLogin) + "BtnPhoneLogin");
    EXPECT_TRUE(window->isLoginPhoneShow());
    EXPECT_TRUE(window->isLoginPhoneNumberShow());
    EXPECT_FALSE(window->isLoginShow());

    // Seven digits instead of eleven. The number is refused before anything is sent, which the
    // count of one send request further down confirms.
    Input(std::string(kPhone) + "PanelInputPhoneNumber/PhoneNumber")->setText("1381234");
    Click(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK");
    EXPECT_EQ(TipText(), Tipped("无效手机号码"));
    Input(std::string(kPhone) + "PanelInputPhoneNumber/PhoneNumber")->setText("13812345678");
    Click(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK");
    EXPECT_EQ(Label(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK"), "发送中...");
    // Called on the window directly while the first request is still under way; it raises the tip
    // and sends nothing more.
    window->OnClickLoginByVerifyCode();
    EXPECT_EQ(TipText(), Tipped("正在发送中..."));

    ASSERT_TRUE(StepUntil([&] { return window->isLoginVerifyCodeShow(); }));
    EXPECT_EQ(Label(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK"), "发送验证码");
    // The first three and last two digits stay readable: 13812345678 becomes 138, six stars, 78.
    EXPECT_EQ(Part<KestroEngine::Text>(std::string(kPhone) + "PanelInputVerifyCode/Desc")->text(),
              "已向手机138******78发送验证码");
    // The button holds two texts, and the visible one tells its state: TextCountDown while
    // resending is blocked, TextNormal once it is allowed.
    const std::string resend = std::string(kPhone) + "PanelInputVerifyCode/VerifyCode/InputField/BtnReSend/";
    EXPECT_TRUE(Part<KestroEngine::Text>(resend + "TextCountDown")->sceneObject()->activeSelf());
    EXPECT_FALSE(Part<KestroEngine::Text>(resend + "TextNormal")->sceneObject()->activeSelf());
    // Resending inside the minute does nothing.
    Click(std::string(kPhone) + "PanelInputVerifyCode/VerifyCode/InputField/BtnReSend");
    scene->Step();
    EXPECT_EQ(RequestsTo("/v1/sms/send").size(), 1u);
    EXPECT_EQ(Form(RequestsTo("/v1/sms/send")[0])["mobile"], "13812345678");

    Input(std::string(kPhone) + "PanelInputVerifyCode/VerifyCode")->setText("482193");
    Click(std::string(kPhone) + "PanelInputVerifyCode/BtnOK");
    EXPECT_TRUE(window->waitingLoginByVerifyCodeStatus());
    // A press while waiting raises the tip alone; the single validate request below confirms it.
    Click(std::string(kPhone) + "PanelInputVerifyCode/BtnOK");
    EXPECT_EQ(TipText(), Tipped("正在登录中..."));
    ASSERT_TRUE(WaitForAnswers(1));
    const auto requests = RequestsTo("/v1/sms/validate-code");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Form(requests[0])["mobile"], "13812345678");
    EXPECT_EQ(Form(requests[0])["code"], "482193");
    EXPECT_EQ(LastAnswer()["code"], 0);
    EXPECT_EQ(LastAnswer()["uid"], "u-p");
    EXPECT_FALSE(window->isShow());
    // Remembered without an account: the next opening offers it by its name, in token mode.
    const auto list = ConfigWindowsTrelvikSDK::GetLoginList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].account, "");
    EXPECT_EQ(list[0].variantAccount(), "138用户");
    // Covers the typed code, the value returned for the send request and the token of the new
    // session.
    ExpectNothingLeaked({"482193", "sms-ok", "tok-p"});
}

TEST_F(LoginWindowTest, OnceTheCountdownEndsResendAsksAgainForTheStoredNumber) {
    // A code of "200" is enough to move on to the code step; the reply needs no message.
    AnswerJson({{"code", "200"}, {"timestamp", "1767225600"}, {"data", {{"code", "x"}}}});
    ASSERT_NE(Open(), nullptr);
    Click(std::string(kLogin) + "BtnPhoneLogin");
    Input(std::string(kPhone) + "PanelInputPhoneNumber/PhoneNumber")->setText("13812345678");
    Click(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK");
    ASSERT_TRUE(StepUntil([&] { return window->isLoginVerifyCodeShow(); }));
    const std::string resend = std::string(kPhone) + "PanelInputVerifyCode/VerifyCode/InputField/BtnReSend";
    auto* normal = Part<KestroEngine::Text>(resend + "/TextNormal");
    EXPECT_FALSE(normal->sceneObject()->activeSelf());

    // Both times are moved on: the clock TimeSync reads and the scene's frame time. 61 seconds is
    // one past the minute during which resending is blocked.
    TimeSync::SetClock([] { return kClientNow + 61.0; });
    scene->harness().StepSeconds(61.0);
    EXPECT_TRUE(normal->sceneObject()->activeSelf());
    EXPECT_FALSE(Part<KestroEngine::Text>(resend + "/TextCountDown")->sceneObject()->activeSelf());
    Click(resend);
    EXPECT_TRUE(window->waitingVerifyCodeStatus());
    // No number was typed for the second request; it carries the one entered on the first step.
    ASSERT_TRUE(WaitForRequests("/v1/sms/send", 2));
    EXPECT_EQ(Form(RequestsTo("/v1/sms/send")[1])["mobile"], "13812345678");
    // Waits for the reply to be handled, so that the request is not still under way when TearDown
    // removes the scene.
    ASSERT_TRUE(StepUntil([&] { return !window->waitingVerifyCodeStatus(); }));
}

TEST_F(LoginWindowTest, ACodeRequestFailureTipsAndStaysOnTheNumberStep) {
    ASSERT_NE(Open(), nullptr);
    Click(std::string(kLogin) + "BtnPhoneLogin");
    AnswerJson({{"code", "429"}, {"message", "发送太频繁"}});
    Input(std::string(kPhone) + "PanelInputPhoneNumber/PhoneNumber")->setText("13812345678");
    Click(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK");
    // The tip is the signal to wait for, since this failure adds nothing to `answers`.
    ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("发送太频繁"); }));
    EXPECT_TRUE(window->isLoginPhoneNumberShow());
    EXPECT_FALSE(window->waitingVerifyCodeStatus());
    server.Stop();
    // The number is still in its field and the waiting state is over, so a press alone repeats the
    // request. With the server stopped, the fixed tip replaces the server's message.
    Click(std::string(kPhone) + "PanelInputPhoneNumber/BtnOK");
    ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("发送验证码失败，请重试"); }));
    EXPECT_TRUE(window->isLoginPhoneNumberShow());
    EXPECT_TRUE(answers.empty());  // a code request is no sign-in result
}

TEST_F(LoginWindowTest, RegistrationWithRealNameDataGoesThroughBothStepsAndARefusalReturnsToTheFirst) {
    // Set before the window opens. With it on, the first step's button reads 下一步 and leads to the
    // name step instead of sending.
    Data::needRealAuth = true;
    ASSERT_NE(Open(), nullptr);
    Click(std::string(kLogin) + "BtnRegister");
    EXPECT_TRUE(window->isRegisterShow());
    const std::string account = std::string(kRegister) + "PanelInputAccount/";
    const std::string realName = std::string(kRegister) + "PanelInputRealName/";
    EXPECT_EQ(Label(account + "BtnOK"), "下一步");
    Input(account + "Account")->setText("newbie01");
    Input(account + "Password")->setText("pass1234");
    Click(account + "BtnOK");
    EXPECT_TRUE(window->isRegisterRealNameShow());
    EXPECT_EQ(Input(realName + "Name")->text(), "");
    // The first step keeps the account and password in the window; nothing goes out until the
    // second is confirmed.
    scene->Step();
    EXPECT_TRUE(server.requests().empty());

    Input(realName + "Name")->setText("张三");
    Input(realName + "ID")->setText("11010519491231002X");
    AnswerJson({{"code", "409"}, {"message", "账号已存在"}});
    Click(realName + "BtnOK");
    EXPECT_EQ(Label(realName + "BtnOK"), "注册中...");
    Click(realName + "BtnOK");
    EXPECT_EQ(TipText(), Tipped("正在注册中..."));
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_EQ(LastAnswer()["code"], 1);
    EXPECT_EQ(TipText(), Tipped("账号已存在"));
    // Back on the account step with both fields kept, so a taken name can be changed without
    // typing the rest again.
    EXPECT_FALSE(window->isRegisterRealNameShow());
    EXPECT_EQ(Input(account + "Account")->text(), "newbie01");
    EXPECT_EQ(Input(account + "Password")->text(), "pass1234");
    // A single request carries the data of both steps.
    auto form = Form(RequestsTo("/v1/auth/register").at(0));
    EXPECT_EQ(form["username"], "newbie01");
    EXPECT_EQ(form["real_name"], "张三");
    EXPECT_EQ(form["id_card"], "11010519491231002X");

    AnswerJson(SignedIn("u-n", "tok-n", "newbie01"));
    // Account and password are still filled in from the first try, so the account step passes
    // without typing.
    Click(account + "BtnOK");
    Input(realName + "Name")->setText("张三");
    Input(realName + "ID")->setText("11010519491231002X");
    Click(realName + "BtnOK");
    ASSERT_TRUE(WaitForAnswers(2));
    EXPECT_EQ(LastAnswer()["code"], 0);
    EXPECT_FALSE(window->isShow());
    EXPECT_EQ(ConfigWindowsTrelvikSDK::GetLoginList().at(0).uid, "u-n");
    ExpectNothingLeaked({"pass1234", "tok-n"});
}

TEST_F(LoginWindowTest, APlainRegistrationSendsAtOnceAndATransportErrorKeepsTheStep) {
    ASSERT_NE(Open(), nullptr);
    Click(std::string(kLogin) + "BtnRegister");
    const std::string account = std::string(kRegister) + "PanelInputAccount/";
    // needRealAuth is left as the reset put it, so there is one step and its button sends at once.
    EXPECT_EQ(Label(account + "BtnOK"), "快速注册");
    using ContentType = KestroEngine::InputField::ContentType;
    auto* showPwd = Part<KestroEngine::Toggle>(account + "Password/Toggle");
    EXPECT_EQ(Input(account + "Password")->contentType(), ContentType::Password);
    // The toggle works through the field's content type: Password masks the characters,
    // Alphanumeric leaves them readable.
    showPwd->setIsOn(true);
    EXPECT_EQ(Input(account + "Password")->contentType(), ContentType::Alphanumeric);
    Input(account + "Account")->setText("newbie02");
    Input(account + "Password")->setText("pass5678");
    server.Stop();
    Click(account + "BtnOK");
    EXPECT_EQ(Label(account + "BtnOK"), "注册中...");
    ASSERT_TRUE(WaitForAnswers(1));
    // The same code as for a sign-in that got no reply, so the game can treat both alike.
    EXPECT_EQ(LastAnswer()["code"], 2);
    EXPECT_EQ(TipText(), Tipped("注册失败，请重试"));
    EXPECT_TRUE(window->isRegisterShow());
    EXPECT_EQ(Input(account + "Account")->text(), "newbie02");
    // Back to the login panel and into registration again: an emptied account step.
    Click(account + "BtnBack");
    EXPECT_TRUE(window->isLoginShow());
    Click(std::string(kLogin) + "BtnRegister");
    EXPECT_EQ(Input(account + "Account")->text(), "");
    // Toggle and content type have to be reset together; otherwise the next password would be
    // readable while the toggle says it is masked.
    EXPECT_FALSE(showPwd->isOn());
    EXPECT_EQ(Input(account + "Password")->contentType(), ContentType::Password);
}

}  // namespace
}  // namespace PcSdkTest
