#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devtools/lib/SelfSignedCertificate.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace KestroDevtools {

// The demo's PC account service over TLS on loopback, with a certificate made when it starts. Every API
// path of the PC account SDK is a form POST signed with the app secret ("access_token"); an answer is the
// envelope {"code","message","timestamp","data"} with "code" "200" on success.
//
//   /config/info                 data {"real_auth","ball_switch"}
//   /v1/auth/login               username + password of a known account: a new session
//   /v1/auth/register            a new account: a new session
//   /v1/auth/auto-login          user_id + user_token of a live session: a new session
//   /v1/sms/send                 any mobile number starting with 1 (11 digits): the code is `smsCode`
//   /v1/sms/validate-code        mobile + that code: a session of that number's account
//   /v1/role/create, /v1/role/level-upgrade, /v1/pay/product, /v1/ball/info, /v1/ball/activity,
//   /v1/user/invite-code         need a live session (user_id + user_token)
//
// A session's data is {"user_id","user_token","username"}; tokens are random and replaced at each
// sign-in. A bad signature, an unknown account or a dead session is refused with "401" and a message.
struct AccountServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: the system picks one
    std::string appSecret;
    std::map<std::string, std::string> accounts;  // name -> password
    std::string smsCode = "246810";
    bool realAuth = false;
    bool floatBall = true;
};

class AccountServer {
public:
    // One answered request: its path, its form fields without "password", "user_token" and
    // "access_token", and the answer's code.
    struct Handled {
        std::string path;
        std::map<std::string, std::string> form;
        std::string code;
    };

    explicit AccountServer(AccountServerOptions options);
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    // Binds and serves from a thread of its own. False with `error` when the address is unusable.
    bool Start(std::string* error = nullptr);
    void Stop();

    int port() const { return m_port; }
    // "host:port", the PC account SDK's API host setting.
    std::string apiHost() const;
    const SelfSignedCertificate& certificate() const { return m_certificate; }

    // Points an app package at this server: writes the certificate to <dir>/<trustedCaFile> and sets
    // "trelvikSdkApiHost" and "trustedCaFile" in <dir>/settings.json, keeping every other setting.
    bool ConfigureAppPackage(const std::string& dir, std::string* error = nullptr) const;

    std::vector<Handled> handled() const;
    int totalRequests() const;

    static constexpr const char* kTrustedCaFile = "trelvik-ca.pem";

private:
    struct Session {
        std::string uid;
        std::string name;
    };
    using Form = std::map<std::string, std::string>;

    void Answer(const httplib::Request& request, httplib::Response& response);
    std::string Handle(const std::string& path, const Form& form, std::string& message, std::string& data);
    bool SignatureHolds(const Form& form) const;
    std::string NewSession(const std::string& uid, const std::string& name);
    const Session* LiveSession(const Form& form) const;
    std::string UidOf(const std::string& name);

    AccountServerOptions m_options;
    SelfSignedCertificate m_certificate;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_uids;         // account name -> uid
    std::map<std::string, Session> m_sessions;         // token -> session
    std::map<std::string, std::string> m_inviteCodes;  // uid -> code
    std::vector<Handled> m_handled;
    int m_nextUid = 10001;
};

}  // namespace KestroDevtools
