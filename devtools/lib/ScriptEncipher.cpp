/*
 * Copies a content tree to a fresh output folder and enciphers the Lua scripts of script packs on
 * the way. Stage checks both folders before it deletes anything, then walks the source and handles
 * each file whole in memory. ParseKey produces the key that Stage expects.
 */
#include "devtools/lib/ScriptEncipher.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <vector>

#include "tools/EncryptTool.h"

namespace fs = std::filesystem;

namespace KestroDevtools {

namespace {

// "assets/script/ui.kestro3d/main.lua" qualifies; "assets/script/main.lua" does not. The slash
// after the extension demands a folder of that name, and generic_string gives forward slashes on
// every platform.
bool UnderScriptPack(const fs::path& relative) {
    const std::string text = relative.generic_string();
    return text.starts_with("assets/script/") && text.find(".kestro3d/") != std::string::npos;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ScriptEncipher::ParseKey(const std::string& hex, ScriptKey& key) {
    // The length check keeps the indexes below in range: the last byte reads digits 30 and 31.
    if (hex.size() != 32) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = Hex(hex[2 * i]), low = Hex(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // "a3" gives 10 * 16 + 3 = 163. A bad digit later on leaves the earlier bytes of `key`
        // already overwritten.
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

bool ScriptEncipher::Stage(const std::string& contentDir, const std::string& outputDir, const ScriptKey& key,
                           std::string& error, int* scripts) {
    std::error_code ec;
    const fs::path source = fs::weakly_canonical(contentDir, ec);
    if (ec || !fs::is_directory(source)) return error = "not a folder: " + contentDir, false;
    const fs::path output = fs::weakly_canonical(outputDir, ec);
    if (ec) return error = "bad output folder: " + outputDir, false;
    // If the source path runs out first, the output is the source or lies below it. Emptying it
    // would then delete content, and the walk could meet its own output.
    const auto [s, o] = std::mismatch(source.begin(), source.end(), output.begin(), output.end());
    if (s == source.end()) return error = "output folder lies inside the content folder", false;

    fs::remove_all(output, ec);
    fs::create_directories(output, ec);
    if (ec) return error = "cannot make " + output.string() + ": " + ec.message(), false;
    int count = 0;
    // A folder is visited before its contents, so the target folder exists by the time its files
    // are written. Iteration errors land in `ec` and end the loop.
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), source);
        fs::path target = output / relative;
        if (it->is_directory()) {
            fs::create_directories(target, ec);
            if (ec) break;
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) return error = "cannot read " + it->path().string(), false;
        if (relative.extension() == ".lua" && UnderScriptPack(relative)) {
            // Works in place through a span, so the length stays the same.
            EncryptTool::TeaEncrypt(std::span<uint8_t>(bytes), key);
            // Appends to the whole name: "main.lua" becomes "main.lua.bytes".
            target += ".bytes";
            ++count;
        }
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return error = "cannot write " + target.string(), false;
    }
    // Reached after a failed walk as well as after the break above.
    if (ec) return error = "cannot copy " + contentDir + ": " + ec.message(), false;
    if (scripts) *scripts = count;
    return true;
}

}  // namespace KestroDevtools
