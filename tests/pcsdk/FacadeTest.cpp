/*
 * Drives the SDK the way the scripts do: a scene object named `WindowsTrelvikSDK` receives a
 * method name and a JSON text, and the tests watch the windows, requests and log lines that
 * follow. Login depends on `Data::initSucc`: until the configuration has succeeded it asks for it
 * again, afterwards it opens the login window.
 */
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"
#include "pcsdk/WindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"

namespace PcSdkTest {
namespace {

using Data = DataWindowsTrelvikSDK;

class FacadeTest : public PcSdkTest {
protected:
    // The base set-up runs first, so that the scene exists before an object is created.
    void SetUp() override {
        PcSdkTest::SetUp();
        facade = KestroEngine::SceneObject::Create("WindowsTrelvikSDK");
        facade->AddComponent<WindowsTrelvikSDK>();
    }
    // A failed assertion here leaves only this helper; the calling test records the failure and
    // goes on.
    void Send(const char* method, const std::string& json) { ASSERT_TRUE(facade->SendMessage(method, json)); }

    KestroEngine::Ref<KestroEngine::SceneObject> facade;
};

TEST_F(FacadeTest, LoginRunsTheConfigurationUntilItSucceeds) {
    AnswerJson({{"code", "500"}, {"message", "稍后再试"}});
    Send("Login", "{}");
    EXPECT_TRUE(UIManager::IsShow<UIInitializeWindowsTrelvikSDK>());
    ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped("稍后再试"); }));
    // The payload is not JSON, yet the login still starts another configuration request, the
    // second.
    Send("Login", "ignored");
    ASSERT_TRUE(WaitForRequests("/config/info", 2));

    AnswerJson({{"code", "200"}, {"data", {{"ball_switch", "1"}}}});
    ASSERT_TRUE(StepUntil([] { return !UIManager::IsShow<UIInitializeWindowsTrelvikSDK>(); }));
    Send("Login", "{}");
    ASSERT_TRUE(WaitForRequests("/config/info", 3));
    ASSERT_TRUE(StepUntil([] { return Data::initSucc; }));
    EXPECT_TRUE(Data::showFloatBall);
    // The successful configuration opened the login window, so it is hidden before the opener is
    // replaced by a counter.
    UIManager::Hide(LoginWindowEntry::WindowName);

    // Configured: straight to the login window, no new request.
    int opened = 0;
    LoginWindowEntry::SetOpener([&] { ++opened; });
    Send("Login", "{}");
    EXPECT_EQ(opened, 1);
    scene->Step(3);
    EXPECT_EQ(RequestsTo("/config/info").size(), 3u);
}

TEST_F(FacadeTest, RoleReportsGoOutByKey) {
    Data::uid = "u-1";
    Data::token = "tok-1";
    // selectRole produces neither a request nor an error.
    Send("UploadRoleInfo", R"({"key":"selectRole","roleID":"r1"})");
    Send(
        "UploadRoleInfo",
        R"({"key":"levelUp","roleID":"r1","roleName":"Hero","roleLevel":"31","rolePower":"9000","serverID":"2","serverName":"S2"})");
    Send("UploadRoleInfo", R"({"roleID":"r1"})");
    Send("UploadRoleInfo", "not json");
    ASSERT_TRUE(WaitForRequests("/v1/role/level-upgrade", 1));
    auto form = Form(RequestsTo("/v1/role/level-upgrade")[0]);
    EXPECT_EQ(form["level"], "31");
    EXPECT_EQ(form["fight"], "9000");
    EXPECT_EQ(form["server_name"], "S2");
    scene->Step(5);
    EXPECT_EQ(server.requests().size(), 1u);
    const auto errors = LogLines(KestroEngine::LogType::Error);
    // The two errors come from the message without a key, which reads as an empty key, and from
    // the text that is not JSON.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "TrelvikSDK-PC: Unsupport upload role info key: ");
}

TEST_F(FacadeTest, PayHandsTheDecodedRequestToThePaymentWindow) {
    Data::uid = "u-1";
    Data::token = "tok-1";
    Send("Pay", R"({"moneyFen":"600","productID":"gem_60","callbackParam":"order-77"})");
    ASSERT_TRUE(WaitForRequests("/v1/pay/product", 1));
    auto form = Form(RequestsTo("/v1/pay/product")[0]);
    EXPECT_EQ(form["product_id"], "gem_60");
    EXPECT_EQ(form["pass_param"], "order-77");
    // An array is valid JSON but has no fields, so the payment request still goes out, with an
    // empty product id.
    Send("Pay", "[1,2]");
    ASSERT_TRUE(WaitForRequests("/v1/pay/product", 2));
    EXPECT_EQ(Form(RequestsTo("/v1/pay/product")[1])["product_id"], "");
    // The other operations do nothing.
    Send("Initialize", R"({"token":"tok-1"})");
    Send("LoginOut", "{}");
    Send("Quit", "{}");
    EXPECT_FALSE(Logged("tok-1"));
}

}  // namespace
}  // namespace PcSdkTest
