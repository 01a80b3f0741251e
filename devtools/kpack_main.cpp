// kpack: builds a content folder into resource packs, the pack manifest, the size and version files, and
// optionally the app package's built-in packs and the start-up manifest (layout: devtools/lib/PackBuilder.h).
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "devtools/lib/PackBuilder.h"
#include "tools/NumberText.h"

namespace {

// The stream decides the exit status as well: help asked for goes to stdout and yields 0, while a
// command-line mistake goes to stderr and yields 2, so callers can return this result straight
// from main.
int Usage(std::FILE* out) {
    std::fputs(
        "usage: kpack [options] CONTENT_DIR OUTPUT_DIR\n"
        "  Every folder named *.kestro3d under CONTENT_DIR becomes one pack, written to\n"
        "  OUTPUT_DIR/<platform>/<pack name>, with the manifest pack OUTPUT_DIR/<platform>/<platform>,\n"
        "  the size pack OUTPUT_DIR/<platform>/res_sizecfg and the version file "
        "OUTPUT_DIR/<platform>/res_version.\n"
        "  --platform Android|iOS|Windows|OSX   (Android)\n"
        "  --store                              no LZ4 compression\n"
        "  --patch-version V                    line 3 of res_version, \"<timestamp>[.<more>]\" (1)\n"
        "  --on-demand                          packs are downloaded when first loaded\n"
        "  --app-package DIR                    write built-in packs and the local hash file into DIR\n"
        "  --builtin PREFIX                     built in: packs whose names start with PREFIX (repeatable; "
        "all)\n"
        "  --key KEY                            scramble the app package's files under KEY\n"
        "  --startup-manifest FILE              merge these entries into the start-up manifest FILE:\n"
        "    --manifest-platform NAME           platform key (all; \"all\" is the fallback at version 0 "
        "only)\n"
        "    --main-version N --resource-version N --define TEXT\n"
        "    --maintenance VERSION=END          maintenance of a main version until END (Unix seconds)\n"
        "    --upgrade PLATFORM=MINVER,URL      forced upgrade below MINVER\n",
        out);
    return out == stdout ? 0 : 2;
}

// Prints one line per pack: name, size, hash, crc. The size is cast so that it matches %llu
// whatever integer type the field has.
void Print(const KestroDevtools::BuiltPack& pack) {
    std::printf("%s %llu %s %u\n", pack.name.c_str(), static_cast<unsigned long long>(pack.size),
                pack.hash.ToString().c_str(), pack.crc);
}

std::optional<int32_t> Int(std::string_view text) {
    return NumberText::ParseInt32(text);
}

// Splits at the first '=' and appends one entry, so a repeated option adds up. "3=1700000000"
// becomes the pair (3, 1700000000). Nothing is appended when either side fails to parse.
bool ParseMaintenance(std::string_view spec, KestroDevtools::PackBuildOptions& options) {
    const size_t eq = spec.find('=');
    if (eq == std::string_view::npos) return false;
    const auto version = Int(spec.substr(0, eq));
    const auto end = NumberText::ParseInt64(spec.substr(eq + 1));
    // The end time is parsed as 64 bits and range-checked here because it is stored as uint32_t:
    // 4294967295 is the largest accepted value, and the cast below cannot wrap.
    if (!version || !end || *end < 0 || *end > UINT32_MAX) return false;
    options.maintenance.emplace_back(*version, static_cast<uint32_t>(*end));
    return true;
}

// Splits PLATFORM=MINVER,URL and appends one entry. For "iOS=12,URL" the '=' is at 3 and the comma
// at 6, so the version is the two characters from 4 and the address starts at 7.
bool ParseUpgrade(std::string_view spec, KestroDevtools::PackBuildOptions& options) {
    const size_t eq = spec.find('=');
    // The comma is searched for from the '=' onwards, so the first one after it ends the version
    // and later commas stay part of the URL. Without an '=' the search starts at 0, but the next
    // line rejects the spec anyway.
    const size_t comma = spec.find(',', eq == std::string_view::npos ? 0 : eq);
    if (eq == std::string_view::npos || comma == std::string_view::npos) return false;
    const auto minVersion = Int(spec.substr(eq + 1, comma - eq - 1));
    if (!minVersion) return false;
    options.upgrades.push_back(
        {std::string(spec.substr(0, eq)), *minVersion, std::string(spec.substr(comma + 1))});
    return true;
}

}  // namespace

