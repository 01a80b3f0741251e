/*
 * Runs the tip, configuration, invite-code and payment windows against prepared server answers. A
 * test usually sets the answer, opens a window, presses buttons by path and steps the scene until
 * a tip or a change of window shows that the answer has come in. Checks made straight after a
 * click, before any stepping, therefore see the window while it still waits. The windows share
 * static data such as the user id, the token and the initSucc flag, so tests set these before the
 * window that needs them is opened.
 */
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"
#include "tools/ComponentTool.h"

namespace PcSdkTest {
namespace {

using Data = DataWindowsTrelvikSDK;
using InviteWindow = UIInputInviteCodeWindowsTrelvikSDK;

// Fires onClick directly, with no pointer event or hit test. An ASSERT in a void helper leaves
// only the helper, so after a missing button the calling test still runs on to its next line.
void Click(UIBase* window, const char* path) {
    ASSERT_NE(window, nullptr);
    auto* button = ComponentTool::FindFromPath<KestroEngine::Button>(window->transform(), path);
    ASSERT_NE(button, nullptr) << path;
    button->onClick().Invoke();
}

TEST_F(PcSdkTest, ATipShowsTheProductNameAndLivesTwoPointSixSeconds) {
    UITipWindowsTrelvikSDK::OpenWithProductName("绑定成功");
    // The literal pins the product name and the full-width colon without going through Tipped.
    EXPECT_EQ(TipText(), "Kestro Test：绑定成功");
    scene->harness().StepSeconds(1.0);
    // A second tip replaces the text at once and lives its own full cycle.
    UITipWindowsTrelvikSDK::OpenWithProductName("第二条");
    EXPECT_EQ(TipText(), Tipped("第二条"));
    // The second tip is now 2.3 s old and still within its 2.6 s, although 3.3 s have passed since
    // the first. A timer left over from the first tip would have hidden it by now. Another 0.5 s
    // makes 2.8 s, past the end.
    scene->harness().StepSeconds(2.3);
    EXPECT_TRUE(Tip()->isShow());
    scene->harness().StepSeconds(0.5);
    EXPECT_FALSE(Tip()->isShow());
}

TEST_F(PcSdkTest, AMissingTemplatePartIsLoggedWithItsPath) {
    // Replaces the tip's template with a bare root that has no Frame/Text below it. This has to
    // happen before Open, which needs the template to build the window.
    KestroTest::WriteFile(scene->dir() / "app/Resources/UITipWindowsTrelvikSDK.json",
                          KestroTest::WindowTestScene::WindowTemplate("UITipWindowsTrelvikSDK",
                                                                      {.type = "UITipWindowsTrelvikSDK"})
                              .dump());
    UITipWindowsTrelvikSDK::Open("x");
    scene->harness().StepSeconds(3.0);
    bool found = false;
    // rfind with position 0 can match only at the start of the line, so it is a prefix test.
    // Whatever stands between the root's name and the path is left open.
    for (auto& line : LogLines(KestroEngine::LogType::Error))
        found = found || (line.rfind("FindComponent failed: root=[UITipWindowsTrelvikSDK", 0) == 0 &&
                          line.find("], path=[Frame/Text], type=[Text]") != std::string::npos);
    EXPECT_TRUE(found);
}

TEST_F(PcSdkTest, TheConfigurationWindowSetsTheFlagsSynchronisesAndOpensTheLoginWindow) {
    // Flags and time come as strings: "1" has to become true, "0" false and "1767230000" the
    // number compared below.
    AnswerJson({{"code", "200"},
                {"message", "ok"},
                {"timestamp", "1767230000"},
                {"data", {{"real_auth", "1"}, {"ball_switch", "0"}}}});
    UIInitializeWindowsTrelvikSDK::Open();
    EXPECT_TRUE(UIManager::IsShow<UIInitializeWindowsTrelvikSDK>());
    // An ASSERT, because the checks after it would otherwise read flags that no answer has set
    // yet.
    ASSERT_TRUE(StepUntil([] { return UIManager::IsShow(LoginWindowEntry::WindowName); }));
    EXPECT_FALSE(UIManager::IsShow<UIInitializeWindowsTrelvikSDK>());
    EXPECT_TRUE(Data::initSucc);
    EXPECT_TRUE(Data::needRealAuth);
    EXPECT_FALSE(Data::showFloatBall);
    EXPECT_EQ(TimeSync::syncServerTimestamp, 1767230000u);
    EXPECT_EQ(RequestsTo("/config/info").size(), 1u);
}

TEST_F(PcSdkTest, ARefusedConfigurationTipsItsMessageAndStillSynchronises) {
    // A refused answer still carries a time. "1767230000" is taken over as that number, while
    // "soon" cannot be read as one and must end as 0.
    struct Case {
        const char* timestamp;
        uint32_t synced;
    };
    for (const Case& c : {Case{"1767230000", 1767230000u}, Case{"soon", 0u}}) {
        // Without this, the time taken over in the first pass could still be there in the second,
        // which expects 0.
        TimeSync::Reset();
        // Set to true first, so that the false seen right after Open comes from Open and is not
        // just the starting value.
        Data::initSucc = true;
        AnswerJson({{"code", "401"},
                    {"message", "维护中"},
                    {"timestamp", c.timestamp},
                    {"data", {{"real_auth", "1"}}}});
        // The recorded requests add up over both passes, so each pass compares with its own
        // starting count.
        const size_t before = RequestsTo("/config/info").size();
        UIInitializeWindowsTrelvikSDK::Open();
        EXPECT_FALSE(Data::initSucc);  // cleared before the request goes out
        ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("维护中"); })) << c.timestamp;
        EXPECT_EQ(RequestsTo("/config/info").size(), before + 1);
        EXPECT_FALSE(UIManager::IsShow<UIInitializeWindowsTrelvikSDK>());
        EXPECT_FALSE(Data::initSucc);
        EXPECT_FALSE(Data::needRealAuth);
        EXPECT_EQ(TimeSync::syncServerTimestamp, c.synced);
        EXPECT_FALSE(UIManager::IsShow(LoginWindowEntry::WindowName));
        // Both passes wait for the same text. If it stayed, the second pass would stop waiting at
        // once on the first pass's tip, before its own answer had come.
        UITipWindowsTrelvikSDK::tipValue.clear();
        Tip()->Hide();
    }
}

