/*
 * Pins the exact text made from byte counts, durations and calendar times, and the folders that
 * CheckFolder creates on disk. The format tests need no setup, while the folder test works in its
 * own temporary directory and removes it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/Utility.h"

namespace {

TEST(UtilityFormat, ByteCounts) {
    // One decimal, rounded: 1075 / 1024 is 1.0498 and gives 1.0, 1076 / 1024 is 1.0508 and gives
    // 1.1. The unit is chosen before rounding, so 1048575 stays in KB as 1024.0KB. MB is the
    // largest unit, whatever the size.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0B"},
        {-5, "-5B"},
        {1023, "1023B"},
        {1024, "1.0KB"},
        {1536, "1.5KB"},
        {1126, "1.1KB"},
        {1075, "1.0KB"},
        {1076, "1.1KB"},
        {1048575, "1024.0KB"},
        {1048576, "1.0MB"},
        {1572864, "1.5MB"},
        {10485760000, "10000.0MB"},
        {INT64_MAX, "8796093022208.0MB"},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(Utility::FormatSimpleByteCount(count), text) << count;
}

TEST(UtilityFormat, Durations) {
    // Two units at most are shown and the rest is cut off, not rounded: 7259 seconds are 2 hours,
    // 0 minutes and 59 seconds, and the 59 are dropped.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0秒"},          {59, "59秒"},         {60, "1分0秒"},     {61, "1分1秒"},
        {3599, "59分59秒"},  {3600, "1小时0分"},   {7259, "2小时0分"}, {86399, "23小时59分"},
        {86400, "1天0小时"}, {200000, "2天7小时"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Utility::FormatSimpleTime(seconds), text) << seconds;
}

TEST(UtilityFormat, VersionAndHashFromADate) {
    // A month counts as 31 days (2678400 seconds), and the sum is printed in hexadecimal. The year
    // takes no part, as the all-zero date of 2024 below shows.
    const CalendarTime t{2024, 3, 15, 10, 20, 30, 456};
    // 30 + 20*60 + 10*3600 + 15*86400 + 3*2678400 = 9368430
    EXPECT_EQ(Utility::FormatVersionByDataTime(t), "8ef36e");
    EXPECT_EQ(Utility::FormatVersionByDataTime(CalendarTime{2024, 0, 0, 0, 0, 0, 0}), "0");
    // Words 202403, 1510, 2030, 456.
    EXPECT_EQ(Utility::FormatHash128ByDataTime(t), "000316a3000005e6000007ee000001c8");
}

TEST(UtilityFormat, CalendarTimeInUtc) {
    const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123LL));
    const CalendarTime t = CalendarTime::Utc(when);
    EXPECT_EQ(t.year, 2023);
    EXPECT_EQ(t.month, 11);
    EXPECT_EQ(t.day, 14);
    EXPECT_EQ(t.hour, 22);
    EXPECT_EQ(t.minute, 13);
    EXPECT_EQ(t.second, 20);
    EXPECT_EQ(t.millisecond, 123);
}

TEST(UtilityFiles, CheckFolderMakesTheFolderOrTheFilesFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::path(::testing::TempDir()) / ("check_folder_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Utility::CheckFolder((root / "a/b/file.txt").string(), false);
    EXPECT_TRUE(fs::is_directory(root / "a/b"));
    EXPECT_FALSE(fs::exists(root / "a/b/file.txt"));
    Utility::CheckFolder((root / "c/d").string(), true);
    EXPECT_TRUE(fs::is_directory(root / "c/d"));
    Utility::CheckFolder((root / "c/d").string(), true);  // already there
    Utility::CheckFolder("bare_file_name.txt", false);    // no folder part: nothing to make

    // The temporary stream closes at the end of this statement, so a regular file stands where the
    // next call needs a folder.
    std::ofstream(root / "plain").put('x');
    EXPECT_THROW(Utility::CheckFolder((root / "plain/sub/f").string(), false), fs::filesystem_error);
    fs::remove_all(root);
}

}  // namespace
