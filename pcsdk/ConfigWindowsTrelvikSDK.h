#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The remembered logins of the PC account SDK, newest first, in the stored preferences. No password is
// ever stored: a remembered login signs in again by uid and token, and the token is kept ciphered with
// AES-256-GCM under this install's key (LoginTokenCipher). Lists of older builds (password and token
// through the string cipher with ConfigSecret) are read once and rewritten in the current form; while
// ConfigSecret is missing or malformed they stay as they are, and no new login is added to them.
class ConfigWindowsTrelvikSDK {
public:
    struct LoginConfig {
        std::string account;
        std::string password;
        std::string uid;
        std::string token;
        std::string nickname;

        LoginConfig(std::string account, std::string password, std::string uid, std::string token,
                    std::string nickname);
        // What the login window lists.
        const std::string& variantAccount() const { return nickname.empty() ? account : nickname; }
        // Signs in again by uid and token: every record whose sealed token opened, since no password is
        // kept. One without (its key file lost or damaged) needs the password typed again.
        bool isTokenMode() const { return !token.empty(); }
        bool IsSame(const std::string& otherAccount, const std::string& otherUid) const;
    };

    static constexpr const char* LoginKey = "TrelvikSDK_PC_LOGIN_LIST";
    static constexpr size_t LoginMaxCount = 10;
    // settings.json key of ConfigSecret: 16 hex characters, the key older builds ciphered lists with.
    static constexpr const char* ConfigSecretSetting = "trelvikSdkConfigSecret";
    static constexpr int StoredVersion = 2;

    static std::string ConfigSecret();

    static std::vector<LoginConfig> GetLoginList();
    static void AppendLoginConfig(const std::string& account, const std::string& password,
                                  const std::string& uid, const std::string& token,
                                  const std::string& nickname);

    // The string cipher of older builds, under ConfigSecret.
    static std::string EncryptString(const std::string& value);
    static std::string DecryptString(const std::string& value);

private:
    static std::vector<LoginConfig> ReadOldList(const nlohmann::json& list);
    static std::vector<LoginConfig> ReadList(const std::string& stored, bool& oldFormat);
    // False (logged) when the list could not be stored; the stored value then stays as it was.
    static bool WriteList(const std::vector<LoginConfig>& list);
};
