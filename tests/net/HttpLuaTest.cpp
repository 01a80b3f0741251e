/*
 * Drives the request queue from Lua scripts and checks what they get back. The tests run Lua
 * chunks that send requests to the fixture's loopback server, and the scripts keep callback
 * results and signals in a global results table. C++ then reads that table by evaluating Lua
 * expressions as text. Answers arrive while the engine steps its frames, not inside the call that
 * sends, so a test has to step before it looks. The Lua state must outlive the engine harness,
 * because pending callbacks may still run into it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/Bridge.h"
#include "engine/assets/Texture2D.h"
#include "script/DelegateFactory.h"
#include "script/LuaBinder.h"
#include "tests/net/HttpFixture.h"

using GameNet::Http;
using ::testing::HasSubstr;

namespace NetTest {

namespace {

// The queue as scripts reach it: a Lua state brought up through the binder, as the Lua host does.
class HttpLuaTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        KestroLua::StackGuard::SetChecking(true);
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        // Starts from an empty stack, so the check in TearDown can demand a top of 0.
        lua_settop(state->L(), 0);
        LuaBinder::Bind(state->L());
        state->Start();
        Run("Http = GameNet.Http results = {}");
        // The base address ends in a slash, so scripts append paths without one, as in base ..
        // 'status/200'.
        Run("base = '" + server.Url("/") + "'");
    }
    void TearDown() override {
        // Pending requests finish into the state while it is still open.
        harness.reset();
        // Checked after the harness is gone, so values left on the stack by the last callbacks are
        // caught too.
        EXPECT_EQ(lua_gettop(state->L()), 0);
        // The base TearDown resets the harness again, which does nothing on an empty pointer.
        state.reset();
        HttpFixture::TearDown();
    }

    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // tostring turns any result into comparable text: nil becomes "nil", true becomes "true" and
    // the number 3 becomes "3".
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    // Returns a marker when nothing was raised, so tests can compare both outcomes as strings.
    // Exceptions other than LuaError pass through and fail the test.
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        return "<no error>";
    }

    std::unique_ptr<KestroLua::LuaState> state;
};

TEST_F(HttpLuaTest, ScriptsSendAndReceiveThroughEveryForm) {
    // Callbacks come as a plain function, as a delegate with or without an owner, and as nil. With
    // an owner, the function receives that table as self, hence the "owner:" prefix expected
    // below. The WaitForSignal forms return their signal at once, and it completes during later
    // frames. In the raw C++ string, \0 reaches Lua unchanged and becomes a real zero byte there.
    Run(R"(
        Http.Get(base .. 'status/200', function(err, content) results.get = {err, content} end, 5)
        local owner = {name = 'owner'}
        Http.Post(base .. 'echo', '{"fields": {"n": 3, "b": true}}',
                  GameNet.Http.CallbackHttp(function(self, err, content) results.post = self.name .. ':' .. content end,
                                            owner), 5)
        Http.PostRawData(base .. 'echo', '{"contentType": "text/plain"}', 'raw\0bytes',
                         function(err, content) results.raw = content end, 5)
        Http.PostMultipartFormData(base .. 'echo', '{}', 'part', function(err, content) results.multi = err or 'ok' end, 5)
        Http.DownloadTexture(base .. 'image.png', true,
                             GameNet.Http.CallbackTextureHttp(function(err, texture) results.texture = texture end), 10)
        results.missing = Http.GetWaitForSignal(base .. 'status/404', 5)
        results.signal = Http.PostWaitForSignal(base .. 'echo', '{"fields": {"k": "v"}}', 5)
        results.rawSignal = Http.PostRawDataWaitForSignal(base .. 'echo', '{}', 'abc', 5)
        results.multiSignal = Http.PostMultipartFormDataWaitForSignal(base .. 'echo', '{}', 'abc', 5)
        results.textureSignal = Http.DownloadTextureWaitForSignal(base .. 'image.png', false, 10)
        Http.Get(base .. 'status/200', nil, 5)
    )");
    // An empty queue means the last Get, which has no callback to wait for, is finished as well.
    ASSERT_TRUE(StepUntil([&] { return Http::instance()->requests().empty(); }));
    // Yields "body" when the error is nil; with an error the expression would give "false".
    EXPECT_EQ(Eval("results.get[1] == nil and results.get[2]"), "body");
    EXPECT_EQ(Eval("results.post"), "owner:n=3&b=True");
    // Compared inside Lua so that the zero byte counts: the string has 9 bytes and must not end
    // after "raw".
    EXPECT_EQ(Eval("results.raw == 'raw\\0bytes'"), "true");
    EXPECT_EQ(Eval("results.multi"), "ok");
    EXPECT_EQ(Eval("results.texture.width"), "3");
    EXPECT_EQ(Eval("results.missing.isDone"), "true");
    EXPECT_EQ(Eval("results.missing.error"),
              "Url(" + server.Url("/status/404") + ") request failed, response code: 404");
    EXPECT_EQ(Eval("results.missing.Current"), "nil");
    // The type check matters because tostring would make a value that is not a string look the
    // same.
    EXPECT_EQ(Eval("type(results.signal.Current) == 'string' and results.signal.Current"), "k=v");
    EXPECT_EQ(Eval("results.rawSignal.Current"), "abc");
    EXPECT_EQ(Eval("results.multiSignal.error"), "nil");
    EXPECT_EQ(Eval("results.textureSignal.Current.height"), "2");
}

TEST_F(HttpLuaTest, MisuseIsALuaErrorAndSendsNothing) {
    EXPECT_THAT(ErrorOf("Http.Post(base .. 'echo', '{\"fields\": {\"k\": null}}', function() end, 5)"),
                HasSubstr("Post AddField Invalid Argument: key = k, value = null"));
    EXPECT_THAT(ErrorOf("Http.Post(base .. 'echo', '[1]', nil, 5)"), HasSubstr("not a JSON object"));
    // The time-out is left out here; the next two calls pass a string as callback and a table as
    // raw data.
    EXPECT_NE(ErrorOf("Http.Get(base .. 'status/200', nil)"), "<no error>");
    EXPECT_NE(ErrorOf("Http.Get(base .. 'status/200', 'not a function', 5)"), "<no error>");
    EXPECT_NE(ErrorOf("Http.PostRawData(base .. 'echo', '{}', {1, 2}, nil, 5)"), "<no error>");
    // The queue is looked at without stepping a frame, so a request queued by a failed call would
    // still be in it.
    EXPECT_TRUE(Http::instance()->requests().empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpLuaTest, TheClassShowsOnlyItsRequestOperationsAndCallbackTypes) {
    for (const char* name : {"Get", "Post", "PostMultipartFormData", "PostRawData", "DownloadTexture",
                             "GetWaitForSignal", "PostWaitForSignal", "PostMultipartFormDataWaitForSignal",
                             "PostRawDataWaitForSignal", "DownloadTextureWaitForSignal"})
        EXPECT_EQ(Eval(std::string("type(Http.") + name + ")"), "function") << name;
    // Reading a hidden name must give nil without raising: if it raised, pcall would return false
    // and the text would be "false".
    for (const char* hidden : {"instance", "GetKestroWebRequestError", "GetKestroWWWError", "LoggedUrl"})
        EXPECT_EQ(Eval(std::string("pcall(function() return Http.") + hidden + " end) and Http." + hidden),
                  "nil")
            << hidden;
    EXPECT_EQ(Eval("GameNet.Http.CallbackHttp(function() end)"), "Delegate: GameNet.Http.CallbackHttp");
    EXPECT_EQ(Eval("GameNet.Http.CallbackTextureHttp(nil)"), "Delegate: GameNet.Http.CallbackTextureHttp");
    // The factory knows both types, at their place before the native SDK's callbacks.
    const auto types = DelegateFactory::RegisteredTypes();
    const auto at = std::find(types.begin(), types.end(), "GameNet.Http.CallbackHttp");
    ASSERT_NE(at, types.end());
    // Guards the reads of at[1] and at[2] below.
    ASSERT_LT(at + 2, types.end());
    EXPECT_EQ(at[1], "GameNet.Http.CallbackTextureHttp");
    EXPECT_EQ(at[2], "SDKBase.SDKCallback");
}

// A script error in one callback is logged with its traceback; the other answers of that frame still
// arrive.
TEST_F(HttpLuaTest, AScriptErrorInACallbackIsLoggedAndPollingGoesOn) {
    Run(R"(
        Http.Get(base .. 'status/200', function(err, content) results.first = content end, 5)
        Http.Get(base .. 'status/200', function() error('script broke') end, 5)
    )");
    // Both transfers finish before the single frame, so one poll handles both. The failing request
    // was queued last and is delivered first, so results.first shows that the poll went on after
    // the error.
    ASSERT_TRUE(TransfersFinish());
    harness->Step();
    EXPECT_EQ(Eval("results.first"), "body");
    EXPECT_TRUE(log->Contains("script broke"));
}

}  // namespace

}  // namespace NetTest