// Fills the build options from the command line, runs the builder once and lists what it built.
// Exit status 2 means the arguments were wrong, 1 that the build failed, 0 success or help. Built
// packs go to stdout and diagnostics to stderr, so the list can be piped on its own.
int main(int argc, char** argv) {
    KestroDevtools::PackBuildOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Taken before any branch moves i, so it tells whether argv[i + 1] may be read as this
        // option's value.
        const bool hasValue = i + 1 < argc;
        // Captures i by reference and prints argv[i] as it is at the time of the call: the option
        // itself if its value is missing, but the value once ++i has consumed it.
        auto bad = [&](const char* what) {
            std::fprintf(stderr, "kpack: %s: %s\n", what, argv[i]);
            return Usage(stderr);
        };
        if (arg == "--help" || arg == "-h") return Usage(stdout);
        if (arg == "--store") {
            options.compress = false;
        } else if (arg == "--on-demand") {
            options.downloadOnDemand = true;
        } else if (!arg.starts_with("--")) {
            // Anything not starting with "--" is a directory, and options may stand before,
            // between or after the two directories.
            positional.emplace_back(arg);
        } else if (!hasValue) {
            // Flags without a value must be matched above this test. An option added below it
            // always consumes the following argument.
            return bad("option needs a value");
        } else if (const std::string_view value = argv[++i]; arg == "--platform") {
            options.platform = value;
        } else if (arg == "--patch-version") {
            options.patchVersion = value;
        } else if (arg == "--app-package") {
            options.appPackageDir = value;
        } else if (arg == "--builtin") {
            options.builtinPrefixes.emplace_back(value);
        } else if (arg == "--key") {
            options.packKey = value;
        } else if (arg == "--startup-manifest") {
            options.startupManifestPath = value;
        } else if (arg == "--manifest-platform") {
            options.manifestPlatform = value;
        } else if (arg == "--main-version" || arg == "--resource-version") {
            const auto number = Int(value);
            // Parsed into an optional first, so a bad number leaves the options untouched and 0
            // remains usable as a real version.
            if (!number) return bad("not a 32-bit number");
            (arg == "--main-version" ? options.mainVersion : options.resourceVersion) = *number;
        } else if (arg == "--define") {
            options.define = std::string(value);
        } else if (arg == "--maintenance") {
            if (!ParseMaintenance(value, options)) return bad("expected VERSION=END");
        } else if (arg == "--upgrade") {
            if (!ParseUpgrade(value, options)) return bad("expected PLATFORM=MINVER,URL");
        } else {
            // The value was already consumed by ++i, so step back to make bad() name the option
            // instead of its value.
            --i;
            return bad("unknown option");
        }
    }
    if (positional.size() != 2) return Usage(stderr);
    options.contentDir = positional[0];
    options.outputDir = positional[1];

    KestroDevtools::PackBuilder builder(options);
    KestroDevtools::PackBuildResult result;
    std::string error;
    const bool ok = builder.Build(result, error);
    // Warnings are printed before the result is checked, so that they also appear when the build
    // fails.
    for (const auto& warning : result.warnings) std::fprintf(stderr, "kpack: warning: %s\n", warning.c_str());
    if (!ok) {
        std::fprintf(stderr, "kpack: %s\n", error.c_str());
        return 1;
    }
    for (const auto& pack : result.packs) Print(pack);
    Print(result.manifest);
    Print(result.sizeFile);
    return 0;
}
