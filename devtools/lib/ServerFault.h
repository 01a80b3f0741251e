#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KestroDevtools {

// A misbehaviour the resource server puts on the requests whose path matches `pattern` (a shell glob over
// the path without its query, "*" crossing "/": "*.kestro3d", "/Android/*").
struct ServerFault {
    enum class Kind {
        Delay,      // wait `value` milliseconds before answering
        DropAfter,  // send `value` bytes of the body, then close the connection
        Truncate,   // promise the whole Content-Length, send all but the last `value` bytes, then close
        Status,     // answer with the status `value` (404, 500, ...) instead of the file
    };

    Kind kind = Kind::Delay;
    std::string pattern = "*";
    int64_t value = 0;
    int times = -1;  // how many matching requests it hits; -1 every one

    bool Matches(std::string_view path) const;

    // From a command-line flag name ("delay", "drop", "truncate", "status") and "PATTERN=VALUE".
    static std::optional<ServerFault> Parse(std::string_view kind, std::string_view spec, std::string* error);
};

}  // namespace KestroDevtools
