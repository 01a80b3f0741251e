/*
 * Runs the user centre window against prepared info and activity answers and checks what it shows,
 * which pages it opens and what it asks the server for. Opening sends the info request, and the
 * activity request follows only when the info has been accepted; a spinner stands for each stage.
 * Closing hides the window but keeps the object, so later openings find the same rows and slots
 * again. Answer has to be called before the opening it is meant for, and request counts add up
 * over a whole test.
 */
#include "engine/assets/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "pcsdk/UIUserCenterWindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"
#include "tools/ComponentTool.h"

namespace PcSdkTest {
namespace {

using Centre = UIUserCenterWindowsTrelvikSDK;
using KestroEngine::SystemBrowser;

constexpr const char* kInfoPath = "/v1/ball/info";
constexpr const char* kActivityPath = "/v1/ball/activity";
// Ends in a slash so that child names can be appended directly.
constexpr const char* kContent = "Frame/Scroll View/Viewport/Content/";

nlohmann::json Ok(nlohmann::json data) {
    return {{"code", "200"}, {"message", "ok"}, {"timestamp", "1767225600"}, {"data", std::move(data)}};
}

// One body that covers the good and the bad entries. The string in columns must be skipped without
// losing the entries after it, no column is given for the home button, the kf address is present
// but not a web page, and the lottery rule address is empty. With the default empty invite code
// the window offers the entry button instead of a code.
nlohmann::json CentreData(const std::string& inviteCode = "") {
    return {{"user", {{"avatar_url", ""}, {"invite_code", inviteCode}}},
            {"columns", nlohmann::json::array({"not an object",
                                               {{"flag", "vip"}, {"url", "https://vip.example.test/"}},
                                               {{"flag", "bbs"}, {"url", "http://bbs.example.test/"}},
                                               {{"flag", "kf"}, {"url", "javascript:alert(1)"}}})},
            {"links",
             nlohmann::json::array({{{"name", "修改密码"}, {"url", "https://account.example.test/pwd"}}})},
            {"lottery",
             {{"lottery_code", "LC-778"},
              {"lottery_rule_url", ""},
              {"search_btn_url", "https://lottery.example.test/q"}}}};
}

// The index is part of the address, so a click can be traced to its slot: slot 3 opens a page
// ending in /3. A count of 0 gives an empty array, not null.
nlohmann::json Activities(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"image", ""}, {"url", "https://news.example.test/" + std::to_string(i)}});
    return list;
}

struct UserCenterTest : PcSdkTest {
    void SetUp() override {
        PcSdkTest::SetUp();
        DataWindowsTrelvikSDK::uid = "10001";
        DataWindowsTrelvikSDK::token = "tk-10001";
    }
    // The info and activity paths answered with the bodies given (a number for a bare HTTP status).
    void Answer(nlohmann::json info, nlohmann::json activity) {
        // Both bodies are captured by value because the handler runs long after this call has
        // returned.
        SetAnswer([info, activity](const httplib::Request& request, httplib::Response& response) {
            // Any path other than the activity path gets the info body.
            const nlohmann::json& body = request.path == kActivityPath ? activity : info;
            if (body.is_number())
                response.status = body.get<int>();
            else
                response.set_content(body.dump(), "application/json");
        });
    }
    // Also finds the centre while it is hidden, which the tests about closing rely on. Part and
    // the helpers built on it use the result unchecked, so the centre must have been opened once
    // before they are called.
    Centre* Window() const { return UIManager::Find<Centre>(); }
    KestroEngine::SceneObject* Part(const std::string& path) const {
        auto* found = Window()->transform()->Find(path);
        return found ? found->sceneObject() : nullptr;
    }
    // False for a missing object as well as for one that is hidden itself or through a parent.
    bool Shown(const std::string& path) const {
        auto* part = Part(path);
        return part && part->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        return Part(path)->GetComponent<KestroEngine::Text>()->text();
    }
    void Click(const std::string& path) const {
        auto* part = Part(path);
        ASSERT_NE(part, nullptr) << path;
        part->GetComponent<KestroEngine::Button>()->onClick().Invoke();
    }
    // An index past the end counts as not shown, so callers need not know how many slots have been
    // built.
    bool SlotShown(size_t n) const {
        const auto& slots = Window()->activityComs();
        return n < slots.size() && slots[n] && slots[n]->sceneObject()->activeInHierarchy();
    }
    // Opens the centre and steps until both answers are shown (the activity spinner gone).
    void OpenAndLoad() {
        // Counted before opening, so that a second opening waits for its own request. A fixed
        // count of 1 would already be met by the first.
        const size_t before = RequestsTo(kActivityPath).size();
        Centre::Open();
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(WaitForRequests(kActivityPath, before + 1));
        ASSERT_TRUE(StepUntil([&] { return !Shown(std::string(kContent) + "News/Waiting"); }));
    }
    // Clears the old tip first, so the text returned belongs to this click.
    std::string TipAfterClick(const std::string& path) {
        UITipWindowsTrelvikSDK::tipValue.clear();
        Click(path);
        return TipText();
    }
};

