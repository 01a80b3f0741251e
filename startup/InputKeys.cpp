#include "startup/InputKeys.h"

#include <array>
#include <cctype>

namespace InputKeys {

namespace {

struct Named {
    std::string_view name;
    std::string_view typed;
};

constexpr std::array kNamed{
    Named{"escape", "\x1b"},  Named{"tab", "\t"},       Named{"return", "\n"},   Named{"enter", "\n"},
    Named{"space", " "},      Named{"backspace", "\b"}, Named{"delete", "\x7f"}, Named{"left shift", ""},
    Named{"right shift", ""}, Named{"left ctrl", ""},   Named{"right ctrl", ""}, Named{"left alt", ""},
    Named{"right alt", ""},   Named{"up", ""},          Named{"down", ""},       Named{"left", ""},
    Named{"right", ""},       Named{"home", ""},        Named{"end", ""},        Named{"page up", ""},
    Named{"page down", ""},   Named{"insert", ""},
};

bool Printable(std::string_view name) {
    return name.size() == 1 && (std::islower(static_cast<unsigned char>(name[0])) ||
                                std::isdigit(static_cast<unsigned char>(name[0])));
}

bool FunctionKey(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f') return false;
    int n = 0;
    for (char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 && name[1] != '0';
}

}  // namespace

bool Known(std::string_view name) {
    if (Printable(name) || FunctionKey(name)) return true;
    for (const Named& key : kNamed)
        if (key.name == name) return true;
    return false;
}

std::string Typed(std::string_view name, bool shift) {
    if (Printable(name))
        return std::string(
            1, shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) : name[0]);
    for (const Named& key : kNamed)
        if (key.name == name) return std::string(key.typed);
    return {};
}

std::string Examples() {
    return "a-z, 0-9, f1-f12, back, escape, tab, return, space, backspace, left shift, up, ...";
}

}  // namespace InputKeys
