/*
 * Exercises WebRequest and WebClient against an HTTP server inside the test process, covering
 * results, headers, bodies, progress, cancelling and shutdown. A request is configured, then sent;
 * a worker carries the transfer, and its completion reaches the test thread through
 * MainThreadQueue, so a test must pump that queue before it sees a finished request. The fixture
 * registers the routes, and Finish joins sending and pumping for tests that need nothing in
 * between. Gate holds the /slow route so that a test can act at a known moment of a transfer.
 * Tests that count transfers or shut down create their own WebClient.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/assets/Texture2D.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace KestroEngine;
using KestroTest::LoopbackHttpServer;
using KestroTest::PumpUntilDone;

namespace {

// A handler that holds its answer until the test lets it go (or ten seconds pass).
class Gate {
public:
    // Runs on a server handler thread. One condition variable serves both directions, the handler
    // waiting for m_open and the test waiting for a visitor, so it takes notify_all: waking a
    // single waiter could pick the wrong side. The result of wait_for is ignored, which means that
    // after a timeout the handler simply answers.
    void Wait() {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
    }
    // Returns false if no handler has arrived within ten seconds. m_waiting is never lowered, so a
    // visitor that has already left still counts.
    bool WaitForVisitor() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_waiting > 0; });
    }
    // Opening is one-way: a Wait that starts later returns at once, and a second Open changes
    // nothing. The flag is set under the lock so that a handler between testing it and falling
    // asleep cannot miss the wake-up.
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    // Guards m_waiting and m_open, which handler threads and the test thread both touch.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_waiting = 0;
    bool m_open = false;
};

// Copies by the view's length, so zero bytes inside a std::string survive, while a bare literal
// would end at its first zero.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Makes 16 pieces of 65536 bytes on /trickle. With 5 ms before each piece the body takes at least
// 80 ms, long enough to be observed part way.
constexpr size_t kTrickleSize = 1024 * 1024;

// GoogleTest builds a new fixture for each test, so the server's request log and hit counts start
// empty and the gate starts closed.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello", "text/plain");
        });
        // Answers with whatever code the path names: matches[0] is the whole path and matches[1]
        // the digits. A 204 may not carry a body, so it gets none.
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) res.set_content("status body", "text/plain");
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        // Blocks the handler thread until the gate opens, which keeps the transfer in flight for
        // as long as the test needs.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        server.Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("number " + std::string(req.matches[1]), "text/plain");
        });
        // 1 MiB in 64 KiB pieces, 5 ms apart, with its length known up front.
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            // The provider is called again with a growing offset until the full length has been
            // written. The min keeps the last piece from running past the announced size.
            res.set_content_provider(
                kTrickleSize, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    const std::string piece(std::min<size_t>(65536, kTrickleSize - offset), 'x');
                    return sink.write(piece.data(), piece.size());
                });
        });
        // Returns the upload unchanged, so a test can check it through the answer as well as
        // through the server's log.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Delete("/echo", echo);
        // Starts after the routes are registered, so no request can arrive ahead of its handler.
        server.Start();
    }
    // The gate opens first because a handler still inside Wait, for example after a failed
    // assertion, would otherwise hold its thread for up to ten seconds while the server stops.
    void TearDown() override {
        gate.Open();
        server.Stop();
    }

    // Sends and pumps until done, then returns the same reference so that calls can be chained. It
    // uses EXPECT because the ASSERT macros need a void function; after a timeout the caller
    // therefore goes on with an unfinished request.
    static Ref<WebRequest> Finish(const Ref<WebRequest>& request) {
        request->SendWebRequest();
        EXPECT_TRUE(PumpUntilDone(request)) << request->url();
        return request;
    }

    // Members are destroyed in reverse order, so the gate goes before the server. Handlers use the
    // gate, hence the server has to be stopped in TearDown and not left to its destructor.
    LoopbackHttpServer server;
    Gate gate;
};

TEST_F(WebRequestTest, GetGivesBodyHeadersAndCodeThroughTheOperation) {
    auto request = WebRequest::Get(server.Url("/text"));
    auto operation = request->SendWebRequest();
    int completions = 0;
    // Registering after the send loses nothing, because completion is delivered only when this
    // thread pumps the queue. For the same reason isDone is still false on the next line, however
    // fast the server answers.
    operation->OnCompleted([&](AsyncOperation&) { ++completions; });
    EXPECT_FALSE(operation->isDone());
    ASSERT_TRUE(PumpUntilDone(operation));

    EXPECT_EQ(operation->webRequest(), request);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->bytes(), Bytes("hello"));
    EXPECT_EQ(request->downloadedBytes(), 5u);
    // The route sets "X-Answer" and the lookup uses lower case: response header names match
    // whatever their case. An absent header gives nullopt, which differs from one with an empty
    // value.
    EXPECT_EQ(request->GetResponseHeader("x-answer"), "42");
    EXPECT_EQ(request->GetResponseHeader("Missing"), std::nullopt);
}

TEST_F(WebRequestTest, StatusCodesAreAnswersNotTransportErrors) {
    struct Case {
        int code;
        WebRequest::Result result;
    };
    // The 301 comes without a Location header, so there is nothing to follow and it ends as the
    // final answer. Codes 404 and 500 give ProtocolError, yet error() stays empty because the
    // exchange itself worked.
    for (const Case& c :
         {Case{204, WebRequest::Result::Success}, Case{301, WebRequest::Result::Success},
          Case{404, WebRequest::Result::ProtocolError}, Case{500, WebRequest::Result::ProtocolError}}) {
        auto request = Finish(WebRequest::Get(server.Url("/status/" + std::to_string(c.code))));
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), "") << c.code;
        EXPECT_EQ(request->result(), c.result) << c.code;
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
    auto followed = Finish(WebRequest::Get(server.Url("/redirect")));
    EXPECT_EQ(followed->responseCode(), 200);
    EXPECT_EQ(followed->text(), "hello");

    auto stopped = WebRequest::Get(server.Url("/redirect"));
    // With a limit of 0 the first redirect is itself the answer: its 302 and its Location are
    // visible, and /text is not fetched.
    stopped->setRedirectLimit(0);
    Finish(stopped);
    EXPECT_EQ(stopped->responseCode(), 302);
    EXPECT_EQ(stopped->GetResponseHeader("Location"), "/text");
}

TEST_F(WebRequestTest, TimeoutEndsARequestToASilentServer) {
    KestroTest::SilentTcpServer silent;
    auto request = WebRequest::Get(silent.Url("/never"));
    request->setTimeout(1);
    // A steady clock is used because changes to the system time would distort the measurement. The
    // lower bound of 0.9 leaves a little slack for timer precision around the one-second timeout,
    // and the upper bound of 5 leaves room for a busy machine.
    const auto start = std::chrono::steady_clock::now();
    Finish(request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.9);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    // The code stays 0 when no response line ever came.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, RefusedConnectionAndBadAddressesAreConnectionErrors) {
    // Borrows a port from a server that has started and is gone again by the end of the block, so
    // a connection to it should be refused.
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    // Besides the closed port, the list holds an unsupported scheme, a space in the host and a
    // string that is no URL. Even the malformed ones are accepted by Get and by the send, and fail
    // through result() and error() instead of throwing.
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(closedPort) + "/", std::string("ftp://127.0.0.1/"),
          std::string("http://bad host/"), std::string("no address")}) {
        auto request = Finish(WebRequest::Get(url));
        EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError) << url;
        EXPECT_FALSE(request->error().empty()) << url;
    }
}

TEST_F(WebRequestTest, RequestHeadersReachTheServer) {
    auto request = WebRequest::Get(server.Url("/text"));
    request->SetRequestHeader("X-Token", "first");
    request->SetRequestHeader("x-token", "abc");  // replaces, whatever the case
    request->SetRequestHeader("User-Agent", "KestroTest");
    EXPECT_EQ(request->GetRequestHeader("X-TOKEN"), "abc");
    Finish(request);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    // A count of 1 shows that the second spelling replaced the first header; the value alone would
    // not reveal a duplicate.
    EXPECT_EQ(seen[0].headers.count("X-Token"), 1u);
    EXPECT_EQ(seen[0].Header("X-Token"), "abc");
    EXPECT_EQ(seen[0].Header("User-Agent"), "KestroTest");
}

TEST_F(WebRequestTest, AnEmptyHeaderValueIsSentEmpty) {
    KestroTest::RawHttpCapture capture;
    auto request = WebRequest::Get(capture.Url("/"));
    request->SetRequestHeader("X-Empty", "");
    Finish(request);
    ASSERT_EQ(capture.requests().size(), 1u);
    // Looks at the raw request text. The leading line break makes the match start at the beginning
    // of a header line.
    EXPECT_NE(capture.requests()[0].find("\r\nX-Empty:"), std::string::npos) << capture.requests()[0];
}

TEST_F(WebRequestTest, MisuseIsAClearError) {
    auto request = WebRequest::Get(server.Url("/text"));
    // Covers an empty name, a space or colon in a name, line breaks and a zero byte in a value,
    // and two headers that describe the body's framing. The explicit length of 3 keeps the zero
    // byte inside "a\0b".
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"", "x"},
                                                          {"Bad Name", "x"},
                                                          {"X-A:", "x"},
                                                          {"X-Split", "a\r\nX-Injected: 1"},
                                                          {"X-Nul", std::string("a\0b", 3)},
                                                          {"Content-Length", "5"},
                                                          {"transfer-encoding", "chunked"}}) {
        EXPECT_THROW(request->SetRequestHeader(name, value), std::invalid_argument) << name;
    }
    EXPECT_THROW(request->setTimeout(-1), std::invalid_argument);
    EXPECT_THROW(WebRequest(server.Url("/"), "GE T"), std::invalid_argument);

    // From here the arguments are valid, so only the sent state can cause the throw. That matters
    // because std::invalid_argument derives from std::logic_error and would satisfy these checks
    // too.
    request->SendWebRequest();
    EXPECT_THROW(request->SendWebRequest(), std::logic_error);
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), std::logic_error);
    EXPECT_THROW(request->setTimeout(5), std::logic_error);
    // The rejected calls must not have disturbed the transfer, which still has to finish.
    EXPECT_TRUE(PumpUntilDone(request));
}

TEST_F(WebRequestTest, FormPostIsUrlEncoded) {
    auto request =
        Finish(WebRequest::Post(server.Url("/echo"), {{"name", "a b&c=d"}, {"n", "3"}, {"ok", "True"}}));
    EXPECT_EQ(request->responseCode(), 200);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // Fields keep their given order. In "a b&c=d" the space becomes +, & becomes %26 and = becomes
    // %3D, so the separators inside the value cannot be taken for field boundaries. The whole body
    // is 28 bytes, which uploadedBytes must match.
    EXPECT_EQ(seen[0].body, "name=a+b%26c%3Dd&n=3&ok=True");
    EXPECT_EQ(request->uploadedBytes(), seen[0].body.size());

    // The type is spelled out because Post also accepts multipart sections. No fields still makes
    // a valid POST, with an empty body.
    auto empty = Finish(WebRequest::Post(server.Url("/echo"), FormFields{}));
    EXPECT_EQ(empty->responseCode(), 200);
    EXPECT_EQ(server.requests().back().body, "");
}

TEST_F(WebRequestTest, MultipartBodyIsSeenByTheServerAsSentParts) {
    // File data that looks like a boundary line must not end its part early.
    const std::string photo = "\xFF\xD8\r\n--not-the-boundary\r\n\x00 tail";
    auto request = Finish(WebRequest::Post(
        server.Url("/echo"), std::vector<MultipartSection>{
                                 MultipartSection::Field("user", "kim \"the\" player"),
                                 MultipartSection::File("photo", Bytes(photo), "me.jpg", "image/jpeg"),
                                 MultipartSection::File("blob", Bytes("raw"), "data.bin"),
                             }));
    EXPECT_EQ(request->responseCode(), 200);
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Header("Content-Type").starts_with("multipart/form-data; boundary="));
    // Exactly three parts: more would mean that file data had been split at its boundary-like
    // line.
    ASSERT_EQ(seen[0].files.size(), 3u) << seen[0].body;
    const auto& user = seen[0].files.find("user")->second;
    EXPECT_EQ(user.content, "kim \"the\" player");
    const auto& file = seen[0].files.find("photo")->second;
    EXPECT_EQ(file.content, photo);
    EXPECT_EQ(file.filename, "me.jpg");
    EXPECT_EQ(file.content_type, "image/jpeg");
    // This section was created without a content type, so the default shows up here.
    EXPECT_EQ(seen[0].files.find("blob")->second.content_type, "application/octet-stream");
}

TEST_F(WebRequestTest, NamelessMultipartSectionGoesOutWithABareDisposition) {
    KestroTest::RawHttpCapture capture;
    // Only the data is filled in. The expected text has the blank line straight after "form-data",
    // so no name, filename or Content-Type line may be written for the empty members.
    Finish(WebRequest::Post(capture.Url("/"), std::vector<MultipartSection>{{{}, Bytes("payload"), {}, {}}}));
    ASSERT_EQ(capture.requests().size(), 1u);
    const std::string raw = capture.requests()[0];
    EXPECT_NE(raw.find("\r\nContent-Disposition: form-data\r\n\r\npayload\r\n"), std::string::npos) << raw;
}

TEST_F(WebRequestTest, RawPostSendsTheBodyWithItsContentType) {
    // The length is given because the third byte is zero and would otherwise end the string.
    const std::string body("\x01\x02\x00\x03", 4);
    auto typed = Finish(WebRequest::PostRaw(server.Url("/echo"), Bytes(body), "application/x-protobuf"));
    EXPECT_EQ(typed->bytes(), Bytes(body));

    auto retyped = WebRequest::PostRaw(server.Url("/echo"), Bytes(body));
    retyped->setUploadContentType("application/json");
    Finish(retyped);

    // An explicit Content-Type header beats the type passed with the body. The count check below
    // makes sure that it replaces that type and is not sent beside it.
    auto headerWins = WebRequest::PostRaw(server.Url("/echo"), Bytes(body), "application/json");
    headerWins->SetRequestHeader("Content-Type", "text/csv");
    Finish(headerWins);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(seen[2].Header("Content-Type"), "text/csv");
    EXPECT_EQ(seen[2].headers.count("Content-Type"), 1u);
}

TEST_F(WebRequestTest, OtherVerbsCarryTheirMethod) {
    // The lower-case verb reaches the server as PUT, as the log check at the end shows.
    auto putRequest = MakeRef<WebRequest>(server.Url("/echo"), "put");
    putRequest->SetUploadData(Bytes("new"), "text/plain");
    Finish(putRequest);
    EXPECT_EQ(putRequest->text(), "new");

    auto deleteRequest = Finish(MakeRef<WebRequest>(server.Url("/echo"), "DELETE"));
    EXPECT_EQ(deleteRequest->responseCode(), 200);

    // The server answers HEAD through its GET route. The headers arrive as for GET, but the body
    // is left out.
    auto head = Finish(MakeRef<WebRequest>(server.Url("/text"), "HEAD"));
    EXPECT_EQ(head->responseCode(), 200);
    EXPECT_TRUE(head->bytes().empty());
    EXPECT_EQ(head->GetResponseHeader("X-Answer"), "42");

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[1].method, "DELETE");
    EXPECT_EQ(seen[2].method, "HEAD");
}

TEST_F(WebRequestTest, ProgressRisesWhileTheBodyArrives) {
    auto request = WebRequest::Get(server.Url("/trickle"));
    auto operation = request->SendWebRequest();
    std::vector<float> seen;
    // Each round stores the progress before testing for completion, so the list ends with the
    // value seen at completion.
    ASSERT_TRUE(KestroTest::PumpUntil([&] {
        seen.push_back(operation->progress());
        return operation->isDone();
    }));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Needs at least one sample strictly between 0 and 1, which is why the slow route is used: a
    // quick answer could jump from 0 straight to 1.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(request->downloadedBytes(), kTrickleSize);

    const std::vector<uint8_t> upload(512 * 1024, 7);
    auto post = Finish(WebRequest::PostRaw(server.Url("/echo"), upload));
    EXPECT_EQ(post->uploadedBytes(), upload.size());
    EXPECT_FLOAT_EQ(post->uploadProgress(), 1.0f);
    EXPECT_EQ(post->bytes(), upload);
}

TEST_F(WebRequestTest, ManyRequestsInFlightAllFinishWithTheirOwnAnswers) {
    std::vector<Ref<WebRequest>> requests;
    // All 40 are started before the first pump, so they overlap. Each answer contains its own
    // number, so a body delivered to the wrong request would be noticed.
    for (int i = 0; i < 40; ++i) {
        requests.push_back(WebRequest::Get(server.Url("/n/" + std::to_string(i))));
        requests.back()->SendWebRequest();
    }
    ASSERT_TRUE(KestroTest::PumpUntil([&] {
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); });
    }));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(requests[size_t(i)]->text(), "number " + std::to_string(i)) << requests[size_t(i)]->error();
}

TEST_F(WebRequestTest, AbortFinishesAtOnceAndNothingArrivesLater) {
    auto request = WebRequest::Get(server.Url("/slow"));
    auto operation = request->SendWebRequest();
    // Waits without pumping until the handler holds the request, so the abort hits a transfer that
    // is certainly under way.
    ASSERT_TRUE(gate.WaitForVisitor());
    request->Abort();
    // No pumping happens between Abort and these checks: the request and its operation must be
    // finished by the time Abort returns.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    gate.Open();
    // The predicate never holds, so this pumps for the full 100 ms and gives the released answer a
    // chance to arrive. It must change neither the error nor the body.
    KestroTest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_TRUE(request->bytes().empty());
}

TEST_F(WebRequestTest, ARequestDroppedInFlightIsCancelledOnTheWorker) {
    // A client of its own makes activeTransfers count this one request only.
    auto client = std::make_shared<WebClient>();
    {
        auto request = WebRequest::Get(server.Url("/slow"));
        request->SendWebRequest(client);
        ASSERT_TRUE(gate.WaitForVisitor());
        EXPECT_EQ(client->activeTransfers(), 1u);
    }  // request and operation gone here
    // The gate is still closed here, so the count falls because the transfer was cancelled and not
    // because it was answered.
    EXPECT_TRUE(KestroTest::PumpUntil([&] { return client->activeTransfers() == 0; }));
    gate.Open();
    // Runs whatever the cancelled transfer may have left in the queue, now that the request no
    // longer exists.
    MainThreadQueue::Main().Drain();
}

TEST_F(WebRequestTest, ARequestDroppedWithItsCompletionQueuedIsHarmless) {
    auto client = std::make_shared<WebClient>();
    bool completed = false;
    {
        auto request = WebRequest::Get(server.Url("/text"));
        request->SendWebRequest(client)->OnCompleted([&](AsyncOperation&) { completed = true; });
        // Wait for the worker to finish without draining, so the completion sits in the queue.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both conditions are needed. The transfer count can be zero before the worker has picked
        // the request up, and a hit alone does not mean that the answer has been received.
        while (server.hits("/text") == 0 || client->activeTransfers() != 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The queued completion now runs after its request is gone, and it must not call the callback.
    MainThreadQueue::Main().Drain();
    EXPECT_FALSE(completed);
}

TEST_F(WebRequestTest, ShutdownJoinsPromptlyAndFailsWhatIsInFlight) {
    KestroTest::SilentTcpServer silent;
    auto client = std::make_shared<WebClient>();
    auto waiting = WebRequest::Get(silent.Url("/"));
    waiting->SendWebRequest(client);
    // Makes sure that the transfer has reached the worker, so Shutdown meets one in flight.
    ASSERT_TRUE(KestroTest::PumpUntil([&] { return client->activeTransfers() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    client->Shutdown();
    // The server never answers, so a shutdown that waited for the transfer would exceed the two
    // seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The failure is delivered through the queue as well, so even after Shutdown the request needs
    // pumping to become done.
    ASSERT_TRUE(PumpUntilDone(waiting));
    EXPECT_EQ(waiting->error(), "Web client shut down");

    // A client that is shut down still accepts a send and reports the failure through the request.
    // Zero hits show that the server was not contacted.
    auto late = WebRequest::Get(server.Url("/text"));
    late->SendWebRequest(client);
    ASSERT_TRUE(PumpUntilDone(late));
    EXPECT_EQ(late->error(), "Web client shut down");
    EXPECT_EQ(server.hits("/text"), 0);
}

}  // namespace