TEST_F(UserCenterTest, ShowsTheServersColumnsLotteryAndActivitiesInRowsOfThree) {
    Answer(Ok(CentreData()), Ok(Activities(5)));
    Centre::Open();
    ASSERT_NE(Window(), nullptr);
    // Until the data comes: spinner, no scroll view, no invite entry.
    EXPECT_TRUE(Shown("Frame/Waiting"));
    EXPECT_FALSE(Shown("Frame/Scroll View"));
    EXPECT_FALSE(Shown("Frame/InputInviteCode"));
    // The name shown when no nickname has been set.
    EXPECT_EQ(TextOf("Frame/HeadIcon/Name"), "匿名");
    ASSERT_TRUE(WaitForRequests(kActivityPath, 1));
    ASSERT_TRUE(StepUntil([&] { return !Shown(std::string(kContent) + "News/Waiting"); }));
    EXPECT_FALSE(Shown("Frame/Waiting"));
    EXPECT_TRUE(Shown("Frame/Scroll View"));
    EXPECT_TRUE(Window()->hasCenterData());

    const std::string funs = std::string(kContent) + "Funs/";
    EXPECT_TRUE(Shown(funs + "BtnVip"));
    EXPECT_TRUE(Shown(funs + "BtnForum"));
    EXPECT_FALSE(Shown(funs + "BtnHome"));
    EXPECT_TRUE(Shown(funs + "BtnService"));  // given, though not an address the browser takes
    EXPECT_EQ(TextOf(std::string(kContent) + "LotteryCode/Code"), "LC-778");
    EXPECT_EQ(TextOf(std::string(kContent) + "LotteryCode/Code/Static3"), "");
    EXPECT_TRUE(Shown("Frame/InputInviteCode"));
    EXPECT_FALSE(Shown("Frame/ShowInviteCode"));

    // Five activities: two rows, slots 0 to 4 shown, the sixth hidden.
    ASSERT_EQ(Window()->activityComs().size(), 6u);
    for (size_t n = 0; n < 5; ++n) EXPECT_TRUE(SlotShown(n)) << n;
    EXPECT_FALSE(SlotShown(5));
    // Rows hold three slots, so 0 and 3 must have different parents. Five activities round up to
    // two rows, which makes the six slots counted above.
    EXPECT_NE(Window()->activityComs()[0]->transform()->parent(),
              Window()->activityComs()[3]->transform()->parent());
    EXPECT_FALSE(Shown(std::string(kContent) + "ItemActivitys"));  // the template row stays hidden
    EXPECT_EQ(RequestsTo(kInfoPath).size(), 1u);
}

