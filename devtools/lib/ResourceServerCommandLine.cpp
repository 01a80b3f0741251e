/*
 * Turns the server's command line into options and a fault list. ReadFlags walks the arguments and
 * hands them to one callback, which stores the value or returns an error text; the check for a
 * root comes last.
 */
#include "devtools/lib/ResourceServerCommandLine.h"

#include "devtools/lib/ToolFlags.h"

namespace KestroDevtools {

const char* KresUsage() {
    return "usage: kres --root DIR [--host ADDR] [--port N] [--port-file PATH] [--threads N] [--log]\n"
           "            [--delay PATTERN=MS] [--drop PATTERN=BYTES] [--truncate PATTERN=BYTES]\n"
           "            [--status PATTERN=CODE]\n"
           "Serves DIR over HTTP on ADDR (127.0.0.1) and port N (0: any, printed). PATTERN is a glob over\n"
           "the request path, e.g. '*.kestro3d' or '/Android/*'.\n";
}

bool ParseKresCommandLine(const std::vector<std::string>& args, KresCommandLine& out, std::string* error) {
    // An empty return means the flag was accepted; other text is the error.
    auto take = [&](const std::string& name, const std::string& value) -> std::string {
        if (name == "log") {
            out.options.logRequests = true;
        } else if (name == "root") {
            out.options.root = value;
        } else if (name == "host") {
            out.options.host = value;
        } else if (name == "port") {
            // Zero is allowed and leaves the choice of port to the system.
            return IntFlag(name, value, 0, 65535, out.options.port);
        } else if (name == "threads") {
            return IntFlag(name, value, 1, 1024, out.options.threads);
        } else if (name == "port-file") {
            out.portFile = value;
        } else if (name == "delay" || name == "drop" || name == "truncate" || name == "status") {
            // The flag name doubles as the fault kind. Repeated flags append in command-line
            // order, which is the order the server applies them in.
            std::string faultError;
            auto fault = ServerFault::Parse(name, value, &faultError);
            if (!fault) return faultError;
            out.faults.push_back(std::move(*fault));
        } else {
            return UnknownFlag(name);
        }
        return {};
    };
    if (!ReadFlags(args, {"log"}, take, out.help, error)) return false;
    // Tested before the root, so that asking for help works without --root.
    if (out.help) return true;
    if (out.options.root.empty()) {
        if (error) *error = "--root is required";
        return false;
    }
    return true;
}

}  // namespace KestroDevtools
