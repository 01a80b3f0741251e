/*
 * Walks a command line and hands each flag to a callback, which stores the value or returns the
 * error text that stops the walk. UnknownFlag and IntFlag build replies in the form that callback
 * returns, so it can pass them straight on.
 */
#include "devtools/lib/ToolFlags.h"

#include <algorithm>

#include "devtools/lib/ToolProcess.h"

namespace KestroDevtools {

bool ReadFlags(const std::vector<std::string>& args, std::initializer_list<std::string_view> switches,
               const std::function<std::string(const std::string& name, const std::string& value)>& take,
               bool& help, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return true;
        }
        if (!flag.starts_with("--")) return fail("unexpected argument: " + flag);
        const std::string name = flag.substr(2);
        std::string value;
        // A name outside `switches` takes the next argument whatever it looks like: "--port
        // --help" passes "--help" as the value of "port". An unknown flag in last place therefore
        // reports a missing value before `take` sees it.
        if (std::ranges::find(switches, std::string_view(name)) == switches.end()) {
            if (i + 1 >= args.size()) return fail(flag + " needs a value");
            value = args[++i];
        }
        if (std::string wrong = take(name, value); !wrong.empty()) return fail(std::move(wrong));
    }
    return true;
}

std::string UnknownFlag(const std::string& name) {
    return "unknown flag: --" + name;
}

std::string IntFlag(const std::string& name, const std::string& value, int low, int high, int& out) {
    if (ParseBoundedInt(value, low, high, out)) return {};
    return "--" + name + " must be " + std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace KestroDevtools
