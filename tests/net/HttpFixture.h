#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/WebRequest.h"
#include "net/Http.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/tools/LogRecorder.h"

namespace NetTest {

// What one callback of the queue received.
struct Answer {
    std::string name;
    std::optional<std::string> error;
    std::optional<std::string> content;
};

// A fresh engine on a manual clock, no queue yet, the log recorded, and a loopback server answering
// "/status/<code>" with that code (a body "body" except for 204; a 301 without a place to go, so the
// redirect is the answer), "/echo" with the posted body and "/image.png" with a 3 x 2 PNG. Every route
// is added before the server starts: its thread reads the routes without a lock.
class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KestroEngine::Log::SetEcho(false);
        GameNet::Http::ResetInstance();
        harness = std::make_unique<KestroTest::EngineHarness>();
        log = std::make_unique<KestroTest::LogRecorder>();
        for (int status : {200, 204, 301, 404})
            server.Get("/status/" + std::to_string(status),
                       [status](const httplib::Request&, httplib::Response& res) {
                           res.status = status;
                           if (status != 204) res.set_content("body", "text/plain");
                       });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        const std::vector<uint8_t> png = KestroEngine::Texture2D::Create(3, 2)->EncodeToPNG();
        server.Get("/image.png", [png = std::string(png.begin(), png.end())](const httplib::Request&,
                                                                             httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        server.Start();
    }
    void TearDown() override {
        // The engine goes first: its teardown finishes pending requests into this fixture's receivers.
        harness.reset();
        GameNet::Http::ResetInstance();
        log.reset();
        KestroEngine::Log::SetEcho(true);
    }

    // Steps frames (in real time, as the transfers run on their own thread) until the condition holds.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs the transfers without a frame, so the queue has not polled them yet.
    bool TransfersFinish() {
        return KestroTest::PumpUntil([] {
            for (const auto& info : GameNet::Http::instance()->requests())
                if (!info.req->isDone()) return false;
            return true;
        });
    }
    // A callback that records what it gets under name.
    GameNet::Http::CallbackHttp Recorder(std::string name) {
        return [this, name](std::optional<std::string> error, std::optional<std::string> content) {
            answers.push_back({name, std::move(error), std::move(content)});
        };
    }
    std::vector<std::string> AnswerNames() const {
        std::vector<std::string> names;
        for (const Answer& a : answers) names.push_back(a.name);
        return names;
    }

    std::unique_ptr<KestroTest::EngineHarness> harness;
    std::unique_ptr<KestroTest::LogRecorder> log;
    KestroTest::LoopbackHttpServer server;
    std::vector<Answer> answers;
};

}  // namespace NetTest
