#pragma once

#include <string>
#include <string_view>

namespace KestroEngine {

// UTF-8 helpers for text widgets, which count characters as code points. Malformed bytes decode as U+FFFD,
// one byte at a time, so any input walks forward.
namespace Utf8 {

// The code point at byte i, moving i past it (i < text.size()).
char32_t Next(std::string_view text, size_t& i);
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);
size_t Length(std::string_view text);
// The first `count` code points.
std::string Prefix(std::string_view text, size_t count);

}  // namespace Utf8

}  // namespace KestroEngine