TEST_F(UserCenterTest, ButtonsOpenOnlyTheHttpPagesTheDataGivesAndTipTheRest) {
    Answer(Ok(CentreData()), Ok(Activities(4)));
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad());
    const std::string funs = std::string(kContent) + "Funs/";
    const std::string lottery = std::string(kContent) + "LotteryCode/";
    struct Case {
        std::string path;
        std::string opened;  // "" when nothing may open
    };
    // The empty ones fail for different reasons: no home column, an address that is not http, no
    // link for changing the info, and an empty rule address. All four must end in the same tip.
    const Case cases[] = {
        {funs + "BtnVip", "https://vip.example.test/"},
        {funs + "BtnForum", "http://bbs.example.test/"},
        {funs + "BtnHome", ""},
        {funs + "BtnService", ""},
        {"Frame/HeadIcon/ModifyPwd", "https://account.example.test/pwd"},
        {"Frame/HeadIcon/ModifyInfo", ""},
        {lottery + "Rule", ""},
        {lottery + "BtnQuery", "https://lottery.example.test/q"},
    };
    for (const Case& c : cases) {
        // The list of opened pages keeps growing across the cases, so each one compares with the
        // length just before its click.
        const size_t before = SystemBrowser::opened().size();
        const std::string tip = TipAfterClick(c.path);
        const auto opened = SystemBrowser::opened();
        if (c.opened.empty()) {
            EXPECT_EQ(opened.size(), before) << c.path;
            EXPECT_EQ(tip, Tipped("敬请期待")) << c.path;
        } else {
            ASSERT_EQ(opened.size(), before + 1) << c.path;
            EXPECT_EQ(opened.back(), c.opened) << c.path;
        }
    }
    // An activity slot opens its own page, also in the second row.
    auto& slots = Window()->activityComs();
    // Slot 3 is the first of the second row, so this also shows that the numbering runs on across
    // rows.
    slots[3]->sceneObject()->GetComponent<KestroEngine::Button>()->onClick().Invoke();
    EXPECT_EQ(SystemBrowser::opened().back(), "https://news.example.test/3");
}

TEST_F(UserCenterTest, ALaterOpeningAsksAgainAndReusesTheRows) {
    Answer(Ok(CentreData()), Ok(Activities(5)));
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad());
    Click("Frame/BtnClose");
    EXPECT_FALSE(UIManager::IsShow<Centre>());
    Answer(Ok(CentreData()), Ok(Activities(2)));
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad());
    EXPECT_EQ(RequestsTo(kInfoPath).size(), 2u);
    // Two activities would need one row only; the six slots are those built for the five of the
    // first opening.
    ASSERT_EQ(Window()->activityComs().size(), 6u);
    EXPECT_TRUE(SlotShown(0));
    EXPECT_TRUE(SlotShown(1));
    for (size_t n = 2; n < 6; ++n) EXPECT_FALSE(SlotShown(n)) << n;
    // Looks at the row's own flag, so the emptied second row has itself been switched off and is
    // not merely without visible slots.
    EXPECT_FALSE(Window()->activityComs()[3]->transform()->parent()->sceneObject()->activeSelf());
}

TEST_F(UserCenterTest, ABoundInviteCodeReplacesTheEntryAtOnce) {
    Answer(Ok(CentreData()), Ok(Activities(0)));
    DataWindowsTrelvikSDK::nickname = "旅人";
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad());
    EXPECT_EQ(TextOf("Frame/HeadIcon/Name"), "旅人");
    Click("Frame/InputInviteCode");
    EXPECT_TRUE(UIManager::IsShow<UIInputInviteCodeWindowsTrelvikSDK>());
    ASSERT_TRUE(UIInputInviteCodeWindowsTrelvikSDK::s_callback);
    // Counts requests to all paths, so the equal count at the end proves that the new code was put
    // in place without asking the server again.
    const size_t requests = server.requests().size();
    // Called directly in place of an accepted answer in the invite window, which keeps this test
    // to the centre's side of the exchange.
    UIInputInviteCodeWindowsTrelvikSDK::s_callback("K7Q2");
    EXPECT_FALSE(Shown("Frame/InputInviteCode"));
    EXPECT_TRUE(Shown("Frame/ShowInviteCode"));
    EXPECT_EQ(TextOf("Frame/ShowInviteCode"), "K7Q2");
    EXPECT_EQ(Window()->GetInviteCode(), "K7Q2");
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(UserCenterTest, FailedAnswersTipAndLeaveTheWindowAsItWas) {
    struct Case {
        const char* name;
        nlohmann::json info;
        nlohmann::json activity;
        std::string tip;
        bool centreShown;
    };
    // Carries a message of its own, which must be the tip. The bare status 500 has none, so there
    // a fixed text for each request is expected.
    const nlohmann::json refused = {{"code", "403"}, {"message", "登录已过期"}, {"data", nullptr}};
    // Failed info leaves the window without data or scroll view. Failed activities come after good
    // info, so the centre stays up and only the news part ends empty, with its spinner gone.
    const Case cases[] = {
        {"info refused", refused, Ok(Activities(1)), "登录已过期", false},
        {"info transport", 500, Ok(Activities(1)), "数据请求失败，请重试", false},
        {"activities refused", Ok(CentreData()), refused, "登录已过期", true},
        {"activities transport", Ok(CentreData()), 500, "最新活动请求失败，请重试", true},
    };
    for (const Case& c : cases) {
        Answer(c.info, c.activity);
        // Keeps the wait below from being met by a tip left from an earlier case.
        UITipWindowsTrelvikSDK::tipValue.clear();
        Centre::Open();
        ASSERT_TRUE(StepUntil([&] { return TipText() == Tipped(c.tip); })) << c.name;
        EXPECT_FALSE(Shown("Frame/Waiting")) << c.name;
        EXPECT_EQ(Window()->hasCenterData(), c.centreShown) << c.name;
        EXPECT_EQ(Shown("Frame/Scroll View"), c.centreShown) << c.name;
        if (c.centreShown) {
            EXPECT_FALSE(Shown(std::string(kContent) + "News/Waiting")) << c.name;
            EXPECT_FALSE(SlotShown(0)) << c.name;
        }
        // Closed so that the next case starts with a fresh opening, which sends its requests
        // again.
        Window()->Hide();
    }
    EXPECT_FALSE(LogLines(KestroEngine::LogType::Error).empty());
}

