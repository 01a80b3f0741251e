#pragma once

#include <string>
#include <string_view>

// Puts one argument into a format text where "{0}" marks its place ("{{" and "}}" stand for single
// braces). The format is data from templates or scripts: it is never handed to printf, and anything
// else in braces is kept as written.
std::string FormatWithArgument(std::string_view format, std::string_view argument);
