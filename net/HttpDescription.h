#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/WebForm.h"

namespace KestroEngine {
class WebRequest;
}

namespace GameNet {

// The JSON text that describes a POST of the HTTP queue: "fields" (form fields, read by the form POST
// only), "contentType" (the upload's content type) and "headers". Key order is the order things are
// added, so the description keeps it. Every failure throws std::invalid_argument before anything is sent.
class HttpDescription {
public:
    // The description when the text is a JSON object; null otherwise (also for unreadable text).
    static nlohmann::ordered_json Read(const std::string& jsonData);

    // The form of "fields": strings as they stand, numbers and booleans as their text form. Throws for a
    // description that is not an object, "fields" that is not an object and a field that is null, a list
    // or an object.
    static KestroEngine::FormFields Fields(const nlohmann::ordered_json& description);

    // Applies "contentType" and "headers" to a request not yet sent. Throws for a description that is not
    // an object, "headers" that is not an object, and header names or values the engine refuses.
    static void Apply(const nlohmann::ordered_json& description, KestroEngine::WebRequest& request);

    // A value's text: a string itself, integers in decimal digits, booleans "True" / "False", null "null",
    // anything else its JSON text.
    static std::string TextForm(const nlohmann::ordered_json& value);
};

}  // namespace GameNet