TEST_F(UserCenterTest, AnAnswerArrivingWhileClosedIsDroppedAndTheNextOpeningAsksAgain) {
    Answer(Ok(CentreData()), Ok(Activities(3)));
    Centre::Open();
    // Hidden before any stepping, so the info answer cannot have been handled while the window was
    // open.
    Window()->Hide();
    ASSERT_TRUE(WaitForRequests(kInfoPath, 1));
    // A request sent after the server has answered the centre's comes back after it.
    bool markerDone = false;
    // The callback ignores both arguments: the marker only has to come back, whatever the result.
    GameNet::Http::Get(
        server.Url("/marker"),
        [&](std::optional<std::string>, std::optional<std::string>) { markerDone = true; }, 5);
    ASSERT_TRUE(StepUntil([&] { return markerDone; }));
    // A few more steps give a late reaction to the dropped answer the chance to show itself.
    scene->Step(3);
    EXPECT_FALSE(Window()->hasCenterData());
    // The activity request hangs on accepted info, so a dropped answer must not set it off.
    EXPECT_TRUE(RequestsTo(kActivityPath).empty());
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad());
    EXPECT_EQ(RequestsTo(kInfoPath).size(), 2u);
    EXPECT_TRUE(Window()->hasCenterData());
}

TEST_F(UserCenterTest, TheAvatarAndActivityPicturesComeFromTheImageCache) {
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Two by two pixels of four bytes each account for the 16 bytes.
    const auto png = KestroEngine::ImageCodec::EncodePng({2, 2, pixels});
    // Every GET gets this same picture whatever its path, so the avatar and the news image differ
    // only in their address.
    SetGetAnswer([png](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    nlohmann::json data = CentreData();
    data["user"]["avatar_url"] = server.Url("/avatar.png");
    nlohmann::json activities = Activities(2);
    // Only the second activity names a picture; the first keeps an empty address to show that its
    // slot is left alone.
    activities[1]["image"] = server.Url("/news1.png");
    Answer(Ok(data), Ok(activities));
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad());
    auto* head = Part("Frame/HeadIcon")->GetComponent<KestroEngine::RawImage>();
    // Taken once and still used after the window is closed and opened again, which works because
    // the centre keeps its objects.
    const auto& slots = Window()->activityComs();
    ASSERT_TRUE(StepUntil([&] { return head->texture() && slots[1]->texture(); }));
    EXPECT_FALSE(slots[0]->texture());  // no picture given: the slot keeps its own
    // The next opening starts on the template's picture until the data names the avatar again.
    Window()->Hide();
    Centre::Open();
    // Checked before any stepping, while the new info answer cannot have been handled.
    EXPECT_FALSE(head->texture());
    ASSERT_TRUE(StepUntil([&] { return head->texture() != nullptr; }));
    // Two openings but one download: the second time the avatar came from the cache.
    EXPECT_EQ(server.hits("/avatar.png"), 1);
}

}  // namespace
}  // namespace PcSdkTest
