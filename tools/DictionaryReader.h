#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Typed reads from a decoded JSON object (nlohmann::json or nlohmann::ordered_json). A null dict, a
// dict that is not an object, a missing key and a null value all read as "", 0 or nullptr.
class DictionaryReader {
public:
    // A string as it is; a number as its decimal text (integral doubles without a decimal point); true
    // and false; arrays and objects as compact JSON.
    template <class Json>
    static std::string GetString(const Json* dict, std::string_view key) {
        const Json* value = Find(dict, key);
        if (!value || value->is_null()) return {};
        if (value->is_string()) return value->template get<std::string>();
        if (value->is_number_float()) return FormatNumber(value->template get<double>());
        return value->dump();
    }

    // GetString read as a decimal 64-bit integer; 0 when it is not one (also for fractions).
    template <class Json>
    static int64_t GetValue(const Json* dict, std::string_view key) {
        return ParseInt64(GetString(dict, key));
    }

    // The nested object, or nullptr. Keeps the constness of dict.
    template <class Json>
    static Json* GetDict(Json* dict, std::string_view key) {
        Json* value = Find(dict, key);
        return value && value->is_object() ? value : nullptr;
    }

    template <class Json>
    static Json* GetList(Json* dict, std::string_view key) {
        Json* value = Find(dict, key);
        return value && value->is_array() ? value : nullptr;
    }

private:
    template <class Json>
    static Json* Find(Json* dict, std::string_view key) {
        if (!dict || !dict->is_object()) return nullptr;
        const auto it = dict->find(key);
        return it == dict->end() ? nullptr : &*it;
    }

    static std::string FormatNumber(double value);
    static int64_t ParseInt64(std::string_view text);
};
