/*
 * Scans the format left to right and copies one piece per turn; the argument is appended without
 * being scanned itself, so braces inside it stay as they are. "{{0}}" comes out as "{0}".
 */
#include "widgets/PlaceholderFormat.h"

std::string FormatWithArgument(std::string_view format, std::string_view argument) {
    constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    out.reserve(format.size() + argument.size());
    for (size_t i = 0; i < format.size();) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            out += rest[0];
            i += 2;
        } else if (rest.starts_with(kPlaceholder)) {
            out += argument;
            i += kPlaceholder.size();
        } else {
            out += rest[0];
            ++i;
        }
    }
    return out;
}
