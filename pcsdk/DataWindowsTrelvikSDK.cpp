#include "pcsdk/DataWindowsTrelvikSDK.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "tools/TimeSync.h"

void DataWindowsTrelvikSDK::Clear() {
    for (auto* field : {&account, &password, &uid, &token, &nickname, &phoneNumber, &phoneVerifyCode,
                        &phoneVerifyCodeTimestamp})
        field->reset();
}

void DataWindowsTrelvikSDK::ResetAll() {
    Clear();
    initSucc = needRealAuth = showFloatBall = false;
}

int DataWindowsTrelvikSDK::GetVerifyCodeResendSeconds() {
    if (!phoneVerifyCodeTimestamp) throw std::invalid_argument("phoneVerifyCodeTimestamp is not set");
    const std::string& text = *phoneVerifyCodeTimestamp;
    int64_t sent = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), sent);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("phoneVerifyCodeTimestamp is not a decimal integer");
    // Device clock, not the synchronised server clock; halves round to even.
    const auto now = static_cast<int64_t>(std::nearbyint(TimeSync::GetClientTimestampDouble()));
    const int64_t seconds = sent + 60 - now;
    if (seconds > INT32_MAX || seconds < INT32_MIN) throw std::out_of_range("resend seconds out of range");
    return static_cast<int>(seconds);
}
