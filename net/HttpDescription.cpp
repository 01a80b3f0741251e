/*
 * Turns JSON text into the form fields, content type and headers of a POST. Read does not throw
 * for bad text but returns null; Fields and Apply refuse that null through RequireObject, which
 * puts the operation's name into the message. Both write values through TextForm, except that
 * headers take strings only.
 */
#include "net/HttpDescription.h"

#include <stdexcept>

#include "engine/io/WebRequest.h"

namespace GameNet {

namespace {

void RequireObject(const nlohmann::ordered_json& description, const char* operation) {
    if (!description.is_object())
        throw std::invalid_argument(std::string(operation) + ": jsonData is not a JSON object");
}

}  // namespace

nlohmann::ordered_json HttpDescription::Read(const std::string& jsonData) {
    // With exceptions turned off, unreadable text gives a discarded value. The next line maps it
    // to null, together with valid JSON that is not an object, such as [1].
    auto parsed = nlohmann::ordered_json::parse(jsonData, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
    return parsed;
}

KestroEngine::FormFields HttpDescription::Fields(const nlohmann::ordered_json& description) {
    RequireObject(description, "Post");
    KestroEngine::FormFields fields;
    const auto found = description.find("fields");
    if (found == description.end()) return fields;
    if (!found->is_object()) throw std::invalid_argument("Post: \"fields\" is not a JSON object");
    // {"id": 7, "ok": true} gives the fields id = "7" and ok = "True", in that order; a null, list
    // or object value throws.
    for (const auto& [key, value] : found->items()) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean())
            throw std::invalid_argument("Post AddField Invalid Argument: key = " + key +
                                        ", value = " + TextForm(value));
        fields.emplace_back(key, TextForm(value));
    }
    return fields;
}

void HttpDescription::Apply(const nlohmann::ordered_json& description, KestroEngine::WebRequest& request) {
    RequireObject(description, "Http");
    // Without the key the request keeps the content type it has.
    if (const auto type = description.find("contentType"); type != description.end())
        request.setUploadContentType(TextForm(*type));
    const auto headers = description.find("headers");
    if (headers == description.end()) return;
    if (!headers->is_object()) throw std::invalid_argument("Http: \"headers\" is not a JSON object");
    // A value that is not a string sets the header with no value.
    for (const auto& [name, value] : headers->items())
        request.SetRequestHeader(name,
                                 value.is_string() ? value.get_ref<const std::string&>() : std::string());
}

std::string HttpDescription::TextForm(const nlohmann::ordered_json& value) {
    // Strings come first because dump() would put them in quotes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // Must come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 does not fit an int64_t.
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    return value.dump();
}

}  // namespace GameNet
