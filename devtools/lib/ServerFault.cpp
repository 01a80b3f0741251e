/*
 * Parses fault descriptions of the form PATTERN=VALUE and matches them against request paths.
 * Parse checks the kind first, then splits the text and validates the number for that kind.
 */
#include "devtools/lib/ServerFault.h"

#include <fnmatch.h>

#include <charconv>

namespace KestroDevtools {

bool ServerFault::Matches(std::string_view path) const {
    // Without flags, "*" also matches slashes, so "*.lua" covers "/a/b.lua".
    return fnmatch(pattern.c_str(), std::string(path).c_str(), 0) == 0;
}

std::optional<ServerFault> ServerFault::Parse(std::string_view kind, std::string_view spec,
                                              std::string* error) {
    auto fail = [&](std::string text) -> std::optional<ServerFault> {
        if (error) *error = "--" + std::string(kind) + " " + std::string(spec) + ": " + std::move(text);
        return std::nullopt;
    };
    ServerFault fault;
    if (kind == "delay")
        fault.kind = Kind::Delay;
    else if (kind == "drop")
        fault.kind = Kind::DropAfter;
    else if (kind == "truncate")
        fault.kind = Kind::Truncate;
    else if (kind == "status")
        fault.kind = Kind::Status;
    else
        return fail("unknown fault");

    // Splits at the last equals sign, so the pattern may contain others: "/a=b*=50" gives "/a=b*"
    // and 50.
    const size_t equals = spec.rfind('=');
    if (equals == std::string_view::npos || equals == 0) return fail("expected PATTERN=VALUE");
    fault.pattern = std::string(spec.substr(0, equals));
    const std::string_view number = spec.substr(equals + 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), fault.value);
    // Parsing stops at the first non-digit, so the end check is what rejects "50ms". Empty and
    // overflowing numbers fail through `ec`.
    if (ec != std::errc() || end != number.data() + number.size() || fault.value < 0)
        return fail("VALUE must be a whole number of 0 or more");
    if (fault.kind == Kind::Status && (fault.value < 400 || fault.value > 599))
        return fail("status must be 400 to 599");
    return fault;
}

}  // namespace KestroDevtools
