#include "devtools/lib/AccountServerCommandLine.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "devtools/lib/ToolFlags.h"

namespace KestroDevtools {

const char* KacctUsage() {
    return "usage: kacct --settings FILE [--host ADDR] [--port N] [--port-file PATH] [--app-package DIR]\n"
           "             [--account NAME:PASSWORD]... [--sms-code CODE] [--real-auth] [--no-float-ball]\n"
           "Serves the PC account API over TLS on ADDR (127.0.0.1) and port N (0: any), with a certificate\n"
           "made at start. FILE is the PC package's settings.json (its app secret checks the signatures).\n"
           "--app-package points that package at this server: the certificate as a trusted authority and\n"
           "the API host in its settings. Without --account the account demo01 (password demo123456) "
           "exists.\n";
}

bool ParseKacctCommandLine(const std::vector<std::string>& args, KacctCommandLine& out, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    auto take = [&](const std::string& name, const std::string& value) -> std::string {
        if (name == "real-auth") {
            out.options.realAuth = true;
        } else if (name == "no-float-ball") {
            out.options.floatBall = false;
        } else if (name == "settings") {
            out.settingsFile = value;
        } else if (name == "host") {
            out.options.host = value;
        } else if (name == "port") {
            return IntFlag(name, value, 0, 65535, out.options.port);
        } else if (name == "port-file") {
            out.portFile = value;
        } else if (name == "app-package") {
            out.appPackage = value;
        } else if (name == "account") {
            const size_t colon = value.find(':');
            if (colon == 0 || colon == std::string::npos || colon + 1 == value.size())
                return "--account takes NAME:PASSWORD";
            out.options.accounts[value.substr(0, colon)] = value.substr(colon + 1);
        } else if (name == "sms-code") {
            out.options.smsCode = value;
        } else {
            return UnknownFlag(name);
        }
        return {};
    };
    if (!ReadFlags(args, {"real-auth", "no-float-ball"}, take, out.help, error)) return false;
    if (out.help) return true;
    if (out.settingsFile.empty()) return fail("--settings is required");
    std::ifstream in(out.settingsFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !settings.is_object() || !settings.contains("trelvikSdkAppSecret") ||
        !settings["trelvikSdkAppSecret"].is_string())
        return fail(out.settingsFile + " holds no trelvikSdkAppSecret");
    out.options.appSecret = settings["trelvikSdkAppSecret"].get<std::string>();
    if (out.options.accounts.empty()) out.options.accounts["demo01"] = "demo123456";
    return true;
}

}  // namespace KestroDevtools
