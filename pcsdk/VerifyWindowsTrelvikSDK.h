#pragma once

#include <optional>
#include <string>

// Input rules of the SDK's windows. Each returns true for an acceptable value; a refused one shows its
// message as a tip when showTip is set. A none value is refused by every rule.
class VerifyWindowsTrelvikSDK {
public:
    static bool IsValidAccount(const std::optional<std::string>& value, bool showTip);
    static bool IsValidPassword(const std::optional<std::string>& value, bool showTip);
    static bool IsValidPhoneNumber(const std::optional<std::string>& value, bool showTip);
    static bool IsValidPhoneVerifyCode(const std::optional<std::string>& value, bool showTip);
    static bool IsValidRealName(const std::optional<std::string>& value, bool showTip);
    static bool IsValidRealNameID(const std::optional<std::string>& value, bool showTip);
    static bool IsValidInviteCode(const std::optional<std::string>& value, bool showTip);
};
