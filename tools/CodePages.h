#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Windows code page numbers, as scripts pass them, mapped to the names glibc's iconv knows.
class CodePages {
public:
    static std::optional<std::string_view> IconvName(int codePage);
    static std::vector<int> Supported();
};
