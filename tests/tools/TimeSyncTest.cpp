#include <gtest/gtest.h>

#include <chrono>

#include "tools/TimeSync.h"

namespace {

class TimeSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeSync::Reset();
        TimeSync::SetClock([this] { return now; });
    }
    void TearDown() override {
        TimeSync::SetClock({});
        TimeSync::Reset();
    }
    double now = 1700000000.25;
};

TEST_F(TimeSyncTest, ClientTimestampRoundsHalvesToEven) {
    EXPECT_EQ(TimeSync::GetClientTimestamp(), 1700000000u);
    now = 1700000000.5;
    EXPECT_EQ(TimeSync::GetClientTimestamp(), 1700000000u);
    now = 1700000001.5;
    EXPECT_EQ(TimeSync::GetClientTimestamp(), 1700000002u);
    now = -5.0;  // a clock before 1970 cannot wrap around
    EXPECT_EQ(TimeSync::GetClientTimestamp(), 0u);
}

TEST_F(TimeSyncTest, ServerTimeBelongsToTheMiddleOfTheRoundTrip) {
    EXPECT_EQ(TimeSync::GetServerTimestamp(), TimeSync::GetClientTimestamp());

    now = 1000.0;
    TimeSync::SyncStart();
    now = 1002.0;
    TimeSync::SyncEnd(5000);  // the server answered at client time 1001
    EXPECT_DOUBLE_EQ(TimeSync::syncClientTimestamp, 1001.0);
    EXPECT_EQ(TimeSync::syncServerTimestamp, 5000u);
    EXPECT_EQ(TimeSync::GetServerTimestamp(), 5001u);
    now = 1010.4;
    EXPECT_EQ(TimeSync::GetServerTimestamp(), 5009u);

    // A second start alone changes nothing the server clock reads.
    TimeSync::SyncStart();
    EXPECT_EQ(TimeSync::GetServerTimestamp(), 5009u);
}

TEST_F(TimeSyncTest, AnEndWithoutItsOwnStartCountsAsNoRoundTrip) {
    now = 2000.0;
    TimeSync::SyncEnd(9000);
    EXPECT_DOUBLE_EQ(TimeSync::syncClientTimestamp, 2000.0);
    EXPECT_EQ(TimeSync::GetServerTimestamp(), 9000u);

    now = 2100.0;
    TimeSync::SyncEnd(9500);  // the earlier start (2000) was already used
    EXPECT_EQ(TimeSync::GetServerTimestamp(), 9500u);
}

TEST(TimeSyncClock, SystemClockIsUnixSeconds) {
    const double expected =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(TimeSync::GetClientTimestampDouble(), expected, 1.0);
}

}  // namespace
