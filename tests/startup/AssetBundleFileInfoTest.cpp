/*
 * Checks the start-up table of resource packs, where hash files, a size file and a manifest fill
 * one record per pack name and the hashes decide what is downloaded or unpacked. The table and its
 * last error are static, and a parse error stands until a reset, which drops the records too.
 * Before pack bytes are written, the size line and then the manifest check have to be run, since
 * they supply the hash the bytes are compared with. Files are written below a temporary data
 * folder through a partial file and a rename.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PackManifest.h"
#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Application.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/PersistentFileWriter.h"
#include "tests/support/EngineHarness.h"
#include "tests/tools/LogRecorder.h"

using namespace KestroEngine;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Three different hashes of 32 hex digits, so a record shows by its value which line it was filled
// from.
const std::string kHashA = "0123456789abcdef0123456789abcdef";
const std::string kHashB = "fedcba9876543210fedcba9876543210";
const std::string kHashC = "00000000000000000000000000000001";

// The table, the rename hook and the application paths belong to the whole process, so they are
// put back around each test.
class AssetBundleFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleFileInfo::Reset();
        // Persistent files land below the data folder, inside the temporary directory of this
        // test.
        Application::Configure({dir / "app", dir / "data", dir / "cache", "Android"});
    }
    void TearDown() override {
        AssetBundleFileInfo::Reset();
        // A hook left set would run in the file writes of later tests.
        PersistentFileWriter::SetBeforeRenameHook(nullptr);
        Application::Reset();
    }

    // Scans the list and gives null for an unknown name, so a test can ask for a record that
    // should not exist without going through GetFileInfo.
    static const AssetBundleFileInfo* Info(const std::string& name) {
        for (const auto& entry : AssetBundleFileInfo::All())
            if (entry.name == name) return entry.info;
        return nullptr;
    }
    // Keeps the list's order, so comparing the names checks the order as well.
    static Names NamesOf(const AssetBundleFileInfoList& list) {
        Names names;
        for (const auto& entry : list) names.push_back(entry.name);
        return names;
    }
    static Ref<PackManifest> Manifest(const std::vector<std::pair<std::string, std::string>>& packs) {
        std::vector<PackManifest::PackInfo> infos;
        for (const auto& [name, hash] : packs) infos.push_back({name, PackHash::Parse(hash), 1, {}, {}});
        std::string error;
        auto manifest = PackManifest::Create(std::move(infos), &error);
        // ASSERT macros need a function that returns void, so a failed build is reported with
        // EXPECT and the manifest's own message.
        EXPECT_TRUE(manifest) << error;
        return manifest;
    }
    // A real pack file: its bytes and its content hash.
    static std::vector<uint8_t> PackBytes(const std::string& text) {
        // Different text gives different bytes and so a different hash, which is how the tests
        // make versions of a pack.
        ResourcePackWriter writer;
        writer.Add("a.txt", "TextAsset", {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        return writer.Build();
    }

    KestroTest::TempDir dir;
};

TEST_F(AssetBundleFileInfoTest, HashFilesSkipEmptyLinesAndKeepTheLastHash) {
    // The name a comes twice, first with kHashA and then with kHashC. The later hash replaces the
    // earlier one, but the record keeps its place, so the order is still a, b, c.
    AssetBundleFileInfo::ParseLocalHashFile("a," + kHashA + "\n\n\nb," + kHashB + "\na," + kHashC + "\n");
    // The second half is in upper case: digits of both cases are read, and ToString gives them
    // back in lower case.
    AssetBundleFileInfo::ParsePersistentHashFile("c," + kHashA.substr(0, 16) + "FEDCBA9876543210\n");
    EXPECT_FALSE(AssetBundleFileInfo::GetLastError());
    EXPECT_EQ(NamesOf(AssetBundleFileInfo::All()), (Names{"a", "b", "c"}));
    EXPECT_EQ(Info("a")->local.ToString(), kHashC);
    EXPECT_EQ(Info("b")->local.ToString(), kHashB);
    EXPECT_FALSE(Info("b")->persistent.isValid());
    EXPECT_EQ(Info("c")->persistent.ToString(), kHashA.substr(0, 16) + "fedcba9876543210");
    EXPECT_FALSE(Info("c")->local.isValid());
}

TEST_F(AssetBundleFileInfoTest, ABadLineStopsParsingAndTheErrorStays) {
    struct Case {
        std::string text;
        std::string error;
        Names parsed;  // records made before the bad line
    };
    const std::string local = "Invalid local hash file: ";
    // A line has to split at commas into exactly two parts. In the second row a is stored, the
    // double comma after b makes three parts, and c is not reached. Nothing is trimmed from the
    // hash, so a carriage return or a blank beside it fails the parse.
    const std::vector<Case> cases = {
        {"a," + kHashA + "\r\nb," + kHashB + "\n", local + "parse error, line text=a," + kHashA + "\r", {}},
        {"a," + kHashA + "\nb,," + kHashB + "\nc," + kHashC,
         local + "split error, line text=b,," + kHashB,
         {"a"}},
        {"a," + kHashA + ",\n", local + "split error, line text=a," + kHashA + ",", {}},
        {"just a name", local + "split error, line text=just a name", {}},
        {"a,00000000000000000000000000000000",
         local + "parse error, line text=a,00000000000000000000000000000000",
         {}},
        {"a,xyz", local + "parse error, line text=a,xyz", {}},
        {"a, " + kHashA, local + "parse error, line text=a, " + kHashA, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AssetBundleFileInfo::Reset();
        KestroTest::LogRecorder log;
        AssetBundleFileInfo::ParseLocalHashFile(c.text);
        // The error is an optional, so the test stops here if there is none, before the
        // dereference below.
        ASSERT_TRUE(AssetBundleFileInfo::GetLastError());
        EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), c.error);
        EXPECT_TRUE(log.Has(c.error, LogType::Error));
        // Records made before the bad line stay in the table; there is no rollback.
        EXPECT_EQ(NamesOf(AssetBundleFileInfo::All()), c.parsed);
        // Nothing more is parsed while the error stands, and it is never cleared.
        AssetBundleFileInfo::ParsePersistentHashFile("z," + kHashA);
        EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), c.error);
        EXPECT_FALSE(Info("z"));
    }
    AssetBundleFileInfo::Reset();
    // One digit is too short for a hash, and the message names the persistent file instead of the
    // local one.
    AssetBundleFileInfo::ParsePersistentHashFile("p,1");
    EXPECT_EQ(*AssetBundleFileInfo::GetLastError(),
              "Invalid persistent hash file: parse error, line text=p,1");
    AssetBundleFileInfo::Reset();
    // A missing file is read as an empty optional, so the result of ReadPersistentHashFile can be
    // passed straight in and ends as an error.
    AssetBundleFileInfo::ParsePersistentHashFile(std::nullopt);
    EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), "Invalid persistent hash file: no text");
}

TEST_F(AssetBundleFileInfoTest, SizeFileComesFromItsPackWhichIsThenUnloaded) {
    // The parser looks for an asset of this name inside the pack. The last row of the error cases
    // uses a pack that lacks it.
    auto makePack = [](const std::string& text) {
        ResourcePackWriter writer;
        writer.Add("res_sizecfg", "TextAsset", {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        return ResourcePack::LoadFromMemory(writer.Build(), "res_sizecfg");
    };
    AssetBundleFileInfo::ParseLocalHashFile("a," + kHashA);
    // Sizes are read less strictly than hashes: c is accepted with a blank before the number and a
    // carriage return after it, and a negative value is kept as it is. 9000000000 does not fit in
    // 32 bits, so the field has to be wider. The record for a exists already, while b and c are
    // made by their size lines.
    auto pack = makePack("a,100\n\nb,-3\nc, 9000000000\r\n");
    AssetBundleFileInfo::ParseSizeFile(pack);
    EXPECT_FALSE(AssetBundleFileInfo::GetLastError());
    EXPECT_TRUE(pack->isUnloaded());
    EXPECT_EQ(NamesOf(AssetBundleFileInfo::All()), (Names{"a", "b", "c"}));
    EXPECT_EQ(Info("a")->size, 100);
    EXPECT_EQ(Info("b")->size, -3);
    EXPECT_EQ(Info("c")->size, 9000000000);

    struct Case {
        Ref<ResourcePack> pack;
        std::string error;
    };
    ResourcePackWriter other;
    other.Add("other", "TextAsset", {});
    // The text rows cover a third part, a letter after the number, a missing number and one that
    // is too large: 99999999999999999999 is about 1e20, above the signed 64-bit limit of about
    // 9.2e18.
    const std::vector<Case> cases = {
        {makePack("a,1,2"), "Invalid size file: split error"},
        {makePack("a,12k"), "Invalid size file: parse error"},
        {makePack("a,"), "Invalid size file: parse error"},
        {makePack("a,99999999999999999999"), "Invalid size file: parse error"},
        {nullptr, "Invalid size file: no pack res_sizecfg"},
        {ResourcePack::LoadFromMemory(other.Build(), "res_sizecfg"), "Invalid size file: "},
    };
    for (const Case& c : cases) {
        AssetBundleFileInfo::Reset();
        AssetBundleFileInfo::ParseSizeFile(c.pack);
        ASSERT_TRUE(AssetBundleFileInfo::GetLastError()) << c.error;
        // Searching backwards from position 0 can match at the start alone, so this compares a
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(AssetBundleFileInfo::GetLastError()->rfind(c.error, 0), 0u)
            << *AssetBundleFileInfo::GetLastError();
        // The pack is unloaded on failure too, so it cannot be used after the call; the row with a
        // null pack has nothing to unload.
        if (c.pack) {
            EXPECT_TRUE(c.pack->isUnloaded());
        }
    }
}

TEST_F(AssetBundleFileInfoTest, DownloadAndUnpackListsFollowTheThreeHashes) {
    // name, local, persistent, remote; then whether it is downloaded or unpacked.
    struct Case {
        const char* name;
        std::string local, persistent, remote;
        bool download, unpack;
    };
    // A pack is downloaded when neither the local nor the persistent hash equals the remote one,
    // and unpacked when the local hash equals it but the persistent one does not. For
    // builtin/current the server and the built-in copy have kHashA and the stored copy has kHashB,
    // so the built-in copy is unpacked and nothing is fetched.
    const std::vector<Case> cases = {
        {"same/all.kestro3d", kHashA, kHashA, kHashA, false, false},
        {"stored/current.kestro3d", "", kHashA, kHashA, false, false},
        {"builtin/current.kestro3d", kHashA, kHashB, kHashA, false, true},
        {"builtin/never.kestro3d", kHashA, "", kHashA, false, true},
        {"nowhere.kestro3d", "", "", kHashA, true, false},
        {"both/old.kestro3d", kHashB, kHashB, kHashA, true, false},
        {"stored/old.kestro3d", "", kHashC, kHashA, true, false},
    };
    std::string local, persistent, sizes;
    std::vector<std::pair<std::string, std::string>> manifestPacks;
    for (const Case& c : cases) {
        // An empty hash means that the pack has no line in that file, so the field in its record
        // stays unset.
        if (!c.local.empty()) local += std::string(c.name) + "," + c.local + "\n";
        if (!c.persistent.empty()) persistent += std::string(c.name) + "," + c.persistent + "\n";
        sizes += std::string(c.name) + ",1\n";
        manifestPacks.emplace_back(c.name, c.remote);
    }
    // In the local file only: never in either list.
    local += "extra/local.kestro3d," + kHashB + "\n";
    AssetBundleFileInfo::ParseLocalHashFile(local);
    AssetBundleFileInfo::ParsePersistentHashFile(persistent);
    // Size lines come before the manifest check, which reports a manifest pack without one as an
    // error. The extra local pack needs none, as it is not in the manifest.
    for (const Case& c : cases) AssetBundleFileInfo::ParseSizeLine(std::string(c.name) + ",1");
    auto manifest = Manifest(manifestPacks);

    Names download, unpack;
    for (const Case& c : cases) {
        if (c.download) download.push_back(c.name);
        if (c.unpack) unpack.push_back(c.name);
    }
    // The list follows the manifest's order, not the table's: nowhere.kestro3d is in neither hash
    // file and gets its record last, yet it comes first here.
    EXPECT_EQ(NamesOf(AssetBundleFileInfo::CheckoutUndownloadFiles(*manifest)), download);
    // Takes no manifest and relies on the remote hashes stored by the download check, so it has to
    // run after it.
    EXPECT_EQ(NamesOf(AssetBundleFileInfo::CheckoutUnzipFiles()), unpack);
    EXPECT_FALSE(AssetBundleFileInfo::GetLastError());
    EXPECT_FALSE(Info("extra/local.kestro3d")->remote.isValid());
    for (const Case& c : cases) {
        EXPECT_EQ(Info(c.name)->remote.ToString(), c.remote);
        EXPECT_EQ(AssetBundleFileInfo::IsNeedDownload(c.name), c.download) << c.name;
    }
    KestroTest::LogRecorder log;
    // An unknown name is answered with false or null and a log entry, not with an exception.
    EXPECT_FALSE(AssetBundleFileInfo::IsNeedDownload("unknown"));
    EXPECT_EQ(AssetBundleFileInfo::GetFileInfo("unknown"), nullptr);
    EXPECT_TRUE(log.Has("Invalid asset bundle name: unknown", LogType::Error));
}

TEST_F(AssetBundleFileInfoTest, AManifestPackWithoutASizeLineEmptiesTheDownloadList) {
    // Here a has its size and would be due for download, but b has no size line. That one mismatch
    // empties the whole list, so a is held back as well.
    AssetBundleFileInfo::ParseSizeLine("a,1");
    auto manifest = Manifest({{"a", kHashA}, {"b", kHashB}});
    EXPECT_TRUE(AssetBundleFileInfo::CheckoutUndownloadFiles(*manifest).empty());
    EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), "Internal error, res_sizecfg is not match manifest: b");
    // No manifest at all is an error too, not a crash.
    AssetBundleFileInfo::Reset();
    EXPECT_TRUE(AssetBundleFileInfo::CheckoutUndownloadFiles().empty());
    EXPECT_TRUE(AssetBundleFileInfo::GetLastError());
}

TEST_F(AssetBundleFileInfoTest, PersistentHashFileListsStoredCopiesInTableOrder) {
    // The local file records z first and the persistent file adds a after it, so the file is
    // written as z, a and not by alphabet. local/only has no persistent hash and is left out.
    AssetBundleFileInfo::ParseLocalHashFile("z," + kHashA + "\nlocal/only," + kHashB);
    AssetBundleFileInfo::ParsePersistentHashFile("a," + kHashC + "\nz," + kHashB);
    AssetBundleFileInfo::WritePersistentHashFile("assets/res_persistent_hash");
    EXPECT_FALSE(AssetBundleFileInfo::GetLastError());
    const auto text = AssetBundleFileInfo::ReadPersistentHashFile("assets/res_persistent_hash");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "z," + kHashB + "\na," + kHashC + "\n");
    // The path is relative and resolves below the data folder given to Configure.
    EXPECT_EQ(KestroTest::ReadFile(dir / "data/assets/res_persistent_hash"), *text);
    // The file reads back into the same records.
    AssetBundleFileInfo::Reset();
    AssetBundleFileInfo::ParsePersistentHashFile(*text);
    EXPECT_EQ(Info("z")->persistent.ToString(), kHashB);

    EXPECT_FALSE(AssetBundleFileInfo::ReadPersistentHashFile("assets/none"));
    // The three leading bytes are the UTF-8 byte order mark. It is cut off on reading; left in, it
    // would become part of the first pack's name.
    KestroTest::WriteFile(dir / "data/assets/bom", std::string("\xEF\xBB\xBF") + "a," + kHashA);
    EXPECT_EQ(AssetBundleFileInfo::ReadPersistentHashFile("assets/bom"), "a," + kHashA);
    EXPECT_TRUE(AssetBundleFileInfo::DeletePersistentFile("assets/res_persistent_hash"));
    // The file is gone after the first call, so deleting it again answers false.
    EXPECT_FALSE(AssetBundleFileInfo::DeletePersistentFile("assets/res_persistent_hash"));
    EXPECT_FALSE(AssetBundleFileInfo::ReadPersistentHashFile("assets/res_persistent_hash"));
}

TEST_F(AssetBundleFileInfoTest, PathsThatLeaveThePersistentFolderAreRefused) {
    // This file sits one level above the data folder, where "../outside.txt" points, and its text
    // shows at the end whether a refused path touched it.
    KestroTest::WriteFile(dir / "outside.txt", "keep");
    // The paths are empty, absolute, climbing out at the start or from a subfolder, or hold a
    // backslash, a null byte or a line break. The null byte needs the explicit length 3, since a
    // plain C string would end after "a".
    const std::vector<std::string> unsafe = {
        "",    "/etc/passwd", "../outside.txt", "assets/../../outside.txt", "a\\b", std::string("a\0b", 3),
        "a\nb"};
    const std::vector<uint8_t> bytes = {1, 2, 3};
    for (const std::string& path : unsafe) {
        AssetBundleFileInfo::Reset();
        EXPECT_FALSE(AssetBundleFileInfo::WriteBytesToPersistent(path, bytes));
        ASSERT_TRUE(AssetBundleFileInfo::GetLastError());
        EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), "Invalid persistent file path: " + path);
        // Without this reset the second writer could pass its check on the error left by the
        // first.
        AssetBundleFileInfo::Reset();
        AssetBundleFileInfo::WritePersistentHashFile(path);
        EXPECT_TRUE(AssetBundleFileInfo::GetLastError());
        // Reading and deleting answer a refused path just as they answer a missing file.
        EXPECT_FALSE(AssetBundleFileInfo::ReadPersistentHashFile(path));
        EXPECT_FALSE(AssetBundleFileInfo::DeletePersistentFile(path));
    }
    EXPECT_EQ(KestroTest::ReadFile(dir / "outside.txt"), "keep");
}

TEST_F(AssetBundleFileInfoTest, PackBytesAreCheckedAgainstTheServerHashBeforeTheyLand) {
    // Both are well-formed packs with different contents, so the second passes the signature check
    // and fails on its hash.
    const auto good = PackBytes("good");
    const auto other = PackBytes("other");
    const std::string name = "assets/ui/prefabs/uilogin.kestro3d";
    AssetBundleFileInfo::ParseSizeLine(name + ",1");
    // Called for its side effect: it stores the manifest's hash in the record as the value the
    // bytes must match. The returned list is not needed.
    AssetBundleFileInfo::CheckoutUndownloadFiles(*Manifest({{name, PackHash::OfBytes(good).ToString()}}));

    // Leaving out the first 8 bytes removes the signature. The hash would differ as well, but the
    // error names the signature, so that check comes first.
    const std::vector<uint8_t> notAPack(good.begin() + 8, good.end());
    EXPECT_FALSE(AssetBundleFileInfo::WriteBytesToPersistent(name, notAPack));
    EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), "Invalid bundle file, no pack signature: " + name);
    // Clearing the error also drops the records, so the size line and the manifest hash are
    // entered again before the next write.
    AssetBundleFileInfo::Reset();
    AssetBundleFileInfo::ParseSizeLine(name + ",1");
    AssetBundleFileInfo::CheckoutUndownloadFiles(*Manifest({{name, PackHash::OfBytes(good).ToString()}}));
    EXPECT_FALSE(AssetBundleFileInfo::WriteBytesToPersistent(name, other));
    EXPECT_EQ(*AssetBundleFileInfo::GetLastError(), "Invalid bundle file, hash mismatch: " + name +
                                                        ", expected " + PackHash::OfBytes(good).ToString() +
                                                        ", got " + PackHash::OfBytes(other).ToString());
    // Neither refused write left a file under the pack's name.
    EXPECT_FALSE(fs::exists(dir / ("data/" + name)));

    AssetBundleFileInfo::Reset();
    AssetBundleFileInfo::ParseSizeLine(name + ",1");
    AssetBundleFileInfo::CheckoutUndownloadFiles(*Manifest({{name, PackHash::OfBytes(good).ToString()}}));
    EXPECT_TRUE(AssetBundleFileInfo::WriteBytesToPersistent(name, good));
    EXPECT_FALSE(AssetBundleFileInfo::GetLastError());
    const std::string stored = KestroTest::ReadFile(dir / ("data/" + name));
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), good);
    // The partial file was renamed into place, so nothing of it is left after a successful write.
    EXPECT_FALSE(fs::exists(PersistentFileWriter::PartialPath(dir / ("data/" + name))));
    // Files that are no pack of the manifest are written as given.
    EXPECT_TRUE(AssetBundleFileInfo::WriteBytesToPersistent("notes/any.bin", notAPack));
}

TEST_F(AssetBundleFileInfoTest, ACrashBeforeTheRenameLeavesThePreviousPackInForce) {
    const std::string name = "assets/audios/bgm.kestro3d";
    const auto v1 = PackBytes("version 1");
    const auto v2 = PackBytes("version 2, a little longer");
    const std::string path = dir / ("data/" + name);
    // A first start stored v1 and recorded it.
    AssetBundleFileInfo::ParseSizeLine(name + ",1");
    AssetBundleFileInfo::CheckoutUndownloadFiles(*Manifest({{name, PackHash::OfBytes(v1).ToString()}}));
    ASSERT_TRUE(AssetBundleFileInfo::WriteBytesToPersistent(name, v1));
    // The hash is entered after the write has succeeded and is then saved, so the hash file names
    // a pack that is whole on disk.
    AssetBundleFileInfo::GetFileInfo(name)->persistent = PackHash::OfBytes(v1);
    AssetBundleFileInfo::WritePersistentHashFile("assets/res_persistent_hash");

    // The next start downloads v2 and the process dies between the flush and the rename.
    AssetBundleFileInfo::CheckoutUndownloadFiles(*Manifest({{name, PackHash::OfBytes(v2).ToString()}}));
    // The child gets its own copy of the table but works on the same folder, so it can die in the
    // middle of a write while the test goes on and looks at the files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Status 0 means that the hook was reached, and 1 that the write returned without ending
        // the process. _exit skips destructors and exit handlers, so the child does not run the
        // fixture's cleanup on the shared folder.
        PersistentFileWriter::SetBeforeRenameHook([](const std::string&) { ::_exit(0); });
        AssetBundleFileInfo::WriteBytesToPersistent(name, v2);
        ::_exit(1);
    }
    int status = 0;
    // Waiting here makes sure the child has ended before its files are examined.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write finished without reaching the rename";
    // The partial file shows that the child had begun to store v2 beside the target when it died.
    EXPECT_TRUE(fs::exists(PersistentFileWriter::PartialPath(path)));

    // After the restart: the stored file is whole v1 and the hash file still names it.
    const std::string stored = KestroTest::ReadFile(path);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), v1);
    // Drops the records in memory as a restart would, so the checks below rest on what is on disk.
    AssetBundleFileInfo::Reset();
    AssetBundleFileInfo::ParsePersistentHashFile(
        AssetBundleFileInfo::ReadPersistentHashFile("assets/res_persistent_hash"));
    AssetBundleFileInfo::ParseSizeLine(name + ",1");
    EXPECT_EQ(AssetBundleFileInfo::GetFileInfo(name)->persistent, PackHash::OfBytes(v1));
    // The recorded hash has to match the bytes really stored. If the file named v2 while v1 lay on
    // disk, the pack would count as current and would not be fetched again.
    EXPECT_EQ(AssetBundleFileInfo::GetFileInfo(name)->persistent,
              PackHash::OfBytes(std::vector<uint8_t>(stored.begin(), stored.end())));
    // v2 is still owed and its next write replaces the left-over partial file.
    EXPECT_EQ(NamesOf(AssetBundleFileInfo::CheckoutUndownloadFiles(
                  *Manifest({{name, PackHash::OfBytes(v2).ToString()}}))),
              Names{name});
    EXPECT_TRUE(AssetBundleFileInfo::WriteBytesToPersistent(name, v2));
    const std::string replaced = KestroTest::ReadFile(path);
    EXPECT_EQ(std::vector<uint8_t>(replaced.begin(), replaced.end()), v2);
    EXPECT_FALSE(fs::exists(PersistentFileWriter::PartialPath(path)));
}

TEST_F(AssetBundleFileInfoTest, PackSignatureNeedsEightBytesEndingInZero) {
    // The shortest input that passes: the signature alone is enough, with no pack contents after
    // it.
    const std::vector<uint8_t> signature = {'K', 'e', 's', 't', 'r', 'o', 'P', 0};
    EXPECT_TRUE(AssetBundleFileInfo::CheckAssetBundleHeader(signature));
    EXPECT_TRUE(AssetBundleFileInfo::CheckAssetBundleHeader(PackBytes("x")));
    // The same bytes cut to 7 fail, so the length matters as well as the content.
    EXPECT_FALSE(AssetBundleFileInfo::CheckAssetBundleHeader({signature.data(), 7}));
    EXPECT_FALSE(AssetBundleFileInfo::CheckAssetBundleHeader({}));
    std::vector<uint8_t> lastNotZero = signature;
    // Index 7 is the last of the eight bytes; the first seven still match, so this change alone
    // causes the refusal.
    lastNotZero[7] = '1';
    EXPECT_FALSE(AssetBundleFileInfo::CheckAssetBundleHeader(lastNotZero));
}

}  // namespace
