/*
 * Checks key names against the engine's key table and turns a key press into the text it types.
 * Typed asks Known first, so a name outside the table types nothing.
 */
#include "startup/InputKeys.h"

#include <cctype>

#include "engine/core/KeyCode.h"

namespace InputKeys {

bool Known(std::string_view name) {
    if (name.empty()) return false;
    for (const auto& key : KestroEngine::AllKeyCodes())
        if (key.keyName == name) return true;
    return false;
}

std::string Typed(std::string_view name, bool shift) {
    if (!Known(name)) return {};
    // Keys whose name is their character type it; the keypad's keys are named in brackets ("[5]").
    if (name.size() == 1) {
        // With shift "a" gives "A", while "1" stays "1", as toupper changes letters only. The cast
        // to unsigned char matters because toupper is undefined for negative values.
        const char c = name[0];
        return std::string(1, shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
    }
    if (name.size() == 3 && name[0] == '[' && name[2] == ']') return std::string(1, name[1]);
    if (name == "space") return " ";
    if (name == "return" || name == "enter") return "\n";
    if (name == "tab") return "\t";
    if (name == "backspace") return "\b";
    if (name == "delete") return "\x7f";
    if (name == "escape") return "\x1b";
    return {};
}

std::string Examples() {
    return "a-z, 0-9, f1-f12, back, escape, tab, return, space, backspace, left shift, up, ...";
}

}  // namespace InputKeys
