#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventData.h"
#include "pcsdk/UIFloatBallWindowsTrelvikSDK.h"
#include "pcsdk/UIUserCenterWindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"
#include "ui/ScreenTool.h"

namespace PcSdkTest {
namespace {

using Ball = UIFloatBallWindowsTrelvikSDK;
using KestroEngine::Input;
using KestroEngine::Vector2;

constexpr float kBallSize = 80.0f;  // the tests' template

struct FloatBallTest : PcSdkTest {
    // Opens the ball on a screen of the given pixels; the window's creation takes the UI scale from it.
    Ball* OpenBall(int width = 1280, int height = 720) {
        KestroEngine::Screen::SetResolution(width, height);
        DataWindowsTrelvikSDK::showFloatBall = true;
        Ball::Open();
        return UIManager::Find<Ball>();
    }
    void TearDown() override {
        KestroEngine::Screen::SetResolution(1280, 720);
        PcSdkTest::TearDown();
    }
    static Vector2 Position(Ball* ball) { return ball->ballRect()->anchoredPosition(); }
    // The screen pixel of a point in centre canvas units.
    static Vector2 Pixel(Vector2 ui) {
        return {ui.x / ScreenTool::scaleFactor + KestroEngine::Screen::width() / 2.0f,
                ui.y / ScreenTool::scaleFactor + KestroEngine::Screen::height() / 2.0f};
    }
    // Presses at `from`, moves to each point in turn (a frame each), and releases unless told not to.
    void Drag(Vector2 from, const std::vector<Vector2>& path, bool release = true) {
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true);
        scene->Step();
        for (const Vector2& to : path) {
            Input::InjectMouseMove(to);
            scene->Step();
        }
        if (!release) return;
        Input::InjectMouseButton(0, false);
        scene->Step();
    }
    static void ExpectAt(Vector2 actual, Vector2 expected, const std::string& what = "") {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
};

TEST_F(FloatBallTest, OpensOnlyWhenTheConfigurationEnablesItAtTheLeftEdge) {
    Ball::Open();
    EXPECT_FALSE(UIManager::IsShow<Ball>());
    Ball* ball = OpenBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(UIManager::IsShow<Ball>());
    ExpectAt(Position(ball), {-(1280 - kBallSize) / 2, 0});
    // Every show puts it back there.
    ball->ballRect()->setAnchoredPosition({300, 320});
    ball->Hide();
    Ball::Open();
    ExpectAt(Position(ball), {-(1280 - kBallSize) / 2, 0}, "shown again");
}

TEST_F(FloatBallTest, ADragFollowsThePointerInsideTheScreenAndDocksAtTheNearestEdge) {
    Ball* ball = OpenBall();
    ASSERT_NE(ball, nullptr);
    const Vector2 start = Position(ball);
    // Past the right edge and above the top: the centre stays where the whole ball is on screen.
    Drag(Pixel(start), {Pixel({0, 0}), Pixel({200, 100}), Pixel({900, 500})}, false);
    ExpectAt(Position(ball), {600, 320}, "clamped");
    Input::InjectMouseMove(Pixel({260, 240}));
    scene->Step();
    ExpectAt(Position(ball), {260, 240}, "following");
    Input::InjectMouseButton(0, false);
    scene->Step();
    // Nearest edge is the top: a 0.2 s slide, and the click that ended the drag opens nothing.
    EXPECT_LT(Position(ball).y, 320.0f - 0.01f);
    scene->harness().StepSeconds(0.5);
    ExpectAt(Position(ball), {260, 320}, "docked");
    EXPECT_FALSE(UIManager::IsShow<UIUserCenterWindowsTrelvikSDK>());

    // A press without movement on the docked ball stays put and opens the user centre.
    scene->Click(Pixel(Position(ball)));
    scene->harness().StepSeconds(0.5);
    ExpectAt(Position(ball), {260, 320}, "clicked");
    EXPECT_TRUE(UIManager::IsShow<UIUserCenterWindowsTrelvikSDK>());
}

TEST_F(FloatBallTest, APressDuringASlideStopsItWhereTheBallIs) {
    Ball* ball = OpenBall();
    ASSERT_NE(ball, nullptr);
    Drag(Pixel(Position(ball)), {Pixel({0, 0}), Pixel({100, -30})});
    scene->Step();  // part of the way down to the bottom edge
    const Vector2 midway = Position(ball);
    ASSERT_GT(midway.y, -320.0f + 0.01f);
    ASSERT_LT(midway.y, -30.0f - 0.01f);
    KestroEngine::PointerEventData press(nullptr);
    ball->OnFloatBallDown(press);
    scene->harness().StepSeconds(0.5);
    ExpectAt(Position(ball), midway, "stopped");
}

TEST_F(FloatBallTest, AClickOpensTheCentreOnlyWithinTwentyUnitsOfThePress) {
    struct Case {
        float moved;
        bool opens;
    };
    for (const Case c : {Case{0, true}, Case{20, true}, Case{20.5f, false}}) {
        Ball* ball = OpenBall();
        ASSERT_NE(ball, nullptr);
        UIManager::Hide<UIUserCenterWindowsTrelvikSDK>();
        KestroEngine::PointerEventData press(nullptr);
        ball->OnFloatBallDown(press);
        const Vector2 down = Position(ball);
        ball->ballRect()->setAnchoredPosition({down.x + c.moved * 0.6f, down.y + c.moved * 0.8f});
        ball->OnClickFloatBall();
        EXPECT_EQ(UIManager::IsShow<UIUserCenterWindowsTrelvikSDK>(), c.opens) << c.moved;
    }
}

TEST_F(FloatBallTest, TheNearestDockBreaksTiesTowardsTheLaterEdge) {
    Ball* ball = OpenBall();
    ASSERT_NE(ball, nullptr);
    struct Case {
        Vector2 release;
        Vector2 dock;
        const char* what;
    };
    const Case cases[] = {
        {{580, 300}, {600, 300}, "top-right tie docks right"},
        {{0, 0}, {0, -320}, "landscape centre docks at the bottom"},
        {{-100, 310}, {-100, 320}, "near the top"},
        {{-595, -315}, {-600, -315}, "bottom-left tie docks left"},
    };
    for (const Case& c : cases) ExpectAt(ball->GetCloseDockPos(c.release), c.dock, c.what);
}

TEST_F(FloatBallTest, OnASquareReachAllEdgesTieAndTheCentreDocksLeft) {
    Ball* ball = OpenBall(720, 720);
    ASSERT_NE(ball, nullptr);
    const float half = (ScreenTool::scaleWidth() - kBallSize) / 2;
    ASSERT_NEAR(ScreenTool::scaleWidth(), ScreenTool::scaleHeight(), 0.01f);
    ExpectAt(ball->GetCloseDockPos({0, 0}), {-half, 0});
}

TEST_F(FloatBallTest, TheBallFollowsThePointerExactlyOnAScaledScreen) {
    Ball* ball = OpenBall(1920, 1080);
    ASSERT_NE(ball, nullptr);
    ASSERT_NEAR(ScreenTool::scaleFactor, 1280.0f / 1920.0f, 1e-4f);
    ExpectAt(Position(ball), {-600, 0}, "start");
    const Vector2 target{1500, 700};
    Drag(Pixel(Position(ball)), {Pixel({0, 0}), target}, false);
    ExpectAt(Position(ball), {(1500 - 960) * 1280.0f / 1920.0f, (700 - 540) * 1280.0f / 1920.0f});
    Input::InjectMouseButton(0, false);
    scene->Step();
}

}  // namespace
}  // namespace PcSdkTest
