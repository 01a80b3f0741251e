/*
 * Serves signed form POSTs over TLS from a background thread and keeps accounts, sessions, uids
 * and invite codes in memory. Start binds the port and launches the thread; each request then
 * enters Answer, which decodes the form, checks its signature, lets Handle choose the result and
 * wraps that in a JSON envelope. One mutex covers the check, the handling and the request log, so
 * requests change the shared state one at a time. ConfigureAppPackage needs a started server,
 * because it writes the bound port into the package settings.
 */
#include "devtools/lib/AccountServer.h"

#include <httplib.h>
#include <openssl/rand.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/EncryptTool.h"

namespace KestroDevtools {

namespace {

// Each byte gives two lowercase digits, high half first: 0x3f becomes "3f", and 16 bytes make 32
// characters. Throws when the generator fails, so no token is ever built from an unfilled buffer.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("no random bytes");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : raw) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// Unix time in whole seconds, as decimal text.
std::string Now() {
    using namespace std::chrono;
    return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

bool IsMobile(const std::string& number) {
    if (number.size() != 11 || number[0] != '1') return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string Field(const std::map<std::string, std::string>& form, const char* name) {
    const auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

// Writes to a temporary file beside the target and renames it over the target, so a reader sees
// the old or the new content but not a half-written file. The inner scope closes the stream, and
// so flushes it, before the rename.
bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

AccountServer::AccountServer(AccountServerOptions options) : m_options(std::move(options)) {}

// Destroying a std::thread that is still joinable ends the process, so the server thread has to be
// joined here if the caller has not stopped it.
AccountServer::~AccountServer() {
    Stop();
}

// Order matters: the port is bound before the thread exists, so a bind error can be returned to
// the caller and m_port is final before any handler reads it.
bool AccountServer::Start(std::string* error) {
    m_server = std::make_unique<httplib::SSLServer>(m_certificate.certificate(), m_certificate.key());
    if (!m_server->is_valid()) {
        if (error) *error = "cannot set up TLS";
        return false;
    }
    // The pattern matches every path, so an unknown one also reaches Answer and gets an envelope
    // with its own code instead of the library's plain error page.
    m_server->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
    // One request per connection: an idle keep-alive connection would hold a server thread until it
    // times out, and Stop waits for those.
    m_server->set_keep_alive_max_count(1);
    m_server->set_keep_alive_timeout(5);
    // Both ways of binding are reduced to one number: the port in use, or a value that is not
    // positive on failure. bind_to_port only reports true or false, hence the mapping to the
    // requested port or -1.
    m_port = m_options.port == 0
                 ? m_server->bind_to_any_port(m_options.host)
                 : (m_server->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1);
    if (m_port <= 0) {
        if (error) *error = "cannot bind " + m_options.host + ":" + std::to_string(m_options.port);
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A Stop before the accept loop runs would be lost and leave the thread listening.
    while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void AccountServer::Stop() {
    // Not joinable means never started or already stopped, which makes a second Stop, such as the
    // destructor's, do nothing.
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

// Meaningful only after a successful Start: until then the port part is 0.
std::string AccountServer::apiHost() const {
    return m_options.host + ":" + std::to_string(m_port);
}

bool AccountServer::ConfigureAppPackage(const std::string& dir, std::string* error) const {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    const std::string settingsPath = dir + "/settings.json";
    std::ifstream in(settingsPath, std::ios::binary);
    if (!in) return fail("cannot read " + settingsPath);
    std::stringstream text;
    text << in.rdbuf();
    // The ordered JSON type keeps the existing keys in their order when the file is written back.
    // Parse errors do not throw; they give a value that fails the object check below.
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!settings.is_object()) return fail(settingsPath + " is not a JSON object");
    // The certificate goes first, so the settings name the file only once it has been written. If
    // this step fails, settings.json is left as it was.
    if (!WriteWhole(dir + "/" + kTrustedCaFile, m_certificate.Pem()))
        return fail("cannot write " + dir + "/" + kTrustedCaFile);
    settings["trelvikSdkApiHost"] = apiHost();
    settings["trustedCaFile"] = kTrustedCaFile;
    if (!WriteWhole(settingsPath, settings.dump(2) + "\n")) return fail("cannot write " + settingsPath);
    return true;
}

// Returns a copy made under the lock, so the caller can walk it while requests are still being
// logged.
std::vector<AccountServer::Handled> AccountServer::handled() const {
    std::lock_guard lock(m_mutex);
    return m_handled;
}

int AccountServer::totalRequests() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_handled.size());
}

// Refusals are reported through the envelope's "code"; the HTTP status is not set here.
void AccountServer::Answer(const httplib::Request& request, httplib::Response& response) {
    httplib::Params params;
    httplib::detail::parse_query_text(request.body, params);
    Form form;
    // The parsed parameters may repeat a name, but the map keeps one value for each and sorts by
    // name, which the signature check depends on.
    for (const auto& [name, value] : params) form[name] = value;

    std::string message = "ok";
    std::string data = "{}";
    std::string code;
    {
        // Held across Handle because it changes sessions, uids, invite codes and accounts. The
        // mutex is not recursive, so Handle must not call handled() or totalRequests().
        std::lock_guard lock(m_mutex);
        code = SignatureHolds(form) ? Handle(request.path, form, message, data) : "401";
        // Every "401" from Handle brings its own text, so a message still at "ok" means that the
        // signature check failed.
        if (code == "401" && message == "ok") message = "签名错误";
        Handled handled{request.path, form, code};
        // The fields are erased from the log entry's copy only, after Handle has used the full
        // form.
        for (const char* secret : {"password", "user_token", "access_token"}) handled.form.erase(secret);
        m_handled.push_back(std::move(handled));
    }
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["code"] = code;
    envelope["message"] = message;
    envelope["timestamp"] = Now();
    // Handle delivers data as JSON text. Parsing it nests it as an object or array instead of a
    // quoted string, so each branch must leave valid JSON there.
    envelope["data"] = nlohmann::ordered_json::parse(data);
    response.set_content(envelope.dump(), "application/json");
}

// Joins the non-empty fields as name=value with '&' in the map's name order, appends the app
// secret and compares the MD5 text. Fields b=2, a=1 and an empty c give "a=1&b=2" followed by the
// secret. The signature itself is left out, and a form without one fails.
bool AccountServer::SignatureHolds(const Form& form) const {
    const auto signature = form.find("access_token");
    if (signature == form.end()) return false;
    std::string signing;
    for (const auto& [name, value] : form) {
        if (name == "access_token" || value.empty()) continue;
        if (!signing.empty()) signing += '&';
        signing += name + "=" + value;
    }
    return EncryptTool::GenerateStringMD5(signing + m_options.appSecret) == signature->second;
}

// Hands out a uid the first time a name is seen and the same one afterwards. A number is used up
// only for a new name, so the first two names get "10001" and "10002". The caller must hold
// m_mutex.
std::string AccountServer::UidOf(const std::string& name) {
    auto [it, added] = m_uids.emplace(name, std::string());
    if (added) it->second = std::to_string(m_nextUid++);
    return it->second;
}

// Returns the session data as JSON text. The erase invalidates pointers from LiveSession to this
// account's sessions, so uid and name must not refer into m_sessions.
std::string AccountServer::NewSession(const std::string& uid, const std::string& name) {
    // A sign-in ends the account's older sessions.
    std::erase_if(m_sessions, [&](const auto& entry) { return entry.second.uid == uid; });
    const std::string token = RandomHex(16);
    m_sessions[token] = {uid, name};
    return nlohmann::ordered_json{{"user_id", uid}, {"user_token", token}, {"username", name}}.dump();
}

// The token must exist and belong to the given user_id. A missing token is looked up as "", which
// matches no session since tokens have 32 characters. The pointer leads into m_sessions and is
// valid until that entry is erased.
const AccountServer::Session* AccountServer::LiveSession(const Form& form) const {
    const auto it = m_sessions.find(Field(form, "user_token"));
    if (it == m_sessions.end() || it->second.uid != Field(form, "user_id")) return nullptr;
    return &it->second;
}

// Runs under the lock taken in Answer and returns the envelope's code; message and data keep the
// caller's defaults unless a branch sets them. Paths that work without a session must stand above
// the LiveSession check further down.
std::string AccountServer::Handle(const std::string& path, const Form& form, std::string& message,
                                  std::string& data) {
    const auto refuse = [&](const char* code, const char* text) {
        message = text;
        return std::string(code);
    };
    if (path == "/config/info") {
        data = nlohmann::ordered_json{{"real_auth", m_options.realAuth ? "1" : "0"},
                                      {"ball_switch", m_options.floatBall ? "1" : "0"}}
                   .dump();
        return "200";
    }
    if (path == "/v1/auth/login") {
        const std::string name = Field(form, "username");
        const auto account = m_options.accounts.find(name);
        if (account == m_options.accounts.end() || account->second != Field(form, "password"))
            return refuse("401", "账号或密码错误");
        data = NewSession(UidOf(name), name);
        return "200";
    }
    if (path == "/v1/auth/register") {
        const std::string name = Field(form, "username");
        if (name.empty() || Field(form, "password").empty()) return refuse("500", "请填写账号和密码");
        // emplace does not overwrite, so a taken name is refused and keeps its password. New
        // accounts go into this server's own options and last as long as the object.
        if (!m_options.accounts.emplace(name, Field(form, "password")).second)
            return refuse("500", "该账号已被注册");
        data = NewSession(UidOf(name), name);
        return "200";
    }
    if (path == "/v1/auth/auto-login") {
        const Session* session = LiveSession(form);
        if (!session) return refuse("401", "登录已过期，请重新登录");
        // NewSession erases the session that the pointer refers to, so its uid and name are copied
        // out first.
        const Session copy = *session;
        data = NewSession(copy.uid, copy.name);
        return "200";
    }
    if (path == "/v1/sms/send") {
        // Only the number's form is checked and nothing is sent; the code to enter later is the
        // fixed smsCode from the options.
        if (!IsMobile(Field(form, "mobile"))) return refuse("500", "无效手机号码");
        return "200";
    }
    if (path == "/v1/sms/validate-code") {
        const std::string mobile = Field(form, "mobile");
        if (!IsMobile(mobile) || Field(form, "code") != m_options.smsCode) return refuse("401", "验证码错误");
        // The prefix gives the number its own key in the uid table. The display name ends in the
        // last four of the 11 digits, as substr(7) drops the first seven.
        data = NewSession(UidOf("mobile:" + mobile), "手机用户" + mobile.substr(7));
        return "200";
    }

    // Everything below needs a live session. An unknown path therefore answers "401" without one
    // and "404" with one.
    const Session* session = LiveSession(form);
    if (!session) return refuse("401", "请先登录");
    if (path == "/v1/role/create" || path == "/v1/role/level-upgrade") return "200";
    if (path == "/v1/pay/product") {
        data = nlohmann::ordered_json{{"url", "https://" + apiHost() + "/pay/" + Field(form, "product_id")}}
                   .dump();
        return "200";
    }
    if (path == "/v1/ball/info") {
        const std::string page = "https://" + apiHost() + "/pages/";
        // The lookup with [] adds an empty entry for a uid that has set no invite code, so the
        // field is then sent as "".
        nlohmann::ordered_json centre = {
            {"user", {{"avatar_url", ""}, {"invite_code", m_inviteCodes[session->uid]}}},
            {"columns", nlohmann::ordered_json::array({{{"flag", "vip"}, {"url", page + "vip"}},
                                                       {{"flag", "kf"}, {"url", page + "service"}}})},
            {"links", nlohmann::ordered_json::array({{{"name", "修改密码"}, {"url", page + "password"}}})},
            {"lottery",
             {{"lottery_code", "KESTRO-" + session->uid},
              {"lottery_rule_url", page + "lottery"},
              {"search_btn_url", ""}}}};
        data = centre.dump();
        return "200";
    }
    if (path == "/v1/ball/activity") {
        // This answer is a list, so the default "{}" is replaced by an empty array.
        data = "[]";
        return "200";
    }
    if (path == "/v1/user/invite-code") {
        const std::string code = Field(form, "invite_code");
        if (code.empty()) return refuse("500", "无效邀请码");
        // A later code replaces the earlier one, and /v1/ball/info shows it from then on.
        m_inviteCodes[session->uid] = code;
        data = nlohmann::ordered_json{{"invite_code", code}}.dump();
        return "200";
    }
    return refuse("404", "not found");
}

}  // namespace KestroDevtools
