#pragma once

#include <string>
#include <string_view>

// The key names of the engine's key table ("escape", "left shift", "a", ...) and what pressing one types.
namespace InputKeys {

// The phone's back key reaches the engine as the escape key.
inline constexpr const char* kBack = "escape";

bool Known(std::string_view name);
// The character a press types into a focused field ("" for keys that type nothing); `shift` gives
// capitals.
std::string Typed(std::string_view name, bool shift);
// A few names, for error texts.
std::string Examples();

}  // namespace InputKeys
