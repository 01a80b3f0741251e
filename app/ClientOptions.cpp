/*
 * Turns the command line into a ClientOptions and supplies the usage text that main prints beside
 * a parse error. Parsing runs left to right, writes each accepted value straight into the caller's
 * struct and stops at the first argument it cannot accept, leaving a message in error. Options
 * that do not appear keep the values the struct came in with.
 */
#include "app/ClientOptions.h"

#include <charconv>
#include <string_view>

const char* ClientUsage() {
    return "usage: kestro_client [--app-package DIR] [--persistent DIR] [--cache DIR] [--platform NAME]\n"
           "                     [--frames N] [--seconds S] [--resource-host HOST[:PORT]]\n"
           "                     [--input-script FILE] [--expect-lua]\n";
}

bool ParseClientOptions(int argc, char** argv, ClientOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the option's value by advancing the loop's own index, so the
        // loop does not read it again as an option. The text is taken as it stands, even with
        // leading dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value for " + std::string(arg);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--app-package") {
            if (!value(options.appPackage)) return false;
        } else if (arg == "--persistent") {
            if (!value(options.persistentData)) return false;
        } else if (arg == "--cache") {
            if (!value(options.temporaryCache)) return false;
        } else if (arg == "--platform") {
            if (!value(options.platform)) return false;
        } else if (arg == "--resource-host") {
            if (!value(text)) return false;
            if (text.empty()) return error = "empty resource host", false;
            options.resourceHost = text;
        } else if (arg == "--input-script") {
            if (!value(options.inputScript)) return false;
        } else if (arg == "--expect-lua") {
            options.expectLua = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            // from_chars succeeds on a numeric prefix, so the end pointer must also reach the end
            // of the text: "12x" yields 12 but stops at the x and is refused.
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), options.maxFrames);
            if (ec != std::errc() || p != text.data() + text.size())
                return error = "bad frame count " + text, false;
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), options.maxSeconds);
            if (ec != std::errc() || p != text.data() + text.size())
                return error = "bad seconds " + text, false;
        } else {
            error = "unknown option " + std::string(arg);
            return false;
        }
    }
    return true;
}
