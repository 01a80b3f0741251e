#include "pcsdk/ConfigWindowsTrelvikSDK.h"

#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/io/Prefs.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/LoginTokenCipher.h"
#include "tools/EncryptTool.h"

using KestroEngine::Prefs;
using LoginConfig = ConfigWindowsTrelvikSDK::LoginConfig;

namespace {

std::string Text(const nlohmann::json& element, const char* key) {
    if (!element.is_object()) return {};
    const auto it = element.find(key);
    if (it == element.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool IsHex16(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

LoginConfig::LoginConfig(std::string account_, std::string password_, std::string uid_, std::string token_,
                         std::string nickname_)
    : account(std::move(account_)),
      password(std::move(password_)),
      uid(std::move(uid_)),
      token(std::move(token_)),
      nickname(std::move(nickname_)) {}

bool LoginConfig::IsSame(const std::string& otherAccount, const std::string& otherUid) const {
    return (!otherAccount.empty() && otherAccount == account) || (!otherUid.empty() && otherUid == uid);
}

std::string ConfigWindowsTrelvikSDK::ConfigSecret() {
    return KestroEngine::Application::Setting(ConfigSecretSetting);
}

std::string ConfigWindowsTrelvikSDK::EncryptString(const std::string& value) {
    const std::string secret = ConfigSecret();
    if (!IsHex16(secret)) return {};
    return EncryptTool::EncryptString(value, secret);
}

std::string ConfigWindowsTrelvikSDK::DecryptString(const std::string& value) {
    const std::string secret = ConfigSecret();
    if (!IsHex16(secret)) return {};
    return EncryptTool::DecryptString(value, secret);
}

std::vector<LoginConfig> ConfigWindowsTrelvikSDK::ReadOldList(const nlohmann::json& list) {
    std::vector<LoginConfig> logins;
    for (const auto& element : list)
        // The password is read over and dropped: it is never kept again.
        logins.emplace_back(Text(element, "account"), std::string(), Text(element, "uid"),
                            DecryptString(Text(element, "token")), Text(element, "nickname"));
    return logins;
}

std::vector<LoginConfig> ConfigWindowsTrelvikSDK::ReadList(const std::string& stored, bool& oldFormat) {
    const nlohmann::json root = nlohmann::json::parse(stored);
    oldFormat = root.is_array();
    if (oldFormat) return ReadOldList(root);
    if (!root.is_object() || !root.contains("logins") || !root["logins"].is_array())
        throw std::runtime_error("GetLoginList: the stored list is neither a list nor a login record set");
    std::vector<LoginConfig> logins;
    for (const auto& element : root["logins"]) {
        const std::string uid = Text(element, "uid");
        const std::string token = LoginTokenCipher::Decrypt(Text(element, "token"), uid).value_or("");
        logins.emplace_back(Text(element, "account"), std::string(), uid, token, Text(element, "nickname"));
    }
    return logins;
}

std::vector<LoginConfig> ConfigWindowsTrelvikSDK::GetLoginList() {
    if (!Prefs::HasKey(LoginKey)) return {};
    std::vector<LoginConfig> logins;
    bool oldFormat = false;
    const std::string stored = Prefs::GetString(LoginKey);
    try {
        logins = ReadList(stored, oldFormat);
    } catch (const nlohmann::json::exception&) {
        // The parser's text quotes the stored bytes; only their size is logged.
        DebugWindowsTrelvikSDK::LogError("GetLoginList: the stored list is not valid JSON (" +
                                         std::to_string(stored.size()) + " bytes)");
        return {};
    } catch (const std::exception& e) {
        DebugWindowsTrelvikSDK::LogException(e);
        return {};
    }
    // An older list held passwords: it is replaced at once by the current form, but only when its tokens
    // could be opened; without the secret that would lose them for good.
    if (oldFormat) {
        if (IsHex16(ConfigSecret()))
            WriteList(logins);
        else
            DebugWindowsTrelvikSDK::LogWarning(
                "GetLoginList: the config secret is missing or malformed; the older list is kept as it is");
    }
    return logins;
}

bool ConfigWindowsTrelvikSDK::WriteList(const std::vector<LoginConfig>& list) {
    const bool had = Prefs::HasKey(LoginKey);
    const std::string before = had ? Prefs::GetString(LoginKey) : std::string();
    try {
        nlohmann::ordered_json logins = nlohmann::ordered_json::array();
        for (const LoginConfig& login : list) {
            nlohmann::ordered_json record = nlohmann::ordered_json::object();
            record["account"] = login.account;
            record["uid"] = login.uid;
            record["token"] =
                login.token.empty() ? std::string() : LoginTokenCipher::Encrypt(login.token, login.uid);
            record["nickname"] = login.nickname;
            logins.push_back(std::move(record));
        }
        nlohmann::ordered_json root = nlohmann::ordered_json::object();
        root["version"] = StoredVersion;
        root["logins"] = std::move(logins);
        Prefs::SetString(LoginKey, root.dump());
        if (!Prefs::Save())
            throw std::runtime_error("AppendLoginConfig: the stored preferences could not be saved");
        return true;
    } catch (const std::exception& e) {
        DebugWindowsTrelvikSDK::LogException(e);
        if (had)
            Prefs::SetString(LoginKey, before);
        else
            Prefs::DeleteKey(LoginKey);
        return false;
    }
}

void ConfigWindowsTrelvikSDK::AppendLoginConfig(const std::string& account, const std::string& /*password*/,
                                                const std::string& uid, const std::string& token,
                                                const std::string& nickname) {
    // An older list that cannot be opened yet would lose its tokens to the rewrite: it stays, and this
    // login is not remembered.
    if (Prefs::HasKey(LoginKey) && !IsHex16(ConfigSecret())) {
        const nlohmann::json stored = nlohmann::json::parse(Prefs::GetString(LoginKey), nullptr, false);
        if (stored.is_array()) {
            DebugWindowsTrelvikSDK::LogWarning(
                "AppendLoginConfig: the config secret is missing or malformed; the older list is kept and "
                "this login is not remembered");
            return;
        }
    }
    std::vector<LoginConfig> list = GetLoginList();
    // The oldest matching record goes, and only that one.
    for (size_t i = list.size(); i > 0; --i) {
        if (!list[i - 1].IsSame(account, uid)) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
        break;
    }
    list.insert(list.begin(), LoginConfig(account, std::string(), uid, token, nickname));
    if (list.size() > LoginMaxCount) list.pop_back();
    WriteList(list);
}
