/*
 * Tests downloads that accept network, file, jar and plain path addresses, and the on-disk cache
 * that sits in front of them. An address is first resolved to the network or a local file; a
 * cached fetch then looks for an entry, asks the server if there is none that fits, checks the CRC
 * and stores the bytes. The fixture's server answers from a map the tests may change, and its hit
 * counts reveal whether a result came from the cache. Downloads finish while the main thread is
 * pumped, so results are read through Wait.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/DownloadAddress.h"
#include "engine/io/LegacyDownload.h"
#include "engine/io/PackCache.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroEngine;
using KestroTest::PumpUntilDone;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(WebDownloadAddressTest, AddressesResolveToTheNetworkOrAFile) {
    using Kind = DownloadAddress::Kind;
    struct Case {
        std::string address;
        Kind kind;
        std::string location;
    };
    // A jar address loses its "!", so "/data/app.apk!/assets/a" becomes the path
    // "/data/app.apk/assets/a". Schemes match in any case, but the location keeps the spelling it
    // was given. The last address is built with an explicit length of 4, because a plain literal
    // would end at its zero byte.
    const Case cases[] = {
        {"http://host/a?v=1", Kind::Network, "http://host/a?v=1"},
        {"HTTPS://host/a", Kind::Network, "HTTPS://host/a"},
        {"file:///data/app/x.txt", Kind::LocalFile, "/data/app/x.txt"},
        {"file://localhost/data/x", Kind::LocalFile, "/data/x"},
        {"jar:file:///data/app.apk!/assets/a/b.kestro3d", Kind::LocalFile,
         "/data/app.apk/assets/a/b.kestro3d"},
        {"jar:file:///pkg/!/assets/x", Kind::LocalFile, "/pkg/assets/x"},
        {"/plain/path with space", Kind::LocalFile, "/plain/path with space"},
        {"relative/file", Kind::LocalFile, "relative/file"},
        {"", Kind::Invalid, ""},
        {"jar:file:///pkg/assets/x", Kind::Invalid, ""},  // no "!/"
        {"jar:file:///pkg!/assets/../../etc/passwd", Kind::Invalid, ""},
        {"jar:file:///pkg!/", Kind::Invalid, ""},
        {"file://otherhost/x", Kind::Invalid, ""},
        {"ftp://host/x", Kind::Invalid, ""},
        {"http://host/a b", Kind::Invalid, ""},
        {std::string("/a\0b", 4), Kind::Invalid, ""},
    };
    for (const Case& c : cases) {
        const DownloadAddress resolved = DownloadAddress::Resolve(c.address);
        EXPECT_EQ(resolved.kind, c.kind) << c.address;
        EXPECT_EQ(resolved.location, c.location) << c.address;
        // An error text is present exactly when the address is invalid.
        EXPECT_EQ(resolved.error.empty(), c.kind != Kind::Invalid) << c.address;
    }
}

class WebLegacyDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The map is read when a request arrives, so a test can change what the server sends
        // between two fetches.
        server.Get(R"(/packs/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            auto it = files.find(name);
            if (it == files.end()) {
                res.status = 404;
                // The error answer carries a body, which lets a test see that it is not handed on
                // as data.
                res.set_content("missing", "text/plain");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server.Start();
        cache.SetFolder(folder / "cache");
    }

    Ref<LegacyDownload> Wait(Ref<LegacyDownload> download) {
        // EXPECT, because ASSERT can only be used in functions that return void. A timeout is thus
        // reported and the unfinished download is still returned.
        EXPECT_TRUE(PumpUntilDone(download)) << download->url();
        return download;
    }
    Ref<LegacyDownload> Cached(const std::string& name, uint32_t crc, const PackHash& hash) {
        // The query is not part of the route match, so the handler still sees the bare pack name.
        return Wait(LegacyDownload::LoadFromCacheOrDownload(server.Url("/packs/" + name + "?v=1_Android"),
                                                            hash, crc, cache));
    }
    static uint32_t Crc(const std::string& text) { return PackCache::Crc32(Bytes(text)); }
    // Large enough to be hashed beside its receive rather than in the write callback.
    static std::string BigPack() {
        std::string bytes(3 * 1024 * 1024 + 5, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 31 % 251);
        return bytes;
    }
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        // With an error code, a missing folder gives an empty list instead of an exception.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder / "cache", ec))
            names.push_back(entry.path().filename());
        return names;
    }

    // Declared first and so destroyed last, after the cache that keeps its entries inside it.
    KestroTest::TempDir folder;
    KestroTest::LoopbackHttpServer server;
    std::map<std::string, std::string> files{
        {"a.kestro3d", "pack A bytes"}, {"b.kestro3d", "pack B"}, {"big.kestro3d", BigPack()}};
    PackCache cache;
    // A fixed, valid key that is unrelated to the contents: different packs are fetched under it,
    // and what is compared with the bytes is the CRC.
    PackHash hash = PackHash::Parse("0123456789abcdef0123456789abcdef");
};

TEST_F(WebLegacyDownloadTest, FileJarAndPlainPathAddressesReadTheFile) {
    // The "k" ends the \xBF escape. A text starting with a hex digit, such as "a", would be read
    // as part of the escape.
    KestroTest::WriteFile(folder / "pkg/assets/res_protect_hash", "\xEF\xBB\xBFkey text");
    const std::string path = folder / "pkg/assets/res_protect_hash";
    // Three spellings of one file, so they must give the same result.
    for (const std::string& address :
         {"file://" + path, path, "jar:file://" + (folder / "pkg") + "!/assets/res_protect_hash"}) {
        auto download = Wait(LegacyDownload::Start(address));
        EXPECT_EQ(download->error(), "") << address;
        EXPECT_EQ(download->text(), "key text") << address;  // the byte-order mark is dropped
        // The raw bytes keep the mark: 3 + 8 = 11.
        EXPECT_EQ(download->bytes().size(), 11u) << address;
        EXPECT_FLOAT_EQ(download->progress(), 1.0f);
    }
}

TEST_F(WebLegacyDownloadTest, MissingFilesAndBadAddressesAreErrors) {
    // In order: a missing file, a directory, a jar path that climbs out with "..", and an
    // unsupported scheme.
    for (const std::string& address :
         {folder / "nothing", "file://" + folder.path(), "jar:file://" + folder.path() + "!/assets/../secret",
          std::string("gopher://x/")}) {
        auto download = Wait(LegacyDownload::Start(address));
        EXPECT_FALSE(download->error().empty()) << address;
        EXPECT_TRUE(download->bytes().empty()) << address;
    }
    EXPECT_NE(Wait(LegacyDownload::Start(folder / "nothing"))->error().find("No such file"),
              std::string::npos);
}

TEST_F(WebLegacyDownloadTest, LargeLocalFileArrivesWhole) {
    std::string big(5 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 % 251);
    KestroTest::WriteFile(folder / "big.bin", big);
    auto download = LegacyDownload::Start(folder / "big.bin");
    std::vector<float> seen;
    ASSERT_TRUE(KestroTest::PumpUntil([&] {
        // Sampled on each poll, including the one that finds the download done, so the list covers
        // the whole run.
        seen.push_back(download->progress());
        return download->isDone();
    }));
    EXPECT_EQ(download->bytes(), Bytes(big));
    EXPECT_EQ(download->bytesDownloaded(), big.size());
    // Progress may stand still between polls but must not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(WebLegacyDownloadTest, HttpAnswersOfFourHundredOrMoreAreErrors) {
    auto found = Wait(LegacyDownload::Start(server.Url("/packs/a.kestro3d")));
    EXPECT_EQ(found->error(), "");
    EXPECT_EQ(found->text(), "pack A bytes");
    EXPECT_EQ(found->responseCode(), 200);

    auto missing = Wait(LegacyDownload::Start(server.Url("/packs/none")));
    // The status line becomes the error, and the "missing" body sent with it is dropped.
    EXPECT_EQ(missing->error(), "404 Not Found");
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_TRUE(missing->bytes().empty());
}

TEST_F(WebLegacyDownloadTest, SecondCachedFetchDoesNotReachTheServerUntilTheCacheIsCleared) {
    // Computed before the map is changed below, so it goes on describing the first contents.
    const uint32_t crc = Crc(files["a.kestro3d"]);
    auto first = Cached("a.kestro3d", crc, hash);
    EXPECT_EQ(first->error(), "");
    EXPECT_FALSE(first->fromCache());
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 1);

    // If the second fetch reached the server, it would get this text and fail the CRC.
    files["a.kestro3d"] = "changed on the server";
    auto second = Cached("a.kestro3d", crc, hash);
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(second->text(), "pack A bytes");
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 1);
    // Written atomically: the entry alone, no temp file beside it.
    EXPECT_EQ(CacheFiles().size(), 1u);

    ASSERT_TRUE(cache.ClearCache());
    EXPECT_TRUE(CacheFiles().empty());
    // The contents have changed, so the old CRC no longer fits; passing 0 skips the check.
    auto third = Cached("a.kestro3d", 0, hash);
    EXPECT_FALSE(third->fromCache());
    EXPECT_EQ(third->text(), "changed on the server");
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 2);
}

TEST_F(WebLegacyDownloadTest, TheKeyHoldsNameHashAndCrc) {
    // Two packs under one hash (a manifest and a size file of one patch) do not collide, nor one pack
    // asked for with two CRCs.
    Cached("a.kestro3d", 0, hash);
    Cached("b.kestro3d", 0, hash);
    Cached("a.kestro3d", Crc(files["a.kestro3d"]), hash);
    EXPECT_EQ(Cached("b.kestro3d", 0, hash)->text(), "pack B");
    // The pack was fetched once without a CRC and once with one. The repeated request for b came
    // from the cache, which leaves three entries for three different keys.
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 2);
    EXPECT_EQ(server.hits("/packs/b.kestro3d"), 1);
    EXPECT_EQ(CacheFiles().size(), 3u);
    // The entry is named after the last segment of the URL's path, so the ".." parts before it
    // have no effect.
    EXPECT_NE(cache.EntryPath("http://h/x/../../evil?v=1", hash, 0).find("/evil-"), std::string::npos);
    // Even when that last segment is "..", the entry has to stay directly inside the cache folder.
    EXPECT_EQ(fs::path(cache.EntryPath("http://h/..", hash, 0)).parent_path(), fs::path(folder / "cache"));
}

TEST_F(WebLegacyDownloadTest, ADownloadFailingItsCrcIsAnErrorAndIsNotCached) {
    auto download = Cached("a.kestro3d", 0x12345678, hash);
    EXPECT_NE(download->error().find("CRC mismatch"), std::string::npos) << download->error();
    EXPECT_TRUE(download->bytes().empty());
    EXPECT_TRUE(CacheFiles().empty());
    // A second try goes back to the server, which shows that the failure left nothing behind to be
    // served.
    Cached("a.kestro3d", 0x12345678, hash);
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 2);
}

TEST_F(WebLegacyDownloadTest, ALargeDownloadIsCheckedAgainstItsCrc) {
    const std::string& big = files.at("big.kestro3d");
    auto good = Cached("big.kestro3d", Crc(big), hash);
    EXPECT_EQ(good->error(), "");
    EXPECT_EQ(good->bytes(), Bytes(big));
    // Flipping one bit guarantees a mismatch. It also changes the cache key, so the entry stored
    // by the good download is not used.
    auto bad = Cached("big.kestro3d", Crc(big) ^ 1, hash);
    EXPECT_NE(bad->error().find("CRC mismatch"), std::string::npos) << bad->error();
    EXPECT_TRUE(bad->bytes().empty());
}

TEST_F(WebLegacyDownloadTest, ACorruptCacheEntryIsFetchedAgain) {
    const uint32_t crc = Crc(files["a.kestro3d"]);
    Cached("a.kestro3d", crc, hash);
    // The query is left out here although Cached adds one; both lead to the same entry because the
    // query is not part of the key.
    const std::string entry = cache.EntryPath(server.Url("/packs/a.kestro3d"), hash, crc);
    // The entry still exists under the right name, so it is the CRC check on reading that has to
    // reject it.
    KestroTest::WriteFile(entry, "flipped bits");

    auto repaired = Cached("a.kestro3d", crc, hash);
    EXPECT_EQ(repaired->error(), "");
    EXPECT_FALSE(repaired->fromCache());
    EXPECT_EQ(repaired->text(), "pack A bytes");
    // The new download replaces the damaged entry, so a later fetch can use the cache again.
    EXPECT_EQ(KestroTest::ReadFile(entry), "pack A bytes");
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 2);
}

TEST_F(WebLegacyDownloadTest, LocalAddressesAreCheckedButNeverCached) {
    KestroTest::WriteFile(folder / "pkg/assets/x.kestro3d", "local pack");
    const std::string address = "jar:file://" + (folder / "pkg") + "!/assets/x.kestro3d";
    auto good = Wait(LegacyDownload::LoadFromCacheOrDownload(address, hash, Crc("local pack"), cache));
    EXPECT_EQ(good->text(), "local pack");
    // The wrong CRC is rejected for a local file as well, though nothing was downloaded.
    auto bad = Wait(LegacyDownload::LoadFromCacheOrDownload(address, hash, 1, cache));
    EXPECT_NE(bad->error().find("CRC mismatch"), std::string::npos);
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(WebLegacyDownloadTest, InvalidHashAndDisposeInFlight) {
    auto invalid =
        Wait(LegacyDownload::LoadFromCacheOrDownload(server.Url("/packs/a.kestro3d"), PackHash{}, 0, cache));
    EXPECT_NE(invalid->error().find("invalid pack hash"), std::string::npos);
    // The hash is rejected before any request is made, so the server sees no hit.
    EXPECT_EQ(server.hits("/packs/a.kestro3d"), 0);

    KestroTest::SilentTcpServer silent;
    auto waiting = LegacyDownload::Start(silent.Url("/x"));
    waiting->Dispose();
    // Dispose finishes the download at once, without pumping.
    EXPECT_TRUE(waiting->isDone());
    EXPECT_EQ(waiting->error(), "Request aborted");
    // Runs what the aborted request may have queued for the main thread; a late completion must
    // not replace the error.
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(waiting->error(), "Request aborted");
}

}  // namespace

#include "engine/assets/ResourcePack.h"
#include "engine/assets/ResourcePackFormat.h"

namespace {

TEST_F(WebLegacyDownloadTest, DownloadedBytesOpenAsAPack) {
    ResourcePackWriter writer;
    const std::string text = "print('hi')";
    ASSERT_TRUE(writer.Add("assets/script/main.lua.bytes", "TextAsset", Bytes(text)));
    const auto packBytes = writer.Build();
    files["script.kestro3d"] = std::string(packBytes.begin(), packBytes.end());

    // The CRC covers the built pack as a whole, and the fetch takes the same cached path as a
    // plain file.
    auto download = Cached("script.kestro3d", PackCache::Crc32(packBytes), hash);
    auto pack = download->pack();
    ASSERT_TRUE(pack) << download->packError();
    EXPECT_TRUE(pack->Contains("assets/script/main.lua.bytes"));
    EXPECT_EQ(download->pack(), pack);  // made once
    EXPECT_EQ(download->bytes(), packBytes);

    // The download itself succeeds, so the failure shows up only when its bytes are opened as a
    // pack.
    auto notAPack = Cached("a.kestro3d", 0, hash);
    EXPECT_FALSE(notAPack->pack());
    EXPECT_FALSE(notAPack->packError().empty());
    auto failed = Wait(LegacyDownload::Start(server.Url("/packs/none")));
    EXPECT_FALSE(failed->pack());
    // When the download failed, the pack error repeats the download's own error instead of
    // complaining about the format.
    EXPECT_EQ(failed->packError(), "404 Not Found");
}

}  // namespace
