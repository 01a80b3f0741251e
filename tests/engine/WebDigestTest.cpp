/*
 * Downloads bodies from a local HTTP server with digesting switched on and compares the reported
 * hash with one computed here over the expected bytes. The server handlers and the test build the
 * same data from Pattern, so nothing has to be passed between them. The "/held" route stalls
 * halfway to give a stable moment for aborting or shutting down, and its handlers wait on a flag
 * that TearDown sets. Requests progress while the test pumps, so results are read after a pump has
 * reported them ready.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/assets/PackHash.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroEngine;
using KestroTest::PumpUntil;
using KestroTest::PumpUntilDone;

namespace {

constexpr size_t kLarge = 6 * 1024 * 1024;
// "/held" promises kHeldSize bytes, sends kHeldSent and then stalls until the test lets it go.
constexpr size_t kHeldSize = 8 * 1024 * 1024;
constexpr size_t kHeldSent = 3 * 1024 * 1024;

// Deterministic, since the handlers and the tests each generate their own copy. The i / 4099 term
// shifts the 251-byte cycle as it goes, so a block that lands in the wrong place is likely to show
// up as a difference.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 4099) % 251);
    return bytes;
}

// The hash reads the string's bytes through a borrowed view, in one pass, as the reference for
// hashes built up during a transfer.
PackHash HashOf(const std::string& bytes) {
    return PackHash::OfBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

class WebDigestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(Pattern(std::stoul(req.matches[1])), "application/octet-stream");
        });
        // No Content-Length, in odd-sized chunks: the body's buffer grows while it is being hashed.
        server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The provider runs after this handler has returned, so the body is shared with the
            // lambda rather than left on the stack.
            auto body = std::make_shared<std::string>(Pattern(std::stoul(req.matches[1])));
            res.set_chunked_content_provider(
                "application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
                    // The last chunk is whatever remains: 1048577 bytes go out as ten chunks of
                    // 100003 and one of 48547.
                    const size_t n = std::min<size_t>(100003, body->size() - offset);
                    if (n > 0) sink.write(body->data() + offset, n);
                    // Without a Content-Length, done() is what tells the client that the body is
                    // complete.
                    if (offset + n == body->size()) sink.done();
                    return true;
                });
        });
        server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kHeldSize, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // 3 MiB is exactly 48 pieces of 65536 bytes, so the stall
                                         // begins with precisely kHeldSent bytes written.
                                         // Returning false then ends the response short of its
                                         // promised length.
                                         if (offset >= kHeldSent) {
                                             WaitForRelease();
                                             return false;
                                         }
                                         const std::string piece(65536, 'h');
                                         return sink.write(piece.data(), piece.size());
                                     });
        });
        server.Start();
    }
    void TearDown() override {
        {
            // The flag is set before the server is stopped, so handlers parked in WaitForRelease
            // can leave at once instead of sitting out their timeout.
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        // More than one "/held" handler can be waiting, so one wake-up would not do.
        m_changed.notify_all();
        server.Stop();
    }

    void WaitForRelease() {
        std::unique_lock lock(m_mutex);
        // The predicate covers a release that came before the wait as well as spurious wake-ups.
        // The timeout bounds a test that never releases, and both outcomes are treated alike by
        // the caller.
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }

    Ref<WebRequest> Digested(const std::string& path) {
        auto request = WebRequest::Get(server.Url(path));
        // Set before the request is sent, so the digest covers the body from its first byte.
        request->setDigestBody(true);
        return request;
    }

    KestroTest::LoopbackHttpServer server;

private:
    // Handlers use these three members, which are destroyed before server because they are
    // declared after it; the server therefore has to be stopped in TearDown.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

TEST_F(WebDigestTest, BodiesArriveWholeWithTheHashOfWhatArrived) {
    struct Case {
        std::string path;
        size_t size;
    };
    // Covers small and large bodies, known and unknown lengths, one byte past 1 MiB, and an empty
    // body, which still has a hash.
    const Case cases[] = {
        {"/sized/1000", 1000},
        {"/sized/" + std::to_string(kLarge), kLarge},
        {"/chunked/" + std::to_string(kLarge), kLarge},
        {"/chunked/1048577", 1048577},
        {"/sized/0", 0},
    };
    for (const Case& c : cases) {
        auto request = Digested(c.path);
        request->SendWebRequest();
        ASSERT_TRUE(PumpUntilDone(request)) << c.path;
        EXPECT_EQ(request->result(), WebRequest::Result::Success) << c.path << ": " << request->error();
        const std::string expected = Pattern(c.size);
        EXPECT_EQ(request->bodyHash(), HashOf(expected)) << c.path;
        const std::vector<uint8_t>& got = request->bytes();
        EXPECT_TRUE(std::string(got.begin(), got.end()) == expected) << c.path;  // not printed: megabytes
    }
}

TEST_F(WebDigestTest, AbortAndShutdownDropABodyWhoseHashIsUnderWay) {
    auto client = std::make_shared<WebClient>();
    auto aborted = Digested("/held");
    aborted->SendWebRequest(client);
    // Once these bytes are in, the server is stalled, so the request cannot finish by itself
    // before the abort.
    ASSERT_TRUE(PumpUntil([&] { return aborted->downloadedBytes() >= kHeldSent; }));
    aborted->Abort();
    // The error is set by Abort itself, without pumping; the transfer leaves the client later,
    // which is why the next check pumps.
    EXPECT_EQ(aborted->error(), "Request aborted");
    ASSERT_TRUE(PumpUntil([&] { return client->activeTransfers() == 0; }));
    EXPECT_TRUE(aborted->bytes().empty());

    // The same client still hashes the next large body right.
    auto next = Digested("/sized/" + std::to_string(kLarge));
    next->SendWebRequest(client);
    ASSERT_TRUE(PumpUntilDone(next));
    EXPECT_EQ(next->bodyHash(), HashOf(Pattern(kLarge))) << next->error();

    auto cut = Digested("/held");
    cut->SendWebRequest(client);
    ASSERT_TRUE(PumpUntil([&] { return cut->downloadedBytes() >= kHeldSent; }));
    const auto start = std::chrono::steady_clock::now();
    client->Shutdown();
    // The handler may hold the connection for up to 10 seconds, so finishing in under 2 shows that
    // Shutdown does not wait for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Shutdown has returned, but the request's completion is still reached by pumping.
    ASSERT_TRUE(PumpUntilDone(cut));
    EXPECT_EQ(cut->error(), "Web client shut down");
    EXPECT_FALSE(cut->bodyHash().isValid());
}

}  // namespace
