/*
 * Tests text typed into the SDK's windows against fixed rules and optionally shows why it was
 * refused. Each public rule hands its value, its message and a small predicate to Check, which
 * deals with the none value and the tip, so a predicate sees only real text. Account, password and
 * phone rules work on bytes because they accept ASCII alone. The other rules count code points
 * through a small UTF-8 decoder, so a Chinese character counts as one and not as three. Nothing is
 * stored between calls.
 */
#include "pcsdk/VerifyWindowsTrelvikSDK.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "pcsdk/UITipWindowsTrelvikSDK.h"

namespace {

// Compares plain ranges instead of using isalnum, so the locale has no influence, and the bytes of
// a multi-byte character, negative where char is signed, are simply refused.
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Both bounds are inclusive and count bytes, which equals characters for any text that passes,
// since every byte must be ASCII.
bool AlnumOfLength(const std::string& text, size_t min, size_t max) {
    if (text.size() < min || text.size() > max) return false;
    for (char c : text)
        if (!IsAsciiAlnum(c)) return false;
    return true;
}

// Code points of UTF-8 text; none for malformed text.
std::optional<std::vector<uint32_t>> CodePoints(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t point = 0;
        // The high bits of the lead byte tell how many continuation bytes follow; the mask keeps
        // the bits that belong to the code point.
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            // A continuation byte, or one from 0xF8 up, cannot start a character.
            return std::nullopt;
        }
        // The last continuation byte must still lie inside the text: with i = 1 and extra = 2, a
        // text of 3 bytes is cut short and refused before index 3 is read.
        if (i + extra >= text.size() && extra > 0) return std::nullopt;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits. For E4 B8 AD the lead leaves 0x4, then 0x138,
            // then 0x4E2D.
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

size_t Length(const std::string& text) {
    const auto points = CodePoints(text);
    // Malformed text falls back to its byte count, so the length rules always have a number to
    // compare.
    return points ? points->size() : text.size();
}

bool Check(const std::optional<std::string>& value, bool showTip, const char* message,
           const std::function<bool(const std::string&)>& accepts) {
    if (value && accepts(*value)) return true;
    if (showTip) UITipWindowsTrelvikSDK::OpenWithProductName(message);
    return false;
}

}  // namespace

bool VerifyWindowsTrelvikSDK::IsValidAccount(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "用户名为4到15个字符或数字",
                 [](const std::string& v) { return AlnumOfLength(v, 4, 15); });
}

bool VerifyWindowsTrelvikSDK::IsValidPassword(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "密码为6到20个字符或数字",
                 [](const std::string& v) { return AlnumOfLength(v, 6, 20); });
}

bool VerifyWindowsTrelvikSDK::IsValidPhoneNumber(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "无效手机号码", [](const std::string& v) {
        // The length is tested first, so v[0] is read only when there is a first character.
        if (v.size() != 11 || v[0] != '1') return false;
        for (char c : v)
            if (c < '0' || c > '9') return false;
        return true;
    });
}

bool VerifyWindowsTrelvikSDK::IsValidPhoneVerifyCode(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "无效验证码", [](const std::string& v) { return Length(v) == 6; });
}

bool VerifyWindowsTrelvikSDK::IsValidRealName(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "无效姓名", [](const std::string& v) {
        const auto points = CodePoints(v);
        // Malformed text is refused outright here, without the byte-count fallback of Length.
        if (!points || points->size() < 2 || points->size() > 6) return false;
        // Both ends of the range are accepted: 0x4E2D passes, while a Latin letter such as 0x41 or
        // a space fails the whole name.
        for (uint32_t p : *points)
            if (p < 0x4E00 || p > 0x9FA5) return false;
        return true;
    });
}

bool VerifyWindowsTrelvikSDK::IsValidRealNameID(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "无效身份证号码", [](const std::string& v) {
        const size_t length = Length(v);
        return length == 15 || length == 18;
    });
}

bool VerifyWindowsTrelvikSDK::IsValidInviteCode(const std::optional<std::string>& value, bool showTip) {
    return Check(value, showTip, "无效邀请码", [](const std::string& v) { return Length(v) >= 1; });
}
