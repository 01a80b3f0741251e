#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// An account API answer: "code", "message", "timestamp" and "data". A text that is not a JSON object
// reads as an empty envelope, every field empty.
struct TrelvikEnvelope {
    nlohmann::json root = nlohmann::json::object();
    std::string code;
    std::string message;

    static TrelvikEnvelope Read(const std::optional<std::string>& content);
    // A transport error: a text that is set and not empty.
    static bool IsTransportError(const std::optional<std::string>& err) { return err && !err->empty(); }

    bool succeeded() const;
    // The "data" object, or none.
    const nlohmann::json* data() const;
    std::string DataString(const char* key) const;
};
