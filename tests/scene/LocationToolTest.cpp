/*
 * Drives the location service through its states and checks that the tool in front of it, called
 * from C++ and from Lua, reports them. Start leads to Initializing, the first reading to Running,
 * and a refusal or failure to Failed; Stop goes back to Stopped. Readings are delivered by hand,
 * except in the last test, where the app settings supply the answer on the next frame. The service
 * is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/native/LocationService.h"
#include "scene/LocationTool.h"
#include "tests/support/BinderLuaState.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

struct LocationToolTest : ::testing::Test {
    LocationToolTest() { LocationService::Reset(); }
    ~LocationToolTest() override { LocationService::Reset(); }
};

TEST_F(LocationToolTest, StartWaitsForTheFirstReadingAndReadsThePlatformDirectly) {
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Stopped);
    LocationTool::Start(10.0f, 2.5f);
    EXPECT_EQ(LocationService::desiredAccuracyInMeters(), 10.0f);
    EXPECT_EQ(LocationService::updateDistanceInMeters(), 2.5f);
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Initializing);
    // Started but without a reading yet, the values are zero and no error is raised.
    EXPECT_EQ(LocationTool::latitude(), 0.0f);

    // The fields are latitude, longitude, altitude, horizontal accuracy, vertical accuracy and
    // timestamp, in that order.
    LocationService::DeliverReading({48.2f, 16.37f, 190.0f, 5.0f, 8.0f, 1766745600.5});
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Running);
    EXPECT_FLOAT_EQ(LocationTool::latitude(), 48.2f);
    EXPECT_FLOAT_EQ(LocationTool::longitude(), 16.37f);
    EXPECT_FLOAT_EQ(LocationTool::altitude(), 190.0f);
    EXPECT_FLOAT_EQ(LocationTool::horizontalAccuracy(), 5.0f);
    EXPECT_FLOAT_EQ(LocationTool::verticalAccuracy(), 8.0f);
    EXPECT_DOUBLE_EQ(LocationTool::timestamp(), 1766745600.5);
    // No caching: the next reading shows at once.
    LocationService::DeliverReading({1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0});
    EXPECT_FLOAT_EQ(LocationTool::latitude(), 1.0f);

    LocationTool::Stop();
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Stopped);
    // A stopped service takes no readings.
    LocationService::DeliverReading({9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0});
    // The last reading taken before the stop stays readable, so a value alone does not show that
    // the service is running.
    EXPECT_FLOAT_EQ(LocationTool::latitude(), 1.0f);
}

TEST_F(LocationToolTest, AUserWhoDoesNotAllowLocationMakesItFail) {
    LocationService::SetEnabledByUser(false);
    EXPECT_FALSE(LocationTool::isEnabledByUser());
    LocationTool::Start(1.0f, 1.0f);
    // Without permission Start fails straight away and never passes through Initializing.
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Failed);
    LocationService::SetEnabledByUser(true);
    // Failed is not final: once the user allows it, the same call starts the service again.
    LocationTool::Start(1.0f, 1.0f);
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Initializing);
    LocationService::ReportFailure();
    EXPECT_EQ(LocationTool::status(), LocationServiceStatus::Failed);
}

TEST_F(LocationToolTest, ScriptsSeeTheStaticMembers) {
    KestroTest::EngineHarness harness;
    KestroTest::BinderLuaState lua;
    lua.Run("LocationTool.Start(25, 3)");
    EXPECT_EQ(LocationService::desiredAccuracyInMeters(), 25.0f);
    // Scripts get the state as a number: 1 is Initializing, 2 Running and 3 Failed.
    EXPECT_EQ(lua.Eval("LocationTool.status"), "1");
    // These fractions are exact in binary, so the text Lua builds from them has no rounding
    // digits.
    LocationService::DeliverReading({10.5f, -20.25f, 0.0f, 3.0f, 4.0f, 77.5});
    EXPECT_EQ(lua.Eval("LocationTool.status"), "2");
    EXPECT_EQ(
        lua.Eval("LocationTool.latitude .. ',' .. LocationTool.longitude .. ',' .. LocationTool.timestamp"),
        "10.5,-20.25,77.5");
    EXPECT_EQ(lua.Eval("LocationTool.isEnabledByUser"), "true");
    lua.Run("LocationTool.Stop()");
    EXPECT_EQ(LocationService::status(), LocationServiceStatus::Stopped);
    // A missing argument, an argument of the wrong type and a write to a value that can only be
    // read must each raise an error.
    EXPECT_NE(lua.ErrorOf("LocationTool.Start(1)"), "<no error>");
    EXPECT_NE(lua.ErrorOf("LocationTool.Start('far', 1)"), "<no error>");
    EXPECT_NE(lua.ErrorOf("LocationTool.latitude = 3"), "<no error>");
}

TEST_F(LocationToolTest, TheAppSettingsStandInForTheDevice) {
    // A position is answered one frame after Start, and a field left out, here the vertical
    // accuracy, reads as 0. "failure" also waits a frame, while "denied" fails within Start. With
    // no entry nobody answers, so the state stays at 1.
    const struct {
        const char* settings;
        const char* enabled;
        const char* started;  // status right after Start, then a frame later
        const char* answered;
        const char* reading;
    } cases[] = {
        {R"({"desktopLocation": {"latitude": 48.25, "longitude": 16.5, "altitude": 190, "timestamp": 1766745600.5}})",
         "true", "1", "2", "48.25,16.5,190,0,1766745600.5"},
        {R"({"desktopLocation": "failure"})", "true", "1", "3", "0,0,0,0,0"},
        {R"({"desktopLocation": "denied"})", "false", "3", "3", "0,0,0,0,0"},
        {R"({})", "true", "1", "1", "0,0,0,0,0"},
    };
    for (const auto& c : cases) {
        KestroTest::TempDir dir;
        KestroTest::WriteFile(dir / "app/settings.json", c.settings);
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
        // Reset after the new settings are in place, so no state from the previous case remains
        // when this one starts.
        LocationService::Reset();
        {
            KestroTest::EngineHarness harness;
            KestroTest::BinderLuaState lua;
            EXPECT_EQ(lua.Eval("LocationTool.isEnabledByUser"), c.enabled) << c.settings;
            lua.Run("LocationTool.Start(10, 1)");
            EXPECT_EQ(lua.Eval("LocationTool.status"), c.started) << c.settings;
            harness.Step();
            EXPECT_EQ(lua.Eval("LocationTool.status"), c.answered) << c.settings;
            EXPECT_EQ(lua.Eval("LocationTool.latitude .. ',' .. LocationTool.longitude .. ',' .. "
                               "LocationTool.altitude .. ',' .. LocationTool.verticalAccuracy .. ',' .. "
                               "LocationTool.timestamp"),
                      c.reading)
                << c.settings;
        }
        // The inner block has ended, so the harness and the Lua state are gone before the
        // application settings are dropped; the temporary folder goes last.
        Application::Reset();
    }
}

}  // namespace
