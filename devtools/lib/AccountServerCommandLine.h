#pragma once

#include <string>
#include <vector>

#include "devtools/lib/AccountServer.h"

namespace KestroDevtools {

// kacct --settings FILE [--host ADDR] [--port N] [--port-file PATH] [--app-package DIR]
//       [--account NAME:PASSWORD]... [--sms-code CODE] [--real-auth] [--no-float-ball]
struct KacctCommandLine {
    AccountServerOptions options;
    std::string settingsFile;  // the PC package's settings.json: the app secret requests are signed with
    std::string portFile;
    std::string appPackage;  // pointed at this server once it listens
    bool help = false;
};

// False with `error` for an unknown flag, a missing value, a bad number or unreadable settings.
bool ParseKacctCommandLine(const std::vector<std::string>& args, KacctCommandLine& out, std::string* error);
const char* KacctUsage();

}  // namespace KestroDevtools
