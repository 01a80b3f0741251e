#include "pcsdk/DataWindowsTrelvikSDK.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "tools/TimeSync.h"

namespace {
constexpr int kResendWaitSeconds = 60;
}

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
    // The send time is the server's, so it is compared with the synchronised server clock; a clock far
    // off either way still never blocks resending for longer than the one minute the server asks.
    const int64_t now = TimeSync::GetServerTimestamp();
    if (sent >= now) return kResendWaitSeconds;
    if (sent <= now - kResendWaitSeconds) return 0;
    return static_cast<int>(sent + kResendWaitSeconds - now);
}
