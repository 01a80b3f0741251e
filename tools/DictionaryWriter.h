#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Typed writes into a decoded JSON object. false, and nothing written, for a null dict or one that is
// not an object.
class DictionaryWriter {
public:
    template <class Json>
    static bool SetString(Json* dict, std::string_view key, std::string_view value) {
        if (!dict || !dict->is_object()) return false;
        (*dict)[std::string(key)] = std::string(value);
        return true;
    }

    template <class Json>
    static bool SetValue(Json* dict, std::string_view key, int64_t value) {
        if (!dict || !dict->is_object()) return false;
        (*dict)[std::string(key)] = value;
        return true;
    }
};
