// GameNet.TcpClient from Lua, through the Lua host, against a loopback server.
#include <gmock/gmock.h>

#include <filesystem>

#include "bridge/Bridge.h"
#include "engine/core/Application.h"
#include "script/LuaFileLoader.h"
#include "script/LuaManager.h"
#include "startup/Main.h"
#include "tests/net/TcpClientFixture.h"

using namespace NetTest;
using ::testing::HasSubstr;

namespace {

// Drives GameNet.TcpClient from Lua chunks while the C++ side plays the server. SetUp builds a
// small application folder, the engine and a Lua host in that order, and TearDown undoes them.
// Scripts keep their results in Lua globals, which Eval reads back as text and LuaStepUntil polls
// between frames, so callbacks get to run while a test waits.
class TcpClientLuaTest : public TcpClientFixture {
protected:
    void SetUp() override {
        KestroTest::WriteFile(dir / "app/settings.json", R"({"identifier": "com.kestro.test"})");
        std::filesystem::create_directories(dir / "app/Resources/Lua");
        KestroEngine::Application::Configure({dir / "app", dir / "data"});
        TcpClientFixture::SetUp();
        KestroLua::StackGuard::SetChecking(true);
        // Main and LuaManager keep process-wide state, so both are reset before instance() is
        // asked for this test's host.
        Main::Reset();
        LuaManager::ResetInstance();
        KestroLua::ScriptReader::Install(std::make_shared<LuaFileLoader>(std::nullopt));
        Main::setIsReady(true);
        host = LuaManager::instance();
        ASSERT_TRUE(host && host->luaState());
        // Publishes the server's port as a global that the chunks pass to Connect.
        Run("port = " + std::to_string(server.port()));
    }
    void TearDown() override {
        // The host's object has to go while the engine still exists, and the base TearDown
        // destroys the engine. The null check covers a SetUp that stopped early, since TearDown
        // runs even then.
        if (host) KestroEngine::DestroyImmediate(host->sceneObject());
        TcpClientFixture::TearDown();
        Main::Reset();
        LuaManager::ResetInstance();
        KestroLua::ScriptReader::Install(nullptr);
        KestroEngine::Application::Reset();
    }

    void Run(const std::string& chunk) { host->DoString(chunk, "test"); }
    std::string Eval(const std::string& expression) {
        // tostring turns every result into text, so callers compare with "true" or "0" rather than
        // with typed values.
        return host->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        // A marker instead of an empty text, so that a chunk which wrongly succeeds shows up
        // plainly in the failed match.
        return "<no error>";
    }
    bool LuaStepUntil(const std::string& condition) {
        return StepUntil([&] { return Eval(condition) == "true"; });
    }

    KestroTest::TempDir dir;
    LuaManager* host = nullptr;
};

TEST_F(TcpClientLuaTest, AScriptConnectsExchangesByteStringsAndHearsTheDisconnect) {
    // The nil leaves out the failed callback. PostReceiveBytes binds the function to counter,
    // which arrives as self, so n counts 1, 2 and files each body under its number. counter is
    // local to the chunk and stays alive only through that binding.
    Run(R"(
        events = {}
        received = {}
        local counter = {n = 0}
        client = GameNet.TcpClient.Create('lua',
            function() events[#events + 1] = 'connect' end,
            nil,
            GameNet.TcpClient.PostReceiveBytes(function(self, bytes)
                self.n = self.n + 1
                received[self.n] = bytes
            end, counter),
            function() events[#events + 1] = 'disconnect' end)
        tag = client:Connect('127.0.0.1', port)
    )");
    EXPECT_NE(Eval("tag"), "0");
    EXPECT_EQ(Eval("client.socketHashCode == tag"), "true");
    auto peer = server.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(LuaStepUntil("events[1] == 'connect'"));
    EXPECT_EQ(Eval("tostring(client)"), "TcpClient.lua[127.0.0.1:" + std::to_string(server.port()) + "]");
    EXPECT_EQ(Eval("client:ToString() == tostring(client)"), "true");

    // The zero byte and 255 show that the string travels by length and unchanged: six bytes
    // arrive. The empty string still makes a frame, with an empty body.
    Run(R"(client:Send('ping\0\255') client:Send(''))");
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(Body{'p', 'i', 'n', 'g', 0, 255}));
    EXPECT_EQ(peer->ReadFrame(), std::optional<Body>(Body{}));

    peer->WriteFrame(Body{0, 'x', 200});
    peer->WriteFrame(Body{});
    ASSERT_TRUE(LuaStepUntil("#received == 2"));
    // After C++ unescaping, Lua sees '\0x\200', whose decimal escapes give the bytes 0, 'x' and
    // 200 that the server wrote.
    EXPECT_EQ(Eval("received[1] == '\\0x\\200'"), "true");
    EXPECT_EQ(Eval("received[2] == ''"), "true");

    peer->Close();
    ASSERT_TRUE(LuaStepUntil("events[2] == 'disconnect'"));
    harness->Step(3);
    // The extra frames would have brought a repeated disconnect.
    EXPECT_EQ(Eval("#events"), "2");
    EXPECT_EQ(Eval("tostring(client)"), "TcpClient.lua[not connected]");
}

TEST_F(TcpClientLuaTest, WrongArgumentsAreLuaErrorsAndAGoneClientIsNull) {
    // All four callbacks may be nil.
    Run("client = GameNet.TcpClient.Create('args', nil, nil, nil, nil)");
    EXPECT_THAT(ErrorOf("client:Send(5)"), HasSubstr("string expected"));
    EXPECT_THAT(ErrorOf("client:Connect('127.0.0.1')"), HasSubstr("argument"));
    EXPECT_THAT(ErrorOf("GameNet.TcpClient.Create('x', 5, nil, nil, nil)"), HasSubstr("System.Action"));
    // A name that resolves to nothing starts no connection.
    EXPECT_EQ(Eval("client:Connect('no-such-host.kestro.invalid', port)"), "0");
    EXPECT_TRUE(log.Contains(
        "parse ip address(oir=no-such-host.kestro.invalid, new=no-such-host.kestro.invalid) failed"));
    EXPECT_EQ(Eval("client.socketHashCode"), "0");
    Run("client:Close()");
    // Close ends only the connection; the client object lives on until it is destroyed.
    EXPECT_EQ(Eval("IsNull(client)"), "false");
    // The object is found under "TcpClient." plus the name given to Create. The Lua variable still
    // holds its reference afterwards, but IsNull now reports it as gone.
    KestroEngine::DestroyImmediate(harness->engine().FindObject("TcpClient.args"));
    EXPECT_EQ(Eval("IsNull(client)"), "true");
}

}  // namespace
