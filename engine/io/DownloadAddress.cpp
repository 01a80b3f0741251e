/*
 * Sorts a download address into a network URL, a local path or an error text, without touching the
 * file system or the network. The forms are tested in a fixed order, and each recognised one
 * returns at once. What reaches the end therefore has no recognised scheme and is taken as a plain
 * path.
 */
#include "engine/io/DownloadAddress.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace KestroEngine {

namespace {

// The size test comes first because a string_view need not end in NUL, and the comparison must not
// run past it.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

DownloadAddress Invalid(std::string error) {
    return {DownloadAddress::Kind::Invalid, {}, std::move(error)};
}

DownloadAddress Local(std::string_view path) {
    return {DownloadAddress::Kind::LocalFile, std::string(path), {}};
}

// Compares whole segments: "a/../b" climbs out, while "a..b/c" does not.
bool ClimbsOut(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

DownloadAddress DownloadAddress::Resolve(std::string_view address) {
    if (address.empty()) return Invalid("empty address");
    // A NUL would cut the path short once it is passed on as a C string.
    if (address.find('\0') != std::string_view::npos) return Invalid("address holds a NUL byte");

    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://")) {
        // Spaces, control characters and DEL are refused. The unsigned cast keeps bytes above 127
        // from comparing as negative and being refused as well.
        const bool clean = std::none_of(address.begin(), address.end(),
                                        [](char c) { return (unsigned char)c <= ' ' || c == 127; });
        if (!clean) return Invalid("Invalid URL: " + std::string(address));
        return {Kind::Network, std::string(address), {}};
    }

    if (StartsWithNoCase(address, "jar:file://")) {
        const std::string_view rest = address.substr(11);
        const size_t bang = rest.find("!/");
        if (bang == std::string_view::npos || bang == 0)
            return Invalid("malformed jar address: " + std::string(address));
        const std::string_view package = rest.substr(0, bang);
        const std::string_view entry = rest.substr(bang + 2);
        if (entry.empty() || ClimbsOut(entry))
            return Invalid("bad entry in jar address: " + std::string(address));
        std::string path(package);
        if (!path.ends_with('/')) path += '/';
        path += entry;
        return Local(path);
    }

    if (StartsWithNoCase(address, "file://")) {
        std::string_view rest = address.substr(7);
        if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
        if (rest.empty() || rest.front() != '/')
            return Invalid("unsupported file address: " + std::string(address));
        return Local(rest);
    }

    if (const size_t scheme = address.find("://"); scheme != std::string_view::npos) {
        const std::string_view name = address.substr(0, scheme);
        const bool looksLikeScheme = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum((unsigned char)c) || c == '+' || c == '-' || c == '.';
        });
        if (looksLikeScheme) return Invalid("unsupported address: " + std::string(address));
    }
    return Local(address);
}

}  // namespace KestroEngine