TEST_F(PcSdkTest, AConfigurationTransportErrorIsLoggedAndAnsweredByAFixedTip) {
    // Stopped before the window opens, so the request gets no answer at all: there is no server
    // message to show and no time to take over.
    server.Stop();
    UIInitializeWindowsTrelvikSDK::Open();
    ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("初始化失败，请重试"); }));
    EXPECT_FALSE(LogLines(KestroEngine::LogType::Error).empty());
    EXPECT_EQ(TimeSync::syncServerTimestamp, 0u);
    EXPECT_FALSE(Data::initSucc);
}

// Adds a signed-in user to the base fixture. The base SetUp runs first, so these values are the
// last ones written when a test starts.
class InviteCodeTest : public PcSdkTest {
protected:
    void SetUp() override {
        PcSdkTest::SetUp();
        Data::uid = "u-5";
        Data::token = "tok-5";
    }
    // Opens the window and then fills in its code field, which exists only once the window does.
    // Returns null when no window is found, so callers check the result before they use it.
    InviteWindow* Open(InviteWindow::CallbackInviteCode callback, const std::string& code) {
        InviteWindow::Open(std::move(callback));
        auto* window = UIManager::Find<InviteWindow>();
        if (!window) return nullptr;
        ComponentTool::FindFromPath<KestroEngine::InputField>(window->transform(),
                                                              "Frame/InviteCode/InputField")
            ->setText(code);
        return window;
    }
};

TEST_F(InviteCodeTest, AnAcceptedCodeGoesToTheCallerAfterOneRequestWhateverIsPressedMeanwhile) {
    AnswerJson({{"code", "200"}, {"message", "ok"}, {"data", {{"invite_code", "INV7-BOUND"}}}});
    std::vector<std::string> received;
    InviteWindow* window = Open([&](std::string code) { received.push_back(std::move(code)); }, "INV7");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->waitingRequestStatus());
    Click(window, "Frame/BtnOK");
    EXPECT_TRUE(window->waitingRequestStatus());
    // With the first request still out, a second OK only tips and Close leaves the window open.
    // The count of one request further down proves that the second press sent nothing.
    Click(window, "Frame/BtnOK");
    EXPECT_EQ(TipText(), Tipped("正在确认中..."));
    Click(window, "Frame/BtnClose");
    EXPECT_TRUE(window->isShow());

    ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));
    // The caller receives the code from the answer, INV7-BOUND, and not the INV7 that was typed.
    EXPECT_EQ(received, (std::vector<std::string>{"INV7-BOUND"}));
    EXPECT_FALSE(window->isShow());
    EXPECT_FALSE(window->waitingRequestStatus());
    // The callback is static and the lambda refers to this test's local vector, so one left behind
    // would outlive what it points to.
    EXPECT_FALSE(InviteWindow::s_callback);
    EXPECT_EQ(TipText(), Tipped("绑定成功"));
    const auto requests = RequestsTo("/v1/user/invite-code");
    ASSERT_EQ(requests.size(), 1u);
    auto form = Form(requests[0]);
    EXPECT_EQ(form["invite_code"], "INV7");
    EXPECT_EQ(form["user_id"], "u-5");
    // The token must not show up in the log, even though a request was made for this user.
    EXPECT_FALSE(Logged("tok-5"));
}

