/*
 * Checks that AppOwnedFile::Delete removes regular files inside the configured data and cache
 * folders, refuses everything else with a reason, and reports an absent file as missing. One tree
 * of files and symlinks is built, and a table of paths is run against it in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "platform/AppOwnedFile.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

TEST(AppOwnedFileTest, DeletesOnlyRegularFilesInsideTheAppFolders) {
    KestroTest::TempDir dir;
    Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
    // datax begins with the same letters as data but lies beside it, so comparing the paths as
    // plain text would wrongly let it through.
    for (const char* f :
         {"data/a.jpg", "data/sub/b.jpg", "cache/c.jpg", "outside/d.jpg", "app/e.jpg", "datax/f.jpg"})
        KestroTest::WriteFile(dir / f, "x");
    // The first two links lead out of the data folder and the third leads into it from outside.
    // Neither direction may be followed to a deletion.
    fs::create_symlink(dir / "outside/d.jpg", dir / "data/link.jpg");
    fs::create_symlink(dir / "outside", dir / "data/linkdir");
    fs::create_symlink(dir / "data/a.jpg", dir / "outside/into.jpg");

    using O = AppOwnedFile::Outcome;
    struct Case {
        std::string path;
        O outcome;
        std::string survivor;  // a file that must still be there afterwards
    };
    // The order matters. The deletions come last because earlier rows name the same files as
    // survivors: data/a.jpg has to last until the row for data/sub/../a.jpg removes it.
    const Case cases[] = {
        {dir / "outside/d.jpg", O::Refused, "outside/d.jpg"},
        {dir / "data/../outside/d.jpg", O::Refused, "outside/d.jpg"},
        {dir / "data/sub/../../outside/d.jpg", O::Refused, "outside/d.jpg"},
        {dir / "data/link.jpg", O::Refused, "outside/d.jpg"},
        {dir / "data/linkdir/d.jpg", O::Refused, "outside/d.jpg"},
        {dir / "outside/into.jpg", O::Refused, "data/a.jpg"},
        {dir / "app/e.jpg", O::Refused, "app/e.jpg"},
        {dir / "datax/f.jpg", O::Refused, "datax/f.jpg"},
        {dir / "data/sub", O::Refused, "data/sub/b.jpg"},
        {dir / "data", O::Refused, "data/a.jpg"},
        {dir / "data/sub/..", O::Refused, "data/a.jpg"},
        {"", O::Missing, "data/a.jpg"},
        {dir / "data/missing.jpg", O::Missing, "data/a.jpg"},
        {dir / "data/sub/../a.jpg", O::Deleted, "data/sub/b.jpg"},
        {dir / "data/sub/b.jpg", O::Deleted, "cache/c.jpg"},
        {dir / "cache/c.jpg", O::Deleted, "outside/d.jpg"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(AppOwnedFile::Delete(c.path, &reason), c.outcome) << c.path << " " << reason;
        EXPECT_TRUE(fs::exists(dir / c.survivor)) << c.path;
        if (c.outcome == O::Refused) {
            EXPECT_FALSE(reason.empty()) << c.path;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "data/a.jpg"));
    EXPECT_FALSE(fs::exists(dir / "cache/c.jpg"));
    // is_symlink looks at the link and not its target, so the refusal left the link in place too.
    EXPECT_TRUE(fs::is_symlink(dir / "data/link.jpg"));
    // The configured folders are static state and would otherwise carry over into later tests.
    Application::Reset();
}
