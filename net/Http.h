#pragma once

#include <optional>
#include <string>

namespace KestroEngine {
class LegacyDownload;
class WebRequest;
}  // namespace KestroEngine

namespace GameNet {

// The HTTP request queue. For now only the two texts that judge a finished web request or legacy
// download; start-up and the pack manager report failures with them.
class Http {
public:
    // None for an answer of exactly 200 without a transport error; otherwise
    // "Url(<url>) request failed, response code: <code>[, <error>]".
    static std::optional<std::string> GetKestroWebRequestError(const KestroEngine::WebRequest& request);
    // None while the download reports no error text; otherwise "Url(<url>) request(www) failed: <error>".
    static std::optional<std::string> GetKestroWWWError(const KestroEngine::LegacyDownload& www);

    // The address as it may be logged: query and fragment dropped, since they can carry tokens.
    static std::string LoggedUrl(const std::string& url);
};

}  // namespace GameNet
