#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "net/TcpClient.h"
#include "tests/net/FramePeer.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

namespace NetTest {

// A fresh engine on a manual clock, a loopback frame server, the log recorded, and a client whose four
// callbacks record what they get.
class TcpClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KestroEngine::Log::SetEcho(false);
        harness = std::make_unique<KestroTest::EngineHarness>();
    }
    void TearDown() override {
        // A failure shows what the socket said.
        if (HasFailure())
            for (const std::string& line : log.Lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
        harness.reset();
        KestroEngine::Log::SetEcho(true);
    }

    // A client with every callback set (or only those named in `which`: "s", "f", "b", "d").
    GameNet::TcpClient* MakeClient(const std::string& which = "sfbd") {
        using GameNet::TcpClient;
        auto has = [&](char c) { return which.find(c) != std::string::npos; };
        TcpClient::PostAction succ, failed, disconnect;
        TcpClient::PostReceiveBytes bytes;
        if (has('s')) succ = [this] { events.push_back("connect"); };
        if (has('f'))
            failed = [this] {
                events.push_back("failed");
                queuedAtEnd = current->pendingEventCount();
            };
        if (has('b'))
            bytes = [this](const KestroLua::Bytes& b) {
                bodies.push_back(b.data);
                events.push_back("bytes");
                if (onBody) onBody(b.data);
            };
        if (has('d'))
            disconnect = [this] {
                events.push_back("disconnect");
                queuedAtEnd = current->pendingEventCount();
            };
        current = TcpClient::Create("test", succ, failed, bytes, disconnect);
        return current;
    }

    // Steps frames in real time until the condition holds; false after the limit.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    size_t CountOf(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    // Connects to the server and steps until the connect callback ran; the server's end of it.
    std::unique_ptr<FramePeer> ConnectAndAccept(GameNet::TcpClient& client) {
        const size_t before = CountOf("connect");
        EXPECT_NE(client.Connect("127.0.0.1", server.port()), 0);
        auto peer = server.Accept();
        EXPECT_TRUE(peer);
        EXPECT_TRUE(StepUntil([&] { return CountOf("connect") > before; }));
        return peer;
    }

    SharedLog log;
    FrameServer server;
    std::unique_ptr<KestroTest::EngineHarness> harness;
    std::vector<std::string> events;
    std::vector<Body> bodies;
    std::function<void(const Body&)> onBody;
    GameNet::TcpClient* current = nullptr;
    // Events still queued when the failure or disconnect callback ran.
    size_t queuedAtEnd = 99;
};

}  // namespace NetTest
