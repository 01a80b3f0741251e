#include "devtools/lib/ResourceServerCommandLine.h"

#include "devtools/lib/ToolProcess.h"

namespace KestroDevtools {

const char* KresUsage() {
    return "usage: kres --root DIR [--host ADDR] [--port N] [--port-file PATH] [--threads N] [--log]\n"
           "            [--delay PATTERN=MS] [--drop PATTERN=BYTES] [--truncate PATTERN=BYTES]\n"
           "            [--status PATTERN=CODE]\n"
           "Serves DIR over HTTP on ADDR (127.0.0.1) and port N (0: any, printed). PATTERN is a glob over\n"
           "the request path, e.g. '*.kestro3d' or '/Android/*'.\n";
}

bool ParseKresCommandLine(const std::vector<std::string>& args, KresCommandLine& out, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            return true;
        }
        if (flag == "--log") {
            out.options.logRequests = true;
            continue;
        }
        if (!flag.starts_with("--")) return fail("unexpected argument: " + flag);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        const std::string& value = args[++i];
        const std::string name = flag.substr(2);
        if (name == "root") {
            out.options.root = value;
        } else if (name == "host") {
            out.options.host = value;
        } else if (name == "port") {
            if (!ParseBoundedInt(value, 0, 65535, out.options.port)) return fail("--port must be 0 to 65535");
        } else if (name == "threads") {
            if (!ParseBoundedInt(value, 1, 1024, out.options.threads))
                return fail("--threads must be 1 to 1024");
        } else if (name == "port-file") {
            out.portFile = value;
        } else if (name == "delay" || name == "drop" || name == "truncate" || name == "status") {
            std::string faultError;
            auto fault = ServerFault::Parse(name, value, &faultError);
            if (!fault) return fail(faultError);
            out.faults.push_back(std::move(*fault));
        } else {
            return fail("unknown flag: " + flag);
        }
    }
    if (out.options.root.empty()) return fail("--root is required");
    return true;
}

}  // namespace KestroDevtools
