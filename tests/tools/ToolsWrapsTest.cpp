/*
 * Drives the encryption and debug tools from Lua and compares what comes back as text with fixed
 * results. The fixture supplies the running state, the pinned clock and the temporary folders.
 * Where host and script share data, one side produces it and the other reads it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/tools/ToolsWrapsFixture.h"
#include "tools/DebugTool.h"
#include "tools/EncryptTool.h"

namespace {

using namespace KestroEngine;
using ToolsTest::ToolsWrapsTest;

TEST_F(ToolsWrapsTest, EncryptToolWorksOnByteStrings) {
    // SetUp has reset the tool, so the constant is set here, before a cipher expression is
    // evaluated.
    EncryptTool::SetMixingConstant(12345);
    struct Case {
        std::string expression;
        std::string expected;
    };
    // The doubled backslashes leave the escape for Lua to read: '\\255' reaches it as one byte of
    // value 255, which is not valid UTF-8 and becomes the replacement character EF BF BD. In the
    // conversion case, bytes 228 184 173 are one UTF-8 character that code page 936 writes as 214
    // 208. An unknown code page returns the input unchanged, and an empty key or a missing file
    // gives an empty string.
    const Case cases[] = {
        {"EncryptTool.GenerateStringMD5('')", "d41d8cd98f00b204e9800998ecf8427e"},
        {"EncryptTool.GenerateBytesMD5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"EncryptTool.ToBase64('hello')", "aGVsbG8="},
        {"EncryptTool.FromBase64('aGVsbG8=')", "hello"},
        {"EncryptTool.ToUriString('a b/c', false) .. ' ' .. EncryptTool.ToUriString('a b/c', true)",
         "a%20b%2Fc a%20b/c"},
        {"EncryptTool.FromeUriString('%E4%B8%AD')", "\xE4\xB8\xAD"},
        {"EncryptTool.FromUtf8Bytes('\\255')", "\xEF\xBF\xBD"},
        {"#EncryptTool.FromUtf8Bytes(EncryptTool.ToUtf8Bytes('a\\0b'))", "3"},
        // Six bytes with a zero byte inside: TEA only XORs a short tail, and undoes it.
        {"EncryptTool.TeaEncrypt('\\1\\0\\2\\3\\4\\5', 'k') == '\\159\\55\\123\\186\\154\\50'", "true"},
        {"EncryptTool.TeaDecrypt(EncryptTool.TeaEncrypt('twelve bytes', 'key'), 'key')", "twelve bytes"},
        {"EncryptTool.DecryptString(EncryptTool.EncryptString('secret', 'key'), 'key')", "secret"},
        {"EncryptTool.EncryptString('secret', '')", ""},
        {"EncryptTool.EncodingConvert('\\228\\184\\173', 65001, 936) == '\\214\\208'", "true"},
        {"EncryptTool.EncodingConvert('abc', 65001, 424242)", "abc"},
        {"EncryptTool.GenerateFileMD5('" + (dir / "missing") + "')", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;

    // The script's cipher is the host's: a pack enciphered by the host reads back in Lua and the reverse.
    std::vector<uint8_t> data = {'s', 'c', 'r', 'i', 'p', 't', ' ', 'f', 'i', 'l', 'e', 0, 9};
    const std::vector<uint8_t> key = {'k', 'e', 'y'};
    EncryptTool::TeaEncrypt(data, key);
    // The explicit length matters: the data holds a zero byte and its enciphered form may too, so
    // a zero-terminated push could cut it short.
    lua_pushlstring(state->L(), reinterpret_cast<const char*>(data.data()), data.size());
    lua_setglobal(state->L(), "enciphered");
    EXPECT_EQ(Eval("EncryptTool.TeaDecrypt(enciphered, 'key') == 'script file\\0\\9'"), "true");
}

TEST_F(ToolsWrapsTest, DebugToolHandsWrittenEntriesToTheScript) {
    // The callback logs a second warning while it handles 'outer', which is how the test provokes
    // re-entry.
    Run(R"(
        seen = {}
        function onWrite(text, stack, logType)
            seen[#seen + 1] = text .. ':' .. logType
            if text == 'outer' then logWarning('inner') end
        end
        DebugTool.logWritedCallback = onWrite
        DebugTool.Initializer(2)
    )");
    EXPECT_EQ(Eval("DebugTool.logWritedCallback ~= nil"), "true");
    EXPECT_EQ(Eval("DebugTool.logWritePath"), dir / "data/Logs/2024-03-05-07.txt");
    Log::Warning("outer");
    Log::Info("skipped");
    // An entry the callback logs itself does not come back to it.
    EXPECT_EQ(Eval("table.concat(seen, ',')"), "outer:2");
    // The file agrees with the callback: neither 'inner' nor the info entry was written to it.
    EXPECT_EQ(Eval("DebugTool.ReadCurrentLog(0)"), "outer\n\n");
    EXPECT_EQ(Eval("DebugTool.FormatObj(nil)"), "");
    // Nil is accepted and gives empty text, while a table raises an argument error that names the
    // function.
    EXPECT_NE(ErrorOf("DebugTool.FormatObj({})").find("bad argument #1 to 'FormatObj'"), std::string::npos);

    // A failing callback ends file logging.
    Run("DebugTool.logWritedCallback = function() error('broken') end");
    // The Lua error must not escape from this call, or the test would end here; it shows as file
    // logging being off.
    Log::Warning("fails");
    EXPECT_FALSE(DebugTool::fileLogging());
    Run("DebugTool.logWritedCallback = nil");
    EXPECT_EQ(Eval("DebugTool.logWritedCallback"), "nil");
    // The path can be read but not assigned, and the error names the field.
    EXPECT_NE(ErrorOf("DebugTool.logWritePath = 'x'").find("logWritePath"), std::string::npos);
}

}  // namespace
