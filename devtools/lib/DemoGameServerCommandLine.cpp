#include "devtools/lib/DemoGameServerCommandLine.h"

#include "devtools/lib/ToolProcess.h"

namespace KestroDevtools {

const char* KgameUsage() {
    return "usage: kgame [--host ADDR] [--port N] [--port-file PATH] [--seconds S] [--max-clients N]\n"
           "             [--motd TEXT]\n"
           "Serves the demo game on ADDR (127.0.0.1) and port N (0: any, printed) for S seconds, or until\n"
           "SIGTERM when S is 0 or not given.\n";
}

bool ParseKgameCommandLine(const std::vector<std::string>& args, KgameCommandLine& out, std::string* error) {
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
        if (!flag.starts_with("--")) return fail("unexpected argument: " + flag);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        const std::string& value = args[++i];
        const std::string name = flag.substr(2);
        if (name == "host") {
            out.options.host = value;
        } else if (name == "port") {
            if (!ParseBoundedInt(value, 0, 65535, out.options.port)) return fail("--port must be 0 to 65535");
        } else if (name == "port-file") {
            out.portFile = value;
        } else if (name == "seconds") {
            if (!ParseBoundedInt(value, 0, 86400 * 365, out.seconds))
                return fail("--seconds must be 0 to 31536000");
        } else if (name == "max-clients") {
            // Bounded so that a state message of every player always fits one frame.
            if (!ParseBoundedInt(value, 1, 256, out.options.maxClients))
                return fail("--max-clients must be 1 to 256");
        } else if (name == "motd") {
            out.options.motd = value;
        } else {
            return fail("unknown flag: " + flag);
        }
    }
    return true;
}

}  // namespace KestroDevtools
