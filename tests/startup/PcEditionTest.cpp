// The PC edition end to end: the real boot on "Windows" over the demo's content and the PC package,
// the demo's account server, Lua driving SDKImpl, and a player signing in through the input module.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "devtools/lib/AccountServer.h"
#include "engine/core/Time.h"
#include "engine/native/SystemBrowser.h"
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"
#include "pcsdk/UILoginWindowsTrelvikSDK.h"
#include "pcsdk/UIPayGotoWindowsTrelvikSDK.h"
#include "script/LuaManager.h"
#include "startup/InputScript.h"
#include "tests/startup/StartupWorld.h"
#include "ui/UIManager.h"

namespace StartupTest {
namespace {

using KestroDevtools::AccountServer;

// The game's side: every answer of the bridge kept, then a sign-in asked for.
constexpr const char* kMain = R"(
local Main = {}
function Main.Main()
    answers = {}
    SDKImpl.instance.sdkCallback = function(text) answers[#answers + 1] = text end
    SDKImpl.instance:Login("{}")
end
return Main
)";

// Reads the PC package's own settings, so the account server is given the same secret as the
// client. A missing key throws.
std::string PcSetting(const char* key) {
    std::ifstream in(std::string(KESTRO_SOURCE_DIR) + "/demo/pc/settings.json");
    return nlohmann::json::parse(in).at(key).get<std::string>();
}

class PcEditionTest : public ::testing::Test {
protected:
    // Order matters: the PC files are laid over the package before publishing, and the account
    // server is started before the package is configured for it. All of this precedes the client,
    // which is created in the test body. A failed ASSERT here skips that body.
    void SetUp() override {
        // Pages are only recorded, so the payment step opens no real browser. The switch is
        // global, and TearDown turns it back even when SetUp fails.
        KestroEngine::SystemBrowser::RecordOnly();
        world.OverlayAppPackage("demo/pc");
        Publication publication;
        publication.platform = "Windows";
        publication.manifestPlatform = "EditorTest";  // the name the PC bridge gives its platform
        publication.extraContent = {{"assets/script/root.kestro3d/main.lua", kMain}};
        world.Publish(publication);
        world.StartServer();
        KestroDevtools::AccountServerOptions options;
        options.appSecret = PcSetting("trelvikSdkAppSecret");
        options.accounts = {{"player01", "secret88"}};
        accounts = std::make_unique<AccountServer>(options);
        std::string error;
        ASSERT_TRUE(accounts->Start(&error)) << error;
        ASSERT_TRUE(accounts->ConfigureAppPackage(world.appPackage(), &error)) << error;
    }
    void TearDown() override { KestroEngine::SystemBrowser::Launch(); }

    // Wrapping the expression in tostring gives every result the same type, so a count compares as
    // text: "#answers" yields "1".
    static std::string Eval(const std::string& expression) {
        return LuaManager::instance()
            ->DoString("return tostring(" + expression + ")", "test")[0]
            .Get<std::string>();
    }
    static void Lua(const std::string& chunk) { LuaManager::instance()->DoString(chunk, "test"); }

    // Plays an input script through the input module, frame by frame.
    static void Play(BootedClient& client, const std::string& script) {
        std::vector<InputScript::Step> steps;
        std::string error;
        ASSERT_TRUE(InputScript::Parse(script, steps, error)) << error;
        InputScript input(std::move(steps));
        // Stops at the end of the script, at its first failure or after 2000 frames, so a step
        // that can never succeed doesn't hang the test.
        for (int frame = 0; frame < 2000 && !input.finished() && input.failure().empty(); ++frame) {
            // Input is fed before the frame that should react to it. The script is timed by real
            // time since start-up, which time scale doesn't affect.
            input.Advance(KestroEngine::Time::realtimeSinceStartupAsDouble());
            client.harness().Step();
        }
        ASSERT_TRUE(input.finished()) << input.failure();
        // Two more frames let the windows react to the script's last step.
        client.harness().Step(2);
    }

    // Returns copies in the order the server handled them, so a result stays as it was while
    // further requests arrive.
    std::vector<AccountServer::Handled> HandledAt(const std::string& path) const {
        std::vector<AccountServer::Handled> found;
        for (auto& handled : accounts->handled())
            if (handled.path == path) found.push_back(handled);
        return found;
    }

