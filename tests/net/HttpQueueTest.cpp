/*
 * Tests the HTTP request queue from C++ against local servers: which answers count as success, the
 * exact error texts, what goes over the wire, and when results are delivered. Requests go in
 * through static calls, their transfers run outside the frame loop, and the queue hands out
 * results from its frame poll. Tests therefore either step frames until a condition holds, or let
 * the transfers finish first and then step once to see what a single poll does. Recorder callbacks
 * collect answers in the fixture, while signals are inspected directly. A destroyed queue delivers
 * what it still holds without a poll.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/net/HttpFixture.h"

using GameNet::Http;
using KestroEngine::LogType;
using KestroEngine::Ref;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace NetTest {

namespace {

class HttpQueueTest : public HttpFixture {};

// Success means exactly 200: even 204 and the unfollowed 301 arrive as errors without content.
TEST_F(HttpQueueTest, OnlyA200AnswersWithContent) {
    // The status doubles as the recorder's name, so the checks below can rebuild the expected text
    // whatever the order of the answers.
    for (int status : {200, 204, 301, 404})
        Http::Get(server.Url("/status/" + std::to_string(status)) + "?token=secret",
                  Recorder(std::to_string(status)), 5);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 4; }));
    for (const Answer& answer : answers) {
        if (answer.name == "200") {
            EXPECT_FALSE(answer.error);
            EXPECT_EQ(answer.content, "body");
            continue;
        }
        // The query may carry tokens: the error text drops it.
        EXPECT_EQ(answer.error, "Url(" + server.Url("/status/" + answer.name) +
                                    ") request failed, response code: " + answer.name);
        EXPECT_FALSE(answer.content) << answer.name;
    }
    EXPECT_TRUE(Http::instance()->requests().empty());
}

TEST_F(HttpQueueTest, TransportFailureCarriesCodeAndEngineText) {
    const std::string url = server.Url("/status/200");
    server.Stop();  // nothing listens any more: the connection is refused
    Http::Get(url, Recorder("refused"), 5);
    // Keeps the request alive beyond its time in the queue, as its code and error text are needed
    // after delivery.
    const Ref<KestroEngine::WebRequest> request = Http::instance()->requests().back().req;
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    // An empty engine text would leave nothing after the code and make the comparison below
    // pointless.
    ASSERT_FALSE(request->error().empty());
    EXPECT_EQ(answers[0].error, "Url(" + url + ") request failed, response code: " +
                                    std::to_string(request->responseCode()) + ", " + request->error());
    EXPECT_FALSE(answers[0].content);
}

TEST_F(HttpQueueTest, TheTimeOutReachesTheEngine) {
    KestroTest::SilentTcpServer silent;
    // The request gets 1 second while StepUntil waits up to 15, so the time-out has to come from
    // the engine.
    const auto signal = Http::GetWaitForSignal(silent.Url("/slow"), 1);
    // Without the time-out the silent server would hold the request past the wait.
    ASSERT_TRUE(StepUntil([&] { return signal->isDone(); }));
    // No response came, so the code is 0. The engine's own wording follows the comma and is left
    // open.
    EXPECT_THAT(signal->error().value_or(""),
                HasSubstr("Url(" + silent.Url("/slow") + ") request failed, response code: 0, "));
}

// Values are turned into text by type: booleans become True and False, and a space is sent as a
// plus sign. The field big lies outside the 32-bit range and must keep all its digits.
TEST_F(HttpQueueTest, FormFieldsAreSentAsTheirTextInOrder) {
    Http::Post(
        server.Url("/echo"),
        R"({"fields": {"name": "kestro one", "count": 3, "on": true, "off": false, "big": -12345678901}})",
        Recorder("form"), 5);
    // A description without fields is valid: it posts an empty body, still with the form content
    // type.
    Http::Post(server.Url("/echo"), "{}", Recorder("empty"), 5);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    for (const Answer& answer : answers) {
        EXPECT_FALSE(answer.error);
        EXPECT_EQ(answer.content,
                  answer.name == "form" ? "name=kestro+one&count=3&on=True&off=False&big=-12345678901" : "");
    }
    for (const auto& seen : server.requests())
        EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
}

// Each malformed description fails the call at once; nothing is queued or sent.
TEST_F(HttpQueueTest, MalformedDescriptionsSendNothing) {
    const std::string url = server.Url("/echo");
    const std::vector<uint8_t> body = {1, 2, 3};
    struct Case {
        const char* json;
        const char* error;  // the exact text where it matters
    };
    // The first case puts a valid field before the null one, so a description that is partly good
    // must be refused as a whole. The error shows the value as compact JSON: [1, 2] is reported as
    // [1,2].
    const Case posts[] = {
        {R"({"fields": {"ok": "x", "k": null}})", "Post AddField Invalid Argument: key = k, value = null"},
        {R"({"fields": {"k": [1, 2]}})", "Post AddField Invalid Argument: key = k, value = [1,2]"},
        {R"({"fields": {"k": {"a": 1}}})", "Post AddField Invalid Argument: key = k, value = {\"a\":1}"},
        {R"({"fields": [1]})", nullptr},
        {R"({"headers": "X-A"})", nullptr},
        {R"([{"fields": {}}])", nullptr},
        {"not json", nullptr},
        {"", nullptr},
    };
    for (const Case& c : posts) {
        // Caught by hand rather than with EXPECT_THROW, as the message has to be compared too.
        // Another exception type would escape and fail the test.
        try {
            Http::Post(url, c.json, Recorder("post"), 5);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const std::invalid_argument& e) {
            // Without an exact text, the exception type alone is enough.
            if (c.error) {
                EXPECT_STREQ(e.what(), c.error);
            }
        }
    }
    // The last description is valid JSON, but a header name may not contain a space.
    for (const char* json : {R"({"headers": [1]})", "[]", "{", R"({"headers": {"Bad Name": "x"}})"}) {
        EXPECT_THROW(Http::PostRawData(url, json, body, Recorder("raw"), 5), std::invalid_argument) << json;
        EXPECT_THROW(Http::PostMultipartFormData(url, json, body, Recorder("multi"), 5),
                     std::invalid_argument)
            << json;
        EXPECT_THROW(Http::PostRawDataWaitForSignal(url, json, body, 5), std::invalid_argument) << json;
    }
    EXPECT_THROW(Http::Get(url, Recorder("get"), -1), std::invalid_argument);  // a refused time-out
    EXPECT_TRUE(Http::instance()->requests().empty());

    // A good request after them is the only one the server ever sees.
    Http::Post(url, R"({"fields": {"k": "v"}})", Recorder("good"), 5);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    // The rejected calls passed recorders as well, so a lone "good" also shows that none of them
    // was called back.
    EXPECT_THAT(AnswerNames(), ElementsAre("good"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, "k=v");
}

TEST_F(HttpQueueTest, ContentTypeAndHeadersReachTheServer) {
    // The raw form sends its data as the body and leaves the fields entry out, which the body
    // check below confirms.
    const std::string description =
        R"({"fields": {"ignored": 1}, "contentType": "application/json", "headers": {"X-Token": "abc", "X-Count": 5}})";
    const std::string json = R"({"a":1})";
    Http::PostRawData(server.Url("/echo"), description, std::vector<uint8_t>(json.begin(), json.end()),
                      Recorder("raw"), 5);
    // An explicit content type replaces the form default, while the body stays form-encoded.
    Http::Post(server.Url("/echo"), R"({"contentType": "text/x-kestro", "fields": {"k": "v"}})",
               Recorder("form"), 5);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    // The two requests may reach the server in either order, so the X-Token header, sent with the
    // raw one alone, tells them apart.
    for (const auto& seen : server.requests()) {
        if (seen.Header("X-Token").empty()) {
            EXPECT_EQ(seen.Header("Content-Type"), "text/x-kestro");
            EXPECT_EQ(seen.body, "k=v");
            continue;
        }
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.Header("Content-Type"), "application/json");
        EXPECT_EQ(seen.Header("X-Token"), "abc");
        EXPECT_EQ(seen.body, json);
    }
}

TEST_F(HttpQueueTest, MultipartCarriesTheDataInOneUnnamedSection) {
    // Captures the request as raw text, because the checks depend on exact header lines and their
    // line ends.
    KestroTest::RawHttpCapture capture;
    // The zero byte and 0xff would expose handling of the data as a C string or as text.
    const std::vector<uint8_t> data = {'v', 'o', 'i', 'c', 'e', 0, 0xff};
    Http::PostMultipartFormData(capture.Url("/upload"), R"({"headers": {"X-Kind": "voice", "X-None": null}})",
                                data, Recorder("multi"), 5);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    EXPECT_FALSE(answers[0].error);
    ASSERT_EQ(capture.requests().size(), 1u);
    const std::string wire = capture.requests()[0];
    EXPECT_THAT(wire, HasSubstr("POST /upload "));
    EXPECT_THAT(wire, HasSubstr("Content-Type: multipart/form-data; boundary="));
    EXPECT_THAT(wire, HasSubstr("X-Kind: voice\r\n"));
    // A value that is not a string sets the header with no value.
    EXPECT_THAT(wire, HasSubstr("X-None:\r\n"));
    // The line must end right after form-data; a section with a name would continue with a
    // semicolon.
    EXPECT_THAT(wire, HasSubstr("Content-Disposition: form-data\r\n"));
    // Built from the iterator range, so the zero byte doesn't cut the expected text: all 7 bytes
    // have to appear.
    EXPECT_THAT(wire, HasSubstr(std::string(data.begin(), data.end())));
}

TEST_F(HttpQueueTest, RequestsFinishedByOneFrameAreDeliveredNewestFirst) {
    Http::Get(server.Url("/status/200"), Recorder("first"), 5);
    Http::Get(server.Url("/status/404"), Recorder("second"), 5);
    Http::Get(server.Url("/status/200"), Recorder("third"), 5);
    // All three transfers must be complete before the frame; otherwise several polls could deliver
    // them and the order would depend on timing.
    ASSERT_TRUE(TransfersFinish());
    EXPECT_TRUE(answers.empty());  // the queue delivers only from its frame poll
    harness->Step();
    EXPECT_THAT(AnswerNames(), ElementsAre("third", "second", "first"));
}

// The outer callback adds to the queue while the queue is being polled, so this covers a change of
// the list in the middle of a poll.
TEST_F(HttpQueueTest, CallbackQueueingARequestIsPolledFromTheNextFrame) {
    Http::Get(
        server.Url("/status/200"),
        [this](std::optional<std::string>, std::optional<std::string>) {
            answers.push_back({"outer", {}, {}});
            Http::Get(server.Url("/status/200"), Recorder("inner"), 5);
        },
        5);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    // StepUntil stops after the frame that delivered the outer answer. The one request left is the
    // inner one: the outer is already removed, and the inner was not polled in the same frame.
    EXPECT_EQ(Http::instance()->requests().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_THAT(AnswerNames(), ElementsAre("outer", "inner"));
}

TEST_F(HttpQueueTest, SignalsFinishOnThePollAfterTheTransfer) {
    const auto ok = Http::GetWaitForSignal(server.Url("/status/200"), 5);
    // The server has no such route and answers 404, which gives a failing signal beside the two
    // good ones.
    const auto missing = Http::PostWaitForSignal(server.Url("/nowhere"), "{}", 5);
    const std::string posted = "raw bytes";
    const auto raw = Http::PostRawDataWaitForSignal(server.Url("/echo"), "{}",
                                                    std::vector<uint8_t>(posted.begin(), posted.end()), 5);
    ASSERT_TRUE(TransfersFinish());
    // The transfers are done, but a signal changes state in the queue's poll, and no frame has run
    // since.
    EXPECT_FALSE(ok->isDone());
    EXPECT_FALSE(missing->isDone());
    harness->Step();
    ASSERT_TRUE(ok->isDone());
    EXPECT_FALSE(ok->error());
    EXPECT_EQ(ok->currentText(), "body");
    ASSERT_TRUE(missing->isDone());
    EXPECT_EQ(missing->error(), "Url(" + server.Url("/nowhere") + ") request failed, response code: 404");
    // A failed signal offers no content, neither as text nor as an object.
    EXPECT_FALSE(missing->currentText());
    EXPECT_FALSE(missing->Current());
    EXPECT_EQ(raw->currentText(), posted);
}

TEST_F(HttpQueueTest, TexturesArriveDecodedOrNotAtAll) {
    std::vector<std::pair<std::optional<std::string>, Ref<KestroEngine::Texture2D>>> got;
    // Holds a reference to got, so both downloads have to be delivered before this test returns.
    const Http::CallbackTextureHttp keep = [&](std::optional<std::string> error,
                                               Ref<KestroEngine::Texture2D> t) {
        got.emplace_back(std::move(error), std::move(t));
    };
    // The flag asks for a texture that can't be read back: true here gives isReadable() == false
    // below, and false for the signal gives true.
    Http::DownloadTexture(server.Url("/image.png"), true, keep, 10);
    Http::DownloadTexture(server.Url("/status/404"), false, keep, 10);
    const auto signal = Http::DownloadTextureWaitForSignal(server.Url("/image.png"), false, 10);
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2 && signal->isDone(); }));
    for (const auto& [error, texture] : got) {
        // The answers may come in either order; the error tells the 404 from the image.
        if (error) {
            EXPECT_FALSE(texture);
            EXPECT_THAT(*error, HasSubstr("response code: 404"));
            continue;
        }
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 3);
        EXPECT_FALSE(texture->isReadable());
    }
    // Current() returns a general object, so the texture has to be cast back; a wrong type would
    // show as null here.
    const auto texture = KestroEngine::RefCast<KestroEngine::Texture2D>(signal->Current());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_TRUE(texture->isReadable());
    EXPECT_FALSE(signal->currentText());
}

TEST_F(HttpQueueTest, OnlyAFailureWithoutReceiverIsLogged) {
    // An empty callback means nobody receives the answer. This success must leave no warning,
    // while the 404 after it must leave exactly one, with the query dropped from both places where
    // the address appears.
    Http::Get(server.Url("/status/200"), {}, 5);
    Http::Get(server.Url("/status/404") + "?sign=secret", {}, 5);
    ASSERT_TRUE(StepUntil([&] { return Http::instance()->requests().empty(); }));
    std::vector<std::string> warnings;
    // Other log types are skipped, as the engine may write lines of its own.
    for (const auto& entry : log->entries)
        if (entry.type == LogType::Warning) warnings.push_back(entry.text);
    const std::string url = server.Url("/status/404");
    EXPECT_THAT(warnings, ElementsAre("request " + url + " error: Url(" + url +
                                      ") request failed, response code: 404"));
}

// A failing callback is logged; the other answers of that frame still arrive.
TEST_F(HttpQueueTest, ACallbackErrorIsLoggedAndThatFramesPollGoesOn) {
    Http::Get(server.Url("/status/200"), Recorder("first"), 5);
    Http::Get(
        server.Url("/status/200"),
        [this](std::optional<std::string>, std::optional<std::string>) {
            // Recorded before the throw, so the order check below can see that this callback ran.
            answers.push_back({"thrower", {}, {}});
            throw std::runtime_error("receiver broke");
        },
        5);
    Http::Get(server.Url("/status/200"), Recorder("third"), 5);
    ASSERT_TRUE(TransfersFinish());
    harness->Step();
    // Delivery runs from newest to oldest, so "first" comes after the throwing callback and
    // arrives only if the poll survived it.
    EXPECT_THAT(AnswerNames(), ElementsAre("third", "thrower", "first"));
    EXPECT_TRUE(log->Contains("receiver broke"));
    // The request whose callback threw is removed as well and isn't delivered again.
    EXPECT_TRUE(Http::instance()->requests().empty());
}

TEST_F(HttpQueueTest, TheQueueLivesOnItsOwnSurvivingObject) {
    Http* http = Http::instance();
    ASSERT_TRUE(http);
    EXPECT_EQ(Http::instance(), http);
    EXPECT_EQ(http->sceneObject()->name(), "Http");
    EXPECT_EQ(http->sceneObject()->scene(), &harness->engine().survivorScene());
    // Destroying the object takes the queue with it. The next instance() call must build a new
    // one, and the old pointer serves for comparison alone from here on.
    KestroEngine::DestroyImmediate(http->sceneObject());
    Http* again = Http::instance();
    ASSERT_TRUE(again);
    EXPECT_NE(again, http);
    EXPECT_EQ(again->sceneObject()->name(), "Http");
}

// A queue that goes, at once or at the end of a frame, finishes what it holds: a receiver never waits
// for ever. Finished transfers keep their answer; running ones end as aborted.
TEST_F(HttpQueueTest, ADestroyedQueueFinishesItsPendingRequests) {
    KestroTest::SilentTcpServer silent;
    // Runs once with immediate and once with deferred destruction. The second round gets a fresh
    // queue, because the first one destroyed its own.
    for (bool immediate : {true, false}) {
        answers.clear();
        Http::Get(server.Url("/status/200"), Recorder("answered"), 5);
        // Has to come before the silent requests are queued: it waits for every transfer in the
        // queue, and those never get an answer. The finished answer stays undelivered, as no frame
        // has run.
        ASSERT_TRUE(TransfersFinish());
        Http::Get(silent.Url("/hang?token=secret"), Recorder("hanging"), 0);
        const auto signal = Http::GetWaitForSignal(silent.Url("/hang"), 0);
        std::optional<std::string> textureError;
        // The callback writes to a local of this round, so the queue must deliver before the round
        // ends.
        Http::DownloadTexture(
            silent.Url("/image.png"), false,
            [&](std::optional<std::string> error, Ref<KestroEngine::Texture2D> texture) {
                EXPECT_FALSE(texture);
                textureError = std::move(error);
            },
            0);
        Http::Get(silent.Url("/unheard"), {}, 0);
        // DestroyImmediate finishes the requests inside the call, so the results can be checked
        // straight away. Destroy waits for the end of the frame and needs the step below.
        if (immediate)
            KestroEngine::DestroyImmediate(Http::instance()->sceneObject());
        else
            KestroEngine::Destroy(Http::instance()->sceneObject());
        // A frame without a poll: the destroyed queue's own end delivers.
        if (!immediate) harness->Step();

        // The callback's address had a query and the signal's had none. The query is dropped from
        // the text, so both must report the same error.
        const std::string aborted =
            "Url(" + silent.Url("/hang") + ") request failed, response code: 0, Request aborted";
        // Two recorders were queued, and both must have been called exactly once.
        ASSERT_EQ(answers.size(), 2u) << immediate;
        for (const Answer& answer : answers) {
            if (answer.name == "answered") {
                EXPECT_FALSE(answer.error);
                EXPECT_EQ(answer.content, "body");
            } else {
                EXPECT_EQ(answer.name, "hanging");
                EXPECT_EQ(answer.error, aborted);
                EXPECT_FALSE(answer.content);
            }
        }
        ASSERT_TRUE(signal->isDone());
        EXPECT_EQ(signal->error(), aborted);
        // If the callback never ran, the fallback is an empty string and the check fails.
        EXPECT_THAT(textureError.value_or(""), HasSubstr("Request aborted"));
        // With no receiver to tell, the aborted request must show up as a warning in the log.
        EXPECT_TRUE(log->Has("request " + silent.Url("/unheard") + " error: Url(" + silent.Url("/unheard") +
                                 ") request failed, response code: 0, Request aborted",
                             LogType::Warning));
    }
}

}  // namespace

}  // namespace NetTest
