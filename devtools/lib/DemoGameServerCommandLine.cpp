#include "devtools/lib/DemoGameServerCommandLine.h"

#include "devtools/lib/ToolFlags.h"

namespace KestroDevtools {

const char* KgameUsage() {
    return "usage: kgame [--host ADDR] [--port N] [--port-file PATH] [--seconds S] [--max-clients N]\n"
           "             [--motd TEXT]\n"
           "Serves the demo game on ADDR (127.0.0.1) and port N (0: any, printed) for S seconds, or until\n"
           "SIGTERM when S is 0 or not given.\n";
}

bool ParseKgameCommandLine(const std::vector<std::string>& args, KgameCommandLine& out, std::string* error) {
    auto take = [&](const std::string& name, const std::string& value) -> std::string {
        if (name == "host") {
            out.options.host = value;
        } else if (name == "port") {
            return IntFlag(name, value, 0, 65535, out.options.port);
        } else if (name == "port-file") {
            out.portFile = value;
        } else if (name == "seconds") {
            return IntFlag(name, value, 0, 86400 * 365, out.seconds);
        } else if (name == "max-clients") {
            // Bounded so that a state message of every player always fits one frame.
            return IntFlag(name, value, 1, 256, out.options.maxClients);
        } else if (name == "motd") {
            out.options.motd = value;
        } else {
            return UnknownFlag(name);
        }
        return {};
    };
    return ReadFlags(args, {}, take, out.help, error);
}

}  // namespace KestroDevtools
