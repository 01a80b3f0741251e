#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// Hash maps keyed by std::string that look up by std::string_view without making a string.
struct StringKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
};

template <class T>
using StringKeyMap = std::unordered_map<std::string, T, StringKeyHash, std::equal_to<>>;