TEST_F(InviteCodeTest, ARefusalKeepsTheWindowAndAnEmptyCodeSendsNothing) {
    AnswerJson({{"code", "400"}, {"message", "邀请码不存在"}});
    // Opened with an empty callback on purpose: the last part of the test needs an accepted code
    // that nobody receives.
    InviteWindow* window = Open({}, "");
    ASSERT_NE(window, nullptr);
    Click(window, "Frame/BtnOK");
    // Checked without any stepping, since an empty code is turned down in the window itself and no
    // answer is awaited.
    EXPECT_EQ(TipText(), Tipped("无效邀请码"));
    EXPECT_FALSE(window->waitingRequestStatus());

    ComponentTool::FindFromPath<KestroEngine::InputField>(window->transform(), "Frame/InviteCode/InputField")
        ->setText("NOPE");
    Click(window, "Frame/BtnOK");
    ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("邀请码不存在"); }));
    EXPECT_TRUE(window->isShow());
    EXPECT_FALSE(window->waitingRequestStatus());
    // Two presses so far but one request, so the empty code never reached the server.
    EXPECT_EQ(RequestsTo("/v1/user/invite-code").size(), 1u);

    // Accepted without a receiver: the warning line instead.
    AnswerJson({{"code", "200"}, {"data", {{"invite_code", "Z9"}}}});
    // The same window is still open with NOPE in its field, so a refusal does not block another
    // try.
    Click(window, "Frame/BtnOK");
    ASSERT_TRUE(StepUntil([&] { return !window->isShow(); }));
    const auto warnings = LogLines(KestroEngine::LogType::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "TrelvikSDK-PC: Recv invite_code: Z9"),
              warnings.end());
}

TEST_F(PcSdkTest, ThePaymentWindowOpensTheServersPageAndNothingElse) {
    Data::uid = "u-7";
    Data::token = "tok-7";
    AnswerJson({{"code", "200"}, {"data", {{"url", "https://pay.example.test/order/1?sig=abc"}}}});
    // The keys are the caller's names and differ from the form's: productID goes out as
    // product_id, and the number 3 under serverID as the text "3".
    UIPayGotoWindowsTrelvikSDK::Open({{"productID", "gem_60"},
                                      {"roleID", "r1"},
                                      {"roleName", "Hero"},
                                      {"serverID", 3},
                                      {"serverName", "S3"}});
    EXPECT_TRUE(UIManager::IsShow<UIPayGotoWindowsTrelvikSDK>());
    ASSERT_TRUE(StepUntil([] { return !UIManager::IsShow<UIPayGotoWindowsTrelvikSDK>(); }));
    EXPECT_EQ(KestroEngine::SystemBrowser::opened(),
              (std::vector<std::string>{"https://pay.example.test/order/1?sig=abc"}));
    auto form = Form(RequestsTo("/v1/pay/product").at(0));
    EXPECT_EQ(form["product_id"], "gem_60");
    EXPECT_EQ(form["server_id"], "3");
    EXPECT_EQ(form["pass_param"], "");
    EXPECT_FALSE(form.count("moneyFen") || form.count("money_fen"));

    AnswerJson({{"code", "200"}, {"data", {{"url", "file:///etc/passwd"}}}});
    // Null parameters still lead to a request. The answer is a success, but its address is not a
    // web page, so the window closes with an error in the log and the browser's count stays at the
    // 1 from the first payment.
    UIPayGotoWindowsTrelvikSDK::Open(nullptr);
    ASSERT_TRUE(StepUntil([] { return !UIManager::IsShow<UIPayGotoWindowsTrelvikSDK>(); }));
    EXPECT_EQ(KestroEngine::SystemBrowser::opened().size(), 1u);
    EXPECT_FALSE(LogLines(KestroEngine::LogType::Error).empty());

    AnswerJson({{"code", "500"}, {"message", "商品已下架"}});
    UIPayGotoWindowsTrelvikSDK::Open(nullptr);
    ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("商品已下架"); }));
}

}  // namespace
}  // namespace PcSdkTest