    StartupWorld world;
    std::unique_ptr<AccountServer> accounts;
};

TEST_F(PcEditionTest, LuaSignsInThroughTheAccountSdkThenPaysAndReportsRoles) {
    BootedClient client(world, {}, {}, "Windows");
    ASSERT_TRUE(client.WaitForBox());
    client.ClickBox(true);  // the first download

    // SDKImpl.Login on PC: the configuration window asks the account server, then the login window.
    ASSERT_TRUE(client.RunUntil([] { return UIManager::IsShow<UILoginWindowsTrelvikSDK>(); }));
    // Must hold before front() is used, since front() on an empty list is undefined.
    ASSERT_FALSE(accounts->handled().empty());
    EXPECT_EQ(accounts->handled().front().path, "/config/info");
    EXPECT_EQ(accounts->handled().front().code, "200");
    // The configuration window was created and has closed again: Find still returns it, but it is
    // no longer shown.
    EXPECT_NE(UIManager::Find<UIInitializeWindowsTrelvikSDK>(), nullptr);
    EXPECT_FALSE(UIManager::IsShow<UIInitializeWindowsTrelvikSDK>());

    const std::string login = "UILoginWindowsTrelvikSDK/Frame/PanelLogin/";
    // Each field is clicked before typing, because typed text goes to the field in focus.
    Play(client, "clickon " + login + "Account/InputField\ntype player01\nclickon " + login +
                     "Password/InputField\ntype secret88\nclickon " + login + "BtnLogin\n");
    // The global answers table is filled by the callback that kMain installs. Exactly one entry
    // means the bridge answered the login once.
    ASSERT_TRUE(client.RunUntil([] { return Eval("#answers") == "1"; }));
    const auto answer = nlohmann::json::parse(Eval("answers[1]"));
    EXPECT_EQ(answer["key"], "OnLogin");
    EXPECT_EQ(answer["code"], 0);
    EXPECT_EQ(answer["nickname"], "player01");
    EXPECT_EQ(answer["token"].get<std::string>().size(), 32u);
    // Kept for the payment check below, where the SDK has to send this same id as user_id.
    const std::string uid = answer["uid"];
    EXPECT_FALSE(uid.empty());
    ASSERT_EQ(HandledAt("/v1/auth/login").size(), 1u);
    EXPECT_EQ(HandledAt("/v1/auth/login")[0].form.at("username"), "player01");
    EXPECT_FALSE(UIManager::IsShow<UILoginWindowsTrelvikSDK>());
    EXPECT_TRUE(UIManager::IsShow("UIFloatBallWindowsTrelvikSDK"));

    // The adjacent raw strings join into a single Lua call whose single-quoted argument is the
    // JSON text.
    Lua(R"(SDKImpl.instance:Pay('{"moneyFen":"600","productID":"gem_60","roleID":"r1","roleName":"Hero",)"
        R"("serverID":"2","serverName":"S2","callbackParam":"order-77"}'))");
    EXPECT_TRUE(UIManager::IsShow<UIPayGotoWindowsTrelvikSDK>());
    // The page opens only after the account server has replied, so frames must run before the
    // recorded list is read.
    ASSERT_TRUE(client.RunUntil([&] { return !KestroEngine::SystemBrowser::opened().empty(); }));
    const auto pay = HandledAt("/v1/pay/product");
    ASSERT_EQ(pay.size(), 1u);
    // The names change on the way from Lua to the server: productID becomes product_id and
    // callbackParam becomes pass_param. The user_id isn't in the Lua call; it comes from the
    // login.
    const std::map<std::string, std::string> payForm = {
        {"product_id", "gem_60"}, {"role_id", "r1"},          {"role_name", "Hero"}, {"server_id", "2"},
        {"server_name", "S2"},    {"pass_param", "order-77"}, {"user_id", uid}};
    for (const auto& [name, value] : payForm) EXPECT_EQ(pay[0].form.at(name), value) << name;
    EXPECT_EQ(pay[0].code, "200");
    EXPECT_EQ(KestroEngine::SystemBrowser::opened().back(), "https://" + accounts->apiHost() + "/pay/gem_60");

    Lua(R"(SDKImpl.instance:UploadRoleInfo('{"key":"levelUp","roleID":"r1","roleName":"Hero",)"
        R"("roleLevel":"31","rolePower":"9000","serverID":"2","serverName":"S2"}'))");
    ASSERT_TRUE(client.RunUntil([&] { return !HandledAt("/v1/role/level-upgrade").empty(); }));
    const auto level = HandledAt("/v1/role/level-upgrade")[0];
    // Here too the names differ: roleLevel arrives as level and rolePower as fight.
    EXPECT_EQ(level.form.at("level"), "31");
    EXPECT_EQ(level.form.at("fight"), "9000");
    EXPECT_EQ(level.code, "200");

    // Taken before the bad call. Ten frames then give a stray request time to arrive, so an equal
    // count means the unknown key was refused on the client.
    const size_t before = accounts->handled().size();
    Lua(R"(SDKImpl.instance:UploadRoleInfo('{"key":"bogus","roleID":"r1"}'))");
    EXPECT_TRUE(client.log().Contains("TrelvikSDK-PC: Unsupport upload role info key: bogus"));
    client.harness().Step(10);
    EXPECT_EQ(accounts->handled().size(), before);
    // The player's secrets reached no log line.
    EXPECT_FALSE(client.log().Contains("secret88"));
    EXPECT_FALSE(client.log().Contains(answer["token"].get<std::string>()));
}

}  // namespace
}  // namespace StartupTest
