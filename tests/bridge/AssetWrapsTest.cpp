/*
 * Runs Lua chunks in a real script state and checks that packs, manifests, textures, built-in
 * resources and web downloads answer scripts as intended. The base fixture registers the wraps,
 * each test leaves its results in Lua globals, and `Eval` reads them back as text for comparison.
 * Asynchronous work completes while the main-thread queue is pumped, so a test waits for `isDone`
 * before it looks at a result. The web fixture adds a loopback server that serves the same pack
 * and PNG bytes the in-memory tests use. Failures reach scripts in two ways, both covered here:
 * bad content gives nil or an error text, while misuse raises a Lua error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/io/PackCache.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using namespace KestroEngine;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string AsString(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Built afresh on each call. The CRC test computes its checksum from one build and downloads
// another, so two builds must give identical bytes.
std::vector<uint8_t> PackBytes() {
    ResourcePackWriter writer;
    EXPECT_TRUE(writer.Add("assets/text/greeting.txt", "TextAsset", Bytes("hello")));
    EXPECT_TRUE(writer.Add("assets/text/other.txt", "TextAsset", Bytes("other")));
    return writer.Build();
}

// Two pixels in one row: only (1, 0) is written, as opaque red. Pixel (0, 0) keeps what the
// constructor gave it, and the texture test expects its alpha to be 0.
std::vector<uint8_t> PngBytes() {
    Texture2D texture(2, 1);
    texture.SetPixel(1, 0, {255, 0, 0, 255});
    return texture.EncodeToPNG();
}

// A started state with the core engine classes and the asset, download and web classes in
// "KestroEngine", in the engine module's order.
class AssetWrapsTest : public ::testing::Test {
protected:
    // The order matters: guard and folders first, then the state, then all registrations, and
    // `Start` before the first chunk runs.
    void SetUp() override {
        KestroLua::StackGuard::SetChecking(true);
        // Turns a stack imbalance found by the bridge into a failure of the running test, without
        // ending it.
        KestroLua::StackGuard::SetFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        // Built-in resources are looked up below the first folder, which is why the resource test
        // writes its files under `app/Resources`.
        Application::Configure({dir / "app", dir / "data"});
        state = std::make_unique<KestroLua::LuaState>(
            KestroLua::LuaStateOptions{.reader = std::make_shared<KestroLua::ScriptReader>()});
        KestroLua::Registrar reg(*state);
        KestroLua::RegisterEngineCore(reg);
        // The wraps up to `EndModule` land in this module, which the tests reach through the alias
        // `E`.
        reg.BeginModule("KestroEngine");
        KestroLua::BuiltinResourcesWrap::Register(reg);
        KestroLua::LegacyDownloadWrap::Register(reg);
        KestroLua::ResourcePackWrap::Register(reg);
        KestroLua::PackManifestWrap::Register(reg);
        KestroLua::AsyncOperationWrap::Register(reg);
        KestroLua::ResourcePackLoadOperationWrap::Register(reg);
        KestroLua::AssetLoadOperationWrap::Register(reg);
        KestroLua::TextureWrap::Register(reg);
        KestroLua::Texture2DWrap::Register(reg);
        KestroLua::RegisterNetworkingModule(reg);
        reg.EndModule();
        state->Start();
        // Assigned without `local`, so the aliases are globals and later chunks can use them too.
        Run("E = KestroEngine; N = KestroEngine.Networking");
    }
    void TearDown() override {
        // Read while the state still exists; a value left behind by a test or a wrap shows up here
        // as a non-zero top.
        EXPECT_EQ(lua_gettop(state->L()), 0);
        // The state closes before the application settings and the failure handler go, so
        // finalizers still run in the set-up they were made in.
        state.reset();
        Application::Reset();
        KestroLua::StackGuard::SetFailureHandler(nullptr);
    }

    void Run(const std::string& chunk) { state->DoString(chunk, "test"); }
    // Takes one expression, not statements. `tostring` runs inside Lua, so nil, booleans and
    // numbers all come back as comparable text such as "nil", "true" or "200". An error in the
    // expression leaves as an exception and fails the test.
    std::string Eval(const std::string& expression) {
        return state->DoString("return tostring(" + expression + ")", "eval")[0].Get<std::string>();
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            state->DoString(chunk, "test");
        } catch (const KestroLua::LuaError& e) {
            return e.message();
        }
        // A visible text rather than an empty one: a chunk that wrongly succeeds then matches no
        // expected message and says why in the failure output.
        return "<no error>";
    }
    void SetBytes(const char* name, const std::vector<uint8_t>& bytes) {
        // Pushed with its length, because pack and PNG data may hold zero bytes and could not be
        // spelled inside a chunk.
        lua_pushlstring(state->L(), reinterpret_cast<const char*>(bytes.data()), bytes.size());
        lua_setglobal(state->L(), name);
    }
    // Runs the engine's main-thread queue until the Lua expression is true.
    bool WaitFor(const std::string& expression) {
        // Callers assert the result, since reading on after a false one would look at an
        // unfinished operation.
        return KestroTest::PumpUntil([&] { return Eval(expression) == "true"; });
    }

    KestroTest::TempDir dir;
    KestroTest::EngineHarness harness;
    std::unique_ptr<KestroLua::LuaState> state;
};

// Covers both result shapes of a load: an asset with no second value, or nil with a reason. Assets
// are asked for by short name, so "greeting" finds `assets/text/greeting.txt`.
TEST_F(AssetWrapsTest, PacksOpenReadAndUnloadFromScripts) {
    SetBytes("packBytes", PackBytes());
    Run(R"(
        pack = E.ResourcePack.LoadFromMemory(packBytes, "assets/text.kestro3d")
        names = table.concat(pack:GetAllAssetNames(), ",")
        asset, missingError = pack:LoadAsset("greeting", "TextAsset")
        none, whyNone = pack:LoadAsset("nothing")
        op = pack:LoadAssetAsync("other")
    )");
    EXPECT_EQ(Eval("names"), "assets/text/greeting.txt,assets/text/other.txt");
    EXPECT_EQ(Eval("asset.name"), "greeting");
    EXPECT_EQ(Eval("missingError"), "nil");
    EXPECT_EQ(Eval("none == nil and whyNone ~= nil"), "true");
    // The file name with its extension is accepted as well as the bare one.
    EXPECT_EQ(Eval("pack:GetAssetType('other.txt')"), "TextAsset");
    EXPECT_EQ(Eval("#E.ResourcePack.GetAllLoadedPacks()"), "1");
    // The load was started in the chunk above but finishes only while the queue runs, so
    // `op.asset` is not read earlier.
    ASSERT_TRUE(WaitFor("op.isDone"));
    // Scripts must see the asset operation's own class, not a general operation base, or
    // `op.asset` would be out of reach.
    EXPECT_EQ(Eval("getmetatable(op).class == E.AssetLoadOperation"), "true");
    // Name, progress and error joined by spaces: "other", a finished progress of 1, and an empty
    // error, which leaves the trailing space.
    EXPECT_EQ(Eval("op.asset.name .. ' ' .. op.progress .. ' ' .. op.error"), "other 1 ");

    // Bytes that are not a pack: nil and the reason, naming the pack.
    Run("bad, why = E.ResourcePack.LoadFromMemory('not a pack', 'broken.kestro3d')");
    EXPECT_EQ(Eval("bad"), "nil");
    EXPECT_NE(Eval("why").find("broken.kestro3d"), std::string::npos);

    // After unloading, the Lua value still exists but counts as null, and the pack is gone from
    // the loaded list.
    Run("pack:Unload(false)");
    EXPECT_EQ(Eval("IsNull(pack)"), "true");
    EXPECT_EQ(Eval("#E.ResourcePack.GetAllLoadedPacks()"), "0");
}

TEST_F(AssetWrapsTest, PackFilesLoadAsynchronouslyAndManifestsAnswerScripts) {
    KestroTest::WriteFile(dir / "text.kestro3d", AsString(PackBytes()));
    Run("open = E.ResourcePack.LoadFromFileAsync('" + (dir / "text.kestro3d") + "')");
    ASSERT_TRUE(WaitFor("open.isDone"));
    EXPECT_EQ(Eval("open.pack:Contains('greeting') and open.packName ~= ''"), "true");
    // The list of loaded packs is shared by the whole engine, so the test closes the pack it
    // opened.
    Run("open.pack:Unload(true)");

    // A pack hash has 32 hexadecimal digits; a repeated letter is enough, since the test only
    // reads it back.
    const std::string hash(32, 'a');
    // The JSON sits in a Lua long string, so its quotes need no escapes, but it must not contain
    // two closing square brackets in a row, which would end that string early. The C++ raw string
    // is closed and reopened around each hash.
    Run(R"(manifest = E.PackManifest.FromJson([[{"version": 1, "packs": [
            {"name": "a.kestro3d", "hash": ")" +
        hash + R"(", "crc": 7, "dependencies": ["b.kestro3d"], "variant": ""},
            {"name": "b.kestro3d", "hash": ")" +
        hash + R"(", "crc": 8, "dependencies": [], "variant": "hd"}]}]]))");
    EXPECT_EQ(Eval("table.concat(manifest:GetAllPackNames(), ',')"), "a.kestro3d,b.kestro3d");
    EXPECT_EQ(Eval("table.concat(manifest:GetAllDependencies('a.kestro3d'), ',')"), "b.kestro3d");
    EXPECT_EQ(Eval("manifest:GetPackHash('a.kestro3d')"), hash);
    // An unknown pack is an ordinary answer of nil, not an error.
    EXPECT_EQ(Eval("manifest:GetPackHash('unknown.kestro3d')"), "nil");
    // Joins the CRC 8 and the variant "hd" of the second pack into "8hd", checking both in one
    // read.
    EXPECT_EQ(Eval("manifest:GetPackCrc('b.kestro3d') .. manifest:GetVariant('b.kestro3d')"), "8hd");
    EXPECT_EQ(Eval("E.PackManifest.IsSafePackName('../x')"), "false");
    Run("broken, why = E.PackManifest.FromJson('{')");
    EXPECT_EQ(Eval("broken == nil and type(why) == 'string'"), "true");
}

// Drives textures through set, encode and decode, then reads resources from files written by the
// test itself.
TEST_F(AssetWrapsTest, TexturesAndBuiltinResourcesReachScripts) {
    SetBytes("png", PngBytes());
    Run(R"(
        tex = E.Texture2D.New(3, 2)
        tex:SetPixel(2, 1, Color(1, 0, 0, 1))
        decoded = E.Texture2D.Decode(png)
        encoded = tex:EncodeToPNG()
        again = E.Texture2D.Decode(encoded)
    )");
    EXPECT_EQ(Eval("tex.width .. 'x' .. tex.height"), "3x2");
    // Pixels count from zero, so (2, 1) is the last one of the 3x2 texture; its colour must
    // survive the trip through PNG.
    EXPECT_EQ(Eval("again:GetPixel(2, 1) == Color(1, 0, 0, 1)"), "true");
    // Scripts see channels from 0 to 1, so the stored byte 255 reads as 1. The second number is
    // the alpha of the pixel `PngBytes` never wrote.
    EXPECT_EQ(Eval("decoded:GetPixel(1, 0).r .. ' ' .. decoded:GetPixel(0, 0).a"), "1 0");
    EXPECT_EQ(Eval("#decoded:GetPixels()"), "2");
    EXPECT_EQ(Eval("getmetatable(decoded).class == E.Texture2D and decoded.width == 2"), "true");
    // Applying with true gives up the readable pixels, so this comes after every other use of
    // `tex`; encoding then returns nil and a reason instead of raising.
    Run("tex:Apply(true); lost, why = tex:EncodeToPNG()");
    EXPECT_EQ(Eval("lost == nil and why ~= nil and not tex.isReadable"), "true");
    // Undecodable data is a failed result, not misuse, so it also gives nil and a text.
    Run("junk, junkWhy = E.Texture2D.Decode('xyz')");
    EXPECT_EQ(Eval("junk == nil and type(junkWhy) == 'string'"), "true");

    // Written with an extension but requested without one: `ui/hello` finds `hello.txt`, and
    // `ui/box` finds `box.json`.
    KestroTest::WriteFile(dir / "app/Resources/ui/hello.txt", "hi there");
    KestroTest::WriteFile(dir / "app/Resources/ui/box.json", R"({"name": "Box", "active": false})");
    EXPECT_EQ(Eval("E.BuiltinResources.LoadText('ui/hello')"), "hi there");
    EXPECT_EQ(Eval("E.BuiltinResources.LoadText('ui/none')"), "nil");
    EXPECT_EQ(Eval("E.BuiltinResources.Exists('../app/Resources/ui/hello')"), "false");
    // The capital letter shows that the name comes from the JSON, not from the file name `box`.
    EXPECT_EQ(Eval("E.BuiltinResources.LoadTemplate('ui/box').name"), "Box");
}

TEST_F(AssetWrapsTest, MisuseFromScriptsIsALuaError) {
    SetBytes("packBytes", PackBytes());
    // Live objects for the method cases below. The request is never sent, so its made-up host is
    // not contacted.
    Run("pack = E.ResourcePack.LoadFromMemory(packBytes, 'p.kestro3d'); req = N.WebRequest.Get('http://x/')");
    // `message` is a fragment searched for in the whole error, so text around it, such as a chunk
    // position, does not matter.
    struct Case {
        std::string chunk;
        std::string message;
    };
    // Argument numbers leave out self: `pack:LoadAsset()` reports argument #1, not #2. Each chunk
    // is otherwise valid up to the bad value; the case with CRC -1 passes a proper 32-digit hash
    // so that checking gets as far as argument #3. The last case works because `Get` gives its
    // request a buffer handler, which the texture getter refuses by name.
    const Case cases[] = {
        {"E.ResourcePack.LoadFromMemory(12, 'x')",
         "bad argument #1 to 'LoadFromMemory' (string expected, got number)"},
        {"pack:LoadAsset()", "bad argument #1 to 'LoadAsset' (string expected, got no value)"},
        {"pack:Unload()", "bad argument #1 to 'Unload' (boolean expected, got no value)"},
        {"E.LegacyDownload.LoadFromCacheOrDownload('http://x/a', 'zz', 1)",
         "bad argument #2 to 'LoadFromCacheOrDownload' (pack hash of 32 hexadecimal digits expected)"},
        {"E.LegacyDownload.LoadFromCacheOrDownload('http://x/a', '" + std::string(32, 'a') + "', -1)",
         "bad argument #3 to 'LoadFromCacheOrDownload' (number has no integer representation)"},
        {"E.Texture2D.New(0, 5)", "Texture2D: invalid size 0x5"},
        {"E.Texture2D.New(2, 2):SetPixel(0, 0, 'red')",
         "bad argument #3 to 'SetPixel' (Color expected, got string)"},
        {"N.WebRequest.Post('http://x/', {a = {}})",
         "bad argument #2 to 'Post' (form fields must map names to strings or numbers)"},
        {"N.WebRequest.New('http://x/', 'BAD METHOD')", "invalid HTTP method"},
        {"req.timeout = -1", "timeout"},
        {"req.downloadHandler = 5", "bad value for property 'downloadHandler'"},
        {"N.DownloadHandlerTexture.GetContent(req)",
         "the request's download handler is a DownloadHandlerBuffer"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.chunk);
        // Streams the chunk, since all cases share this line; a mismatch does not stop the
        // remaining cases.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.chunk << " gave " << error;
    }
}

// Web requests and downloads against a loopback server.
class AssetWrapsWebTest : public AssetWrapsTest {
protected:
    // The base set-up comes first because `Run` needs its state. Routes are added before `Start`,
    // so no request can arrive ahead of them. The handlers run on the server's threads and capture
    // nothing, so they never touch the Lua state.
    void SetUp() override {
        AssetWrapsTest::SetUp();
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("body text", "text/plain");
        });
        server.Get("/png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(AsString(PngBytes()), "image/png");
        });
        server.Get("/pack", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(AsString(PackBytes()), "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        // Echoes what the client sent, which lets the test check both the content type and the
        // encoded body.
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.Start();
        Run("base = '" + server.Url("") + "'");
    }

    // Destroyed after `TearDown`, so it outlives the Lua state that holds the requests.
    KestroTest::LoopbackHttpServer server;
};

// Sends five requests before waiting, so that they overlap, then checks each kind of handler and
// the changes refused after sending.
TEST_F(AssetWrapsWebTest, WebRequestsAnswerThroughTheirDownloadHandlers) {
    Run(R"(
        get = N.WebRequest.Get(base .. '/text'); get.timeout = 5
        getOp = get:SendWebRequest()
        post = N.WebRequest.Post(base .. '/form', {b = 'x y', a = 3}); post:SendWebRequest()
        tex = N.WebRequest.New(base .. '/png'); tex.downloadHandler = N.DownloadHandlerTexture.New(false)
        tex:SendWebRequest()
        engineTex = N.WebRequest.GetTexture(base .. '/png'); engineTex:SendWebRequest()
        lost = N.WebRequest.Get(base .. '/missing'); lost:SendWebRequest()
    )");
    ASSERT_TRUE(WaitFor("get.isDone and post.isDone and tex.isDone and engineTex.isDone and lost.isDone"));
    EXPECT_EQ(Eval("getOp.isDone and getOp.webRequest == get"), "true");
    // The `and` yields the response code only when the result is Success; otherwise the text would
    // be "false".
    EXPECT_EQ(Eval("get.result == N.WebRequest.Result.Success and get.responseCode"), "200");
    EXPECT_EQ(Eval("get.downloadHandler.text .. '|' .. N.DownloadHandlerBuffer.GetContent(get)"),
              "body text|body text");
    EXPECT_EQ(Eval("get:GetResponseHeaders()['Content-Type']"), "text/plain");
    // A Lua table has no fixed order, so this needs the fields sorted by name: `{b = 'x y', a =
    // 3}` becomes `a=3&b=x+y`, with the number as text and the space as a plus.
    EXPECT_EQ(Eval("post.text"), "application/x-www-form-urlencoded|a=3&b=x+y");
    // A handler set by the script stays the request's own; it decoded the body once, not readable.
    EXPECT_EQ(Eval("getmetatable(tex.downloadHandler).class == N.DownloadHandlerTexture"), "true");
    // Equality here means the same texture object, not a second decoding of the body.
    EXPECT_EQ(Eval("tex.downloadHandler.texture == N.DownloadHandlerTexture.GetContent(tex)"), "true");
    EXPECT_EQ(
        Eval("tex.downloadHandler.texture.width .. ' ' .. tostring(tex.downloadHandler.texture.isReadable)"),
        "2 false");
    // The engine's texture download is read through a texture handler too.
    EXPECT_EQ(Eval("N.DownloadHandlerTexture.GetContent(engineTex) == engineTex.texture"), "true");
    EXPECT_EQ(Eval("engineTex.downloadHandler.texture.width"), "2");
    // A 404 is an answer, not content.
    EXPECT_EQ(Eval("lost.responseCode .. ' ' .. lost.error .. '|' .. lost.downloadHandler.text"),
              "404 |gone");

    // The handler has already received the body, so replacing it now must be refused.
    EXPECT_NE(
        ErrorOf("get.downloadHandler = N.DownloadHandlerBuffer.New()").find("after the request was sent"),
        std::string::npos);
    // Here the handler belongs to the engine's own texture request, so a script may not clear it
    // either.
    EXPECT_NE(ErrorOf("engineTex.downloadHandler = nil").find("was not made by a script"), std::string::npos);
    EXPECT_NE(ErrorOf("get:SendWebRequest()").find("twice"), std::string::npos);
}

// Three downloads with different ends: a matching CRC, a wrong CRC, and a body that is no pack at
// all.
TEST_F(AssetWrapsWebTest, PackDownloadsOpenOnlyWhenTheirCrcMatches) {
    const uint32_t crc = PackCache::Crc32(PackBytes());
    // The query makes this URL differ from the next one, while both still reach the `/pack` route.
    Run("good = N.WebRequest.GetResourcePack(base .. '/pack?v=1', " + std::to_string(crc) + ")");
    // Flipping the lowest bit always gives a different number, whatever the real checksum is; 6
    // would become 7, for example.
    Run("bad = N.WebRequest.GetResourcePack(base .. '/pack', " + std::to_string(crc ^ 1u) + ")");
    // Made without a CRC, so the failure has to come from opening the PNG data as a pack, not from
    // a checksum.
    Run("png = N.WebRequest.New(base .. '/png'); png.downloadHandler = N.DownloadHandlerResourcePack.New()");
    Run("good:SendWebRequest(); bad:SendWebRequest(); png:SendWebRequest()");
    ASSERT_TRUE(WaitFor("good.isDone and bad.isDone and png.isDone"));
    EXPECT_EQ(Eval("N.DownloadHandlerResourcePack.GetContent(good):Contains('greeting')"), "true");
    EXPECT_EQ(Eval("good.downloadHandler.resourcePack == N.DownloadHandlerResourcePack.GetContent(good)"),
              "true");
    EXPECT_EQ(Eval("bad.downloadHandler.resourcePack"), "nil");
    EXPECT_NE(Eval("bad.downloadHandler.error").find("CRC mismatch"), std::string::npos);
    // The handler reports the failure itself, through no pack and a text that is not empty.
    EXPECT_EQ(Eval("png.downloadHandler.resourcePack == nil and png.downloadHandler.error ~= ''"), "true");
    Run("good.downloadHandler.resourcePack:Unload(true)");
}

// These downloads start when they are created; there is no separate send. The class can be called
// directly or through `New`, and both forms are used.
TEST_F(AssetWrapsWebTest, LegacyDownloadsGiveTextBytesAndPacks) {
    Run(R"(
        text = E.LegacyDownload.New(base .. '/text')
        pack = E.LegacyDownload(base .. '/pack')
        lost = E.LegacyDownload.New(base .. '/missing')
    )");
    ASSERT_TRUE(WaitFor("text.isDone and pack.isDone and lost.isDone"));
    EXPECT_EQ(Eval("getmetatable(text).class == E.LegacyDownload and text.text"), "body text");
    // "body text" is nine bytes long, the status is 200 and a finished download has progress 1,
    // hence "9 200 1".
    EXPECT_EQ(Eval("#text.bytes .. ' ' .. text.responseCode .. ' ' .. text.progress"), "9 200 1");
    // Reading `pack` twice must give the same object rather than open the data again.
    EXPECT_EQ(Eval("pack.pack:Contains('other') and pack.pack == pack.pack"), "true");
    // Unlike a web request, a legacy download treats a 404 as an error, and the pack error repeats
    // that same text.
    EXPECT_EQ(Eval("lost.error ~= '' and lost.pack == nil and lost.packError == lost.error"), "true");
    Run("pack.pack:Unload(true)");
}

}  // namespace
