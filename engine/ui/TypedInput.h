#pragma once

#include <string>
#include <string_view>

namespace KestroEngine {

// Characters typed on the keyboard, as the focused input field reads them: text plus the control
// characters backspace '\b', delete '\x7f', return '\n' or '\r', escape '\x1b' and tab '\t'. Headless, the
// client's input script injects (its type steps, and keys that type) and so do tests; the focused field
// takes everything typed since it last read.
class TypedInput {
public:
    static void Inject(std::string_view utf8);
    // Everything typed since the last call (UTF-8).
    static std::string Take();
    static void Reset();
};

}  // namespace KestroEngine
