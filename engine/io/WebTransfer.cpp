/*
 * Turns the raw results of a transfer into usable text: a readable error from the status line, and
 * a lookup over the received headers.
 */
#include "engine/io/WebTransfer.h"

#include <strings.h>

namespace KestroEngine {

std::string WebTransfer::StatusText() const {
    // "HTTP/1.1 404 Not Found" -> "404 Not Found"; HTTP/2 status lines carry no reason phrase.
    if (const auto space = statusLine.find(' '); space != std::string::npos) {
        std::string text = statusLine.substr(space + 1);
        if (text.find(' ') != std::string::npos) return text;
    }
    // "HTTP/2 404" leaves just "404", with no second space, so the result is "HTTP error 404".
    return "HTTP error " + std::to_string(responseCode);
}

std::optional<std::string> WebTransfer::ResponseHeader(std::string_view name) const {
    std::optional<std::string> joined;
    for (const auto& [key, value] : responseHeaders) {
        // The view need not end in a null, so the equal size bounds the comparison.
        if (key.size() != name.size() || strncasecmp(key.data(), name.data(), name.size()) != 0) continue;
        if (joined)
            *joined += ", " + value;
        else
            joined = value;
    }
    return joined;
}

}  // namespace KestroEngine
