#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The command-line grammar every devtools server shares: "--help" or "-h", value-less switches, and
// "--name value" pairs.
namespace KestroDevtools {

// Calls `take(name, value)` for each flag in order, name without its dashes (value "" for a switch).
// `take` returns "" or what is wrong with the flag, which ends the walk as the error (false). "--help"
// or "-h" ends it with `help` set.
bool ReadFlags(const std::vector<std::string>& args, std::initializer_list<std::string_view> switches,
               const std::function<std::string(const std::string& name, const std::string& value)>& take,
               bool& help, std::string* error);

// What `take` answers for a name it does not know.
std::string UnknownFlag(const std::string& name);

// Sets `out` from a whole decimal number in [low, high]; otherwise "--name must be low to high".
std::string IntFlag(const std::string& name, const std::string& value, int low, int high, int& out);

}  // namespace KestroDevtools
