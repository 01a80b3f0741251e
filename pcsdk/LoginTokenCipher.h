#pragma once

#include <optional>
#include <string>

// AES-256-GCM for the tokens of remembered logins. The key is 32 random bytes in a file of this install
// (<persistent>/TrelvikSDK/login.key, mode 0600), made on first use. A ciphered token is Base64 of
// nonce (12 bytes), ciphertext and tag (16 bytes); the record's uid is the associated data, so a token
// moved to another record does not open.
class LoginTokenCipher {
public:
    static std::string KeyPath();
    // Throws std::runtime_error when no key can be had.
    static std::string Encrypt(const std::string& token, const std::string& uid);
    // None when the text is not a token ciphered under this install's key for that uid.
    static std::optional<std::string> Decrypt(const std::string& text, const std::string& uid);
};
