/*
 * Checks the account requests from call to wire: each test calls a request class, steps the scene
 * until the local server or a callback has answered, then reads the recorded form and the log.
 * Fields come partly from the caller, partly from the application parameters and partly from the
 * static `Data` values, so a test sets or leaves those before it calls. The same fixture serves
 * the checks of web page opening, picture downloads and the stored device id. Secrets and tokens
 * are also searched for in the log.
 */
#include "engine/assets/ImageCodec.h"
#include "engine/ui/RawImage.h"
#include "pcsdk/HttpAccountWindowsTrelvikSDK.h"
#include "pcsdk/HttpUserWindowsTrelvikSDK.h"
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"

namespace PcSdkTest {
namespace {

using Data = DataWindowsTrelvikSDK;

TEST_F(PcSdkTest, AnAccountSignInIsSignedOverItsNonEmptyFieldsInNameOrder) {
    // `error` starts with a value so that finding it empty later proves the callback wrote to it.
    std::optional<std::string> error = "unset", content;
    HttpLoginWindowsTrelvikSDK::Request("player01", "secret99", "INV7",
                                        [&](std::optional<std::string> e, std::optional<std::string> c) {
                                            error = std::move(e);
                                            content = std::move(c);
                                        });
    // The account is stored during the call, before any frame has run.
    EXPECT_EQ(Data::account, "player01");
    ASSERT_TRUE(StepUntil([&] { return content.has_value(); }));
    EXPECT_FALSE(error.has_value());

    const auto requests = RequestsTo("/v1/auth/login");
    ASSERT_EQ(requests.size(), 1u);
    auto form = Form(requests[0]);
    // pos_id is empty in the application parameters: sent, but not signed.
    ASSERT_TRUE(form.count("pos_id"));
    EXPECT_EQ(form["pos_id"], "");
    // The device id differs between installs, so it is read back from the form and put into the
    // expected signature.
    const std::string deviceId = form["device_id"];
    EXPECT_EQ(deviceId.size(), 32u);
    // The signature covers name=value pairs in ascending name order, joined by ampersands. The
    // secret follows the last value directly, with no separator, before the MD5 is taken.
    const std::string signing = "appkey=kestro-pc-demo&device_id=" + deviceId +
                                "&game_version=v1.7.2&invite_code=INV7&os=windows&password=secret99"
                                "&sdk_version=2.0.1&slug=kestro&timestamp=1767225600&username=player01";
    EXPECT_EQ(form["access_token"], EncryptTool::GenerateStringMD5(signing + kAppSecret));
    // Ten signed fields, the empty pos_id and the access_token itself make twelve.
    EXPECT_EQ(form.size(), 12u);
    // The secret never travels and never reaches the log.
    EXPECT_EQ(requests[0].body.find(kAppSecret), std::string::npos);
    EXPECT_FALSE(Logged(kAppSecret));
}

TEST_F(PcSdkTest, CommonFieldsReplaceCallerFieldsOfTheSameName) {
    // The body is built directly, without sending. The caller's timestamp and appkey lose to the
    // common values, while mobile has no common counterpart and passes through unchanged.
    const auto body = nlohmann::json::parse(HttpBaseWindowsTrelvikSDK::BuildJsonData(
        {{"timestamp", "1"}, {"appkey", "forged"}, {"mobile", "13800000000"}}));
    const auto& fields = body.at("fields");
    EXPECT_EQ(fields.at("timestamp"), "1767225600");
    EXPECT_EQ(fields.at("appkey"), "kestro-pc-demo");
    EXPECT_EQ(fields.at("mobile"), "13800000000");
    EXPECT_EQ(fields.at("game_version"), "v1.7.2");
}

TEST_F(PcSdkTest, ATokenSignInClearsTheAccountAndSendsUidAndToken) {
    // Old values are planted so that the checks below prove they were cleared and had not merely
    // been empty all along.
    Data::account = "old";
    Data::password = "oldpass";
    bool answered = false;
    HttpLoginWindowsTrelvikSDK::RequestLoginByToken("u-42", "tok-abc", [&](auto, auto) { answered = true; });
    // The account data changes during the call, so these checks need no step and do not depend on
    // the server's answer.
    EXPECT_FALSE(Data::account.has_value());
    EXPECT_FALSE(Data::password.has_value());
    EXPECT_EQ(Data::uid, "u-42");
    EXPECT_EQ(Data::token, "tok-abc");
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    auto form = Form(RequestsTo("/v1/auth/auto-login").at(0));
    EXPECT_EQ(form["user_id"], "u-42");
    EXPECT_EQ(form["user_token"], "tok-abc");
    EXPECT_FALSE(Logged("tok-abc"));
}

TEST_F(PcSdkTest, ARequestForAUserNotSignedInIsRefusedAndItsCallerHearsTheError) {
    // uid and token are still none: the queue refuses the form; the caller must not wait for ever.
    std::optional<std::string> error;
    HttpInviteCodeWindowsTrelvikSDK::Request("INV7", [&](std::optional<std::string> e, auto) { error = e; });
    EXPECT_FALSE(error.has_value());  // not from inside the call
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_NE(error->find("Post AddField Invalid Argument: key = user_id, value = null"), std::string::npos)
        << *error;
    // Logging it is the receiver's part, so it is logged once.
    EXPECT_TRUE(LogLines(KestroEngine::LogType::Error).empty());
    // A few more frames give a request that was queued by mistake the time to reach the server
    // before the count is checked.
    scene->Step(3);
    EXPECT_TRUE(RequestsTo("/v1/user/invite-code").empty());
}

TEST_F(PcSdkTest, TheTypedPasswordIsKeptByNothingOnceItsRequestIsSent) {
    const std::vector<std::pair<std::string, std::function<void()>>> requests = {
        {"/v1/auth/login", [] { HttpLoginWindowsTrelvikSDK::Request("player01", "secret99", "0", {}); }},
        {"/v1/auth/register",
         [] { HttpRegisterWindowsTrelvikSDK::Request("player01", "secret99", "0", {}); }},
        {"/v1/auth/register",
         [] {
             HttpRegisterWindowsTrelvikSDK::RequestWithRealName("player01", "secret99", "0", "张三",
                                                                "110101199001011234", {});
         }},
    };
    // Two of the cases share a path, so progress is measured by the total number of requests and
    // not by a count per path.
    size_t sent = 0;
    for (const auto& [path, request] : requests) {
        SCOPED_TRACE(path);
        Data::password = "stale";
        request();
        // The stored password is already gone when the call returns, yet the form received below
        // still carries the typed one. The request therefore works from its own copy, and the
        // planted "stale" value is never sent.
        EXPECT_FALSE(Data::password.has_value());
        EXPECT_EQ(Data::account, "player01");
        ASSERT_TRUE(StepUntil([&] { return server.requests().size() > sent; }));
        sent = server.requests().size();
        EXPECT_EQ(Form(server.requests().back())["password"], "secret99");
    }
}

TEST_F(PcSdkTest, EveryAccountApiErrorIsLoggedOnceWithThePrefix) {
    // The order of the cases matters. The refused ones need uid and token unset, the stopped ones
    // need the server down, and the last sets uid and token so that its form is accepted and fails
    // in transport instead.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        // uid and token still none: refused before sending.
        {"refused payment",
         [] {
             UIPayGotoWindowsTrelvikSDK::Open({{"productID", "gem_60"}});
         }},
        {"refused role report",
         [] { HttpUploadInfoWindowsTrelvikSDK::RequestRoleLevel("s1", "S1", "r1", "Hero", "2", "10"); }},
        // The server gone: a transport error.
        {"stopped configuration", [] { UIInitializeWindowsTrelvikSDK::Open(); }},
        {"stopped role report",
         [] {
             Data::uid = "u-1";
             Data::token = "tok-1";
             HttpUploadInfoWindowsTrelvikSDK::RequestCreateRole("s1", "S1", "r1", "Hero");
         }},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        // The start of the name decides whether the server is stopped. It is not started again, so
        // a case that needs a running server has to stand before the first stopped one.
        if (name.rfind("stopped", 0) == 0) server.Stop();
        // The log keeps growing across the cases, so each is measured against the count just
        // before it starts.
        const size_t before = LogLines(KestroEngine::LogType::Error).size();
        start();
        ASSERT_TRUE(StepUntil([&] { return LogLines(KestroEngine::LogType::Error).size() > before; }));
        // Waiting ends at the first new line; these extra frames would bring out a second one for
        // the same error.
        scene->Step(5);
        const auto errors = LogLines(KestroEngine::LogType::Error);
        ASSERT_EQ(errors.size(), before + 1) << errors.back();
        // `rfind` with position 0 tests for a prefix. The line names the address even for forms
        // that were refused before sending.
        EXPECT_EQ(errors.back().rfind("TrelvikSDK-PC: Url(https://127.0.0.1:", 0), 0u) << errors.back();
    }
}

TEST_F(PcSdkTest, RoleReportsLogTransportErrorsOnly) {
    Data::uid = "u-1";
    Data::token = "tok-1";
    HttpUploadInfoWindowsTrelvikSDK::RequestCreateRole("s1", "Server One", "r1", "Hero");
    ASSERT_TRUE(WaitForRequests("/v1/role/create", 1));
    auto form = Form(RequestsTo("/v1/role/create")[0]);
    EXPECT_EQ(form["server_name"], "Server One");
    EXPECT_EQ(form["user_token"], "tok-1");
    // An answered report should leave nothing in the log, so a few frames pass before the log is
    // checked.
    scene->Step(5);
    EXPECT_TRUE(LogLines(KestroEngine::LogType::Error).empty());

    // From here the server answers 500, so the next report reaches it and still ends in a logged
    // error.
    SetAnswer([](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    HttpUploadInfoWindowsTrelvikSDK::RequestRoleLevel("s1", "Server One", "r1", "Hero", "12", "3400");
    ASSERT_TRUE(StepUntil([&] {
        for (auto& line : LogLines(KestroEngine::LogType::Error))
            if (line.rfind("TrelvikSDK-PC: Url(", 0) == 0) return true;
        return false;
    }));
    // The form arrived complete although the request failed, and the error line must not repeat
    // the token it carried.
    auto level = Form(RequestsTo("/v1/role/level-upgrade").at(0));
    EXPECT_EQ(level["level"], "12");
    EXPECT_EQ(level["fight"], "3400");
    EXPECT_FALSE(Logged("tok-1"));
}

TEST_F(PcSdkTest, AMissingParameterResourceLeavesEveryParameterEmpty) {
    // The file has to go before the first parameter is read, because the result of that first look
    // is kept.
    std::filesystem::remove(scene->dir() / "app/Resources/AppParamsWindowsTrelvikSDK.txt");
    EXPECT_EQ(HttpBaseWindowsTrelvikSDK::AppKey(), "");
    EXPECT_EQ(HttpBaseWindowsTrelvikSDK::OS(), "");
    const auto errors = LogLines(KestroEngine::LogType::Error);
    // Two parameters have been read by now, but only the first read looked for the resource and
    // logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "TrelvikSDK-PC: SdkAppParams: not found");
    // Looked for once only.
    EXPECT_EQ(HttpBaseWindowsTrelvikSDK::SdkVersion(), "");
    EXPECT_EQ(LogLines(KestroEngine::LogType::Error).size(), 1u);
}

TEST_F(PcSdkTest, WebPagesOpenOnlyAsHttpOrHttpsAddresses) {
    EXPECT_TRUE(HttpLoginWindowsTrelvikSDK::RequestProtocol());
    EXPECT_TRUE(HttpLoginWindowsTrelvikSDK::RequestForgetPwd());
    // Opened addresses are recorded in call order: the agreement first, then the password page.
    EXPECT_EQ(KestroEngine::SystemBrowser::opened(),
              (std::vector<std::string>{"https://static.example.test/agreement.html",
                                        "https://account.example.test/password/"}));
    // A file scheme, a script scheme, a web address with a line break in it and a text with no
    // scheme are all refused.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://x\n--flag", "; rm -rf /"})
        EXPECT_FALSE(KestroEngine::SystemBrowser::Open(refused)) << refused;
    // The refused addresses left no entry, so the two pages opened above are still the only ones.
    EXPECT_EQ(KestroEngine::SystemBrowser::opened().size(), 2u);
}

TEST_F(PcSdkTest, PicturesDownloadOncePerAddressForEveryWidgetThatAsks) {
    // Two by two pixels of four bytes each: red, green, blue and white, all opaque.
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const auto png = KestroEngine::ImageCodec::EncodePng({2, 2, pixels});
    // The handler keeps its own copy of the picture, so it does not depend on the local variable.
    SetGetAnswer([png](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    // The plain transform is replaced by a `RectTransform` before the `RawImage` is added. The
    // `Ref` lets the test keep a handle to a widget whose object may be destroyed.
    auto make = [](const char* name) {
        auto object = KestroEngine::SceneObject::Create(name);
        object->ReplaceTransform<KestroEngine::RectTransform>();
        return KestroEngine::Ref<KestroEngine::RawImage>(object->AddComponent<KestroEngine::RawImage>());
    };
    auto first = make("A"), second = make("B"), gone = make("C");
    const std::string url = server.Url("/avatar.png");
    // All three widgets ask before a frame has run, so they have to share one download. The empty
    // address that follows must not disturb the request already waiting for the first widget.
    HttpTextureWindowsTrelvikSDK::RequestForRawImage(url, first.get());
    HttpTextureWindowsTrelvikSDK::RequestForRawImage(url, second.get());
    HttpTextureWindowsTrelvikSDK::RequestForRawImage(url, gone.get());
    HttpTextureWindowsTrelvikSDK::RequestForRawImage("", first.get());
    // This widget dies while its picture is still on the way. The finished download must pass over
    // it, which is why two widgets are listed below and not three.
    KestroEngine::DestroyImmediate(gone->sceneObject());
    ASSERT_TRUE(StepUntil([&] { return first->texture() && second->texture(); }));
    EXPECT_EQ(server.hits("/avatar.png"), 1);
    EXPECT_EQ(HttpTextureWindowsTrelvikSDK::rawImageTextures().at(url).rawImages.size(), 2u);
    // Cached: a later widget shows it at once.
    auto late = make("D");
    HttpTextureWindowsTrelvikSDK::RequestForRawImage(url, late.get());
    // There is no step between the request and this check, so a cached picture is set during the
    // call.
    EXPECT_TRUE(late->texture());
    EXPECT_EQ(server.hits("/avatar.png"), 1);
}

}  // namespace
}  // namespace PcSdkTest

namespace PcSdkTest {
namespace {

TEST_F(PcSdkTest, TheDeviceIdIsMadeOnceAndKeptPrivatelyForTheInstall) {
    const std::string id = KestroEngine::DeviceInfo::deviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    const std::string file = KestroEngine::Application::persistentDataPath() + "/device_id";
    // The mask drops everything but the nine permission bits and the special bits. What remains
    // must be read and write for the owner alone.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The reset drops the id held in memory, so the next read has to come from the file.
    KestroEngine::DeviceInfo::Reset();
    EXPECT_EQ(KestroEngine::DeviceInfo::deviceUniqueIdentifier(), id);
    // A damaged file gives a new id rather than a malformed one.
    KestroTest::WriteFile(file, "../../etc");
    KestroEngine::DeviceInfo::Reset();
    const std::string fresh = KestroEngine::DeviceInfo::deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(KestroEngine::DeviceInfo::productName(), kProductName);
}

}  // namespace
}  // namespace PcSdkTest
