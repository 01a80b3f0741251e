// kpack: builds a content folder into resource packs, the pack manifest and the size file.
#include <cstdio>
#include <string>
#include <string_view>

#include "devtools/lib/PackBuilder.h"

namespace {

int Usage(std::FILE* out) {
    std::fputs(
        "usage: kpack [--platform Android|iOS|Windows|OSX] [--store] CONTENT_DIR OUTPUT_DIR\n"
        "  Every folder named *.kestro3d under CONTENT_DIR becomes one pack, written to\n"
        "  OUTPUT_DIR/<platform>/<pack name>, with the manifest pack OUTPUT_DIR/<platform>/<platform>\n"
        "  and the size pack OUTPUT_DIR/<platform>/res_sizecfg. --store turns LZ4 compression off.\n",
        out);
    return out == stdout ? 0 : 2;
}

void Print(const KestroDevtools::BuiltPack& pack) {
    std::printf("%s %llu %s %u\n", pack.name.c_str(), static_cast<unsigned long long>(pack.size),
                pack.hash.ToString().c_str(), pack.crc);
}

}  // namespace

int main(int argc, char** argv) {
    KestroDevtools::PackBuildOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout);
        if (arg == "--store") {
            options.compress = false;
        } else if (arg == "--platform" && i + 1 < argc) {
            options.platform = argv[++i];
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "kpack: unknown option %s\n", argv[i]);
            return Usage(stderr);
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() != 2) return Usage(stderr);
    options.contentDir = positional[0];
    options.outputDir = positional[1];

    KestroDevtools::PackBuilder builder(options);
    KestroDevtools::PackBuildResult result;
    std::string error;
    const bool ok = builder.Build(result, error);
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
