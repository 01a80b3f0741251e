#pragma once

#include <optional>
#include <string>

// The account data the SDK's windows share for the process. Strings start as none.
struct DataWindowsTrelvikSDK {
    static inline bool initSucc = false;
    static inline bool needRealAuth = false;
    static inline bool showFloatBall = false;
    static inline std::optional<std::string> account;
    static inline std::optional<std::string> password;
    static inline std::optional<std::string> uid;
    static inline std::optional<std::string> token;
    static inline std::optional<std::string> nickname;
    static inline std::optional<std::string> phoneNumber;
    static inline std::optional<std::string> phoneVerifyCode;
    static inline std::optional<std::string> phoneVerifyCodeTimestamp;

    // Every string back to none; the three flags stay.
    static void Clear();
    // Seconds until an SMS code may be asked for again: send time + 60 - the synchronised server time,
    // within 0 to 60. Throws std::invalid_argument when the send time is missing or not a decimal
    // integer.
    static int GetVerifyCodeResendSeconds();
    // Tests: the state of a new process.
    static void ResetAll();
};
