/*
 * Builds the error texts for both kinds of download, with addresses shortened by LoggedUrl.
 */
#include "engine/io/LegacyDownload.h"
#include "engine/io/WebRequest.h"
#include "net/Http.h"

namespace GameNet {

std::optional<std::string> Http::GetKestroWebRequestError(const KestroEngine::WebRequest& request) {
    const int64_t code = request.responseCode();
    const std::string& error = request.error();
    // Only 200 counts as success: a 204 without a transport error still gives a text ending in
    // "response code: 204".
    if (error.empty() && code == 200) return std::nullopt;
    std::string text =
        "Url(" + LoggedUrl(request.url()) + ") request failed, response code: " + std::to_string(code);
    if (!error.empty()) text += ", " + error;
    return text;
}

std::optional<std::string> Http::GetKestroWWWError(const KestroEngine::LegacyDownload& www) {
    if (www.error().empty()) return std::nullopt;
    return "Url(" + LoggedUrl(www.url()) + ") request(www) failed: " + www.error();
}

std::string Http::LoggedUrl(const std::string& url) {
    // "a/b?k=1#x" becomes "a/b"; with neither sign found, substr gets npos and returns the whole
    // address.
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace GameNet
