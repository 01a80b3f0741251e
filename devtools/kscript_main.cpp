// kscript: stages a content folder for kpack with its Lua scripts enciphered under the script key.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/lib/ScriptEncipher.h"

namespace {

// Returns the exit status to use: 0 for help on stdout, 2 for a usage error on stderr.
int Usage(std::FILE* out) {
    std::fputs(
        "usage: kscript (--key HEX | --settings SETTINGS_JSON) CONTENT_DIR OUTPUT_DIR\n"
        "  Copies CONTENT_DIR to OUTPUT_DIR; every .lua file of a pack under assets/script/ becomes\n"
        "  .lua.bytes, TEA-enciphered with the 32-hex-digit key (or the \"scriptKey\" of the settings).\n",
        out);
    return out == stdout ? 0 : 2;
}

}  // namespace

// Gets the key text from --key or from the settings file, parses it, and only then stages the
// folder, so a bad key ends the run before Stage is called. Exit status 2 stands for wrong
// arguments, 1 for an unusable key or a failed staging.
int main(int argc, char** argv) {
    std::string keyText, settingsPath;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout);
        // An option given last, without its value, fails this test and ends up in the
        // unknown-option branch below.
        if (arg == "--key" && i + 1 < argc) {
            keyText = argv[++i];
        } else if (arg == "--settings" && i + 1 < argc) {
            settingsPath = argv[++i];
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "kscript: unknown option %s\n", arg.c_str());
            return Usage(stderr);
        } else {
            positional.push_back(arg);
        }
    }
    // The two emptiness tests are equal when both key sources are given or neither is, so exactly
    // one must be present. An empty value counts as not given.
    if (positional.size() != 2 || keyText.empty() == settingsPath.empty()) return Usage(stderr);
    if (!settingsPath.empty()) {
        std::ifstream in(settingsPath);
        // With exceptions turned off, an unreadable file or broken JSON gives a discarded value,
        // which is_object() rejects below. That check must come first, as the key lookups rely on
        // having an object.
        const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
        if (!settings.is_object() || !settings.contains("scriptKey") || !settings["scriptKey"].is_string()) {
            std::fprintf(stderr, "kscript: %s has no \"scriptKey\"\n", settingsPath.c_str());
            return 1;
        }
        keyText = settings["scriptKey"].get<std::string>();
    }
    KestroDevtools::ScriptEncipher::ScriptKey key{};
    if (!KestroDevtools::ScriptEncipher::ParseKey(keyText, key)) {
        std::fprintf(stderr, "kscript: the script key must be 32 hex digits\n");
        return 1;
    }
    std::string error;
    int scripts = 0;
    if (!KestroDevtools::ScriptEncipher::Stage(positional[0], positional[1], key, error, &scripts)) {
        std::fprintf(stderr, "kscript: %s\n", error.c_str());
        return 1;
    }
    std::printf("kscript: %d script(s) enciphered into %s\n", scripts, positional[1].c_str());
    return 0;
}
