/*
 * Cuts the version file's text into lines and checks them from top to bottom, giving either the
 * filled record or the number of the first fault.
 */
#include "startup/RemoteVersionFile.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

// The parts are views into text, which must outlive them. Empty parts count: "a\n\nb" gives three,
// and an empty text gives one.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Decimal digits only: no sign, no spaces, nothing above 2^32 - 1.
std::optional<uint32_t> ParseUInt32(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

RemoteVersionFile::ParseResult RemoteVersionFile::Parse(std::string_view content) {
    const std::vector<std::string_view> lines = SplitKeepingEmpty(content, '\n');
    // A line feed after the last line makes a sixth, empty part and so gives 201.
    if (lines.size() != 5) return 201;
    RemoteVersionFile file;
    file.remoteHash128 = KestroEngine::PackHash::Parse(lines[0]);
    if (!file.remoteHash128.isValid()) return 202;
    file.downloadWhenNeed = lines[1] == "1";
    file.resPatchVersion = std::string(lines[2]);
    // "105.3" gives "105"; without a dot, find returns npos and the whole version is kept.
    file.resPatchTimestamp = file.resPatchVersion.substr(0, file.resPatchVersion.find('.'));
    const auto manifestCRC = ParseUInt32(lines[3]);
    if (!manifestCRC) return 203;
    file.manifestCRC = *manifestCRC;
    // Checked after the manifest CRC, so with both wrong the result is 203.
    const auto sizecfgCRC = ParseUInt32(lines[4]);
    if (!sizecfgCRC) return 204;
    file.sizecfgCRC = *sizecfgCRC;
    return file;
}

std::string RemoteVersionFile::UrlVersion(std::string_view platformFolder) const {
    return "?v=" + resPatchTimestamp + "_" + std::string(platformFolder);
}
