/*
 * Checks the data around a sign-in without sending any request: the rules for typed input, the
 * countdown before a verify code can be sent again, what clearing the account data keeps, and the
 * JSON handed to the scripts. The countdown joins two pieces of shared state, the stored send time
 * in `Data` and the server offset in `TimeSync`. `CallbackWindowsTrelvikSDK::Login` writes the
 * account data and also passes the result on through `SDKImpl`.
 */
#include "pcsdk/CallbackWindowsTrelvikSDK.h"
#include "pcsdk/VerifyWindowsTrelvikSDK.h"
#include "tests/pcsdk/PcSdkFixture.h"

namespace PcSdkTest {
namespace {

using Data = DataWindowsTrelvikSDK;
using Verify = VerifyWindowsTrelvikSDK;

TEST_F(PcSdkTest, InputRulesAcceptAndRefuseAtTheirLimits) {
    using Rule = bool (*)(const std::optional<std::string>&, bool);
    // Every rule has the same signature, so one table can drive them. The second argument says
    // whether a refusal shows a tip.
    struct Case {
        Rule rule;
        std::optional<std::string> value;
        bool accepted;
    };
    // Cases sit on both sides of a limit: an account of 4 or 15 characters passes, while 3 or 16
    // fail. An ID number passes with 15 or 18 digits but not 17. Real names are measured in
    // characters, so two characters pass although they take six bytes, and a character cut off
    // after two of its three bytes is refused.
    const Case cases[] = {
        {Verify::IsValidAccount, "abc", false},
        {Verify::IsValidAccount, "abcd", true},
        {Verify::IsValidAccount, "abcdefghij12345", true},
        {Verify::IsValidAccount, "abcdefghij123456", false},
        {Verify::IsValidAccount, "ab_cd", false},
        {Verify::IsValidAccount, std::nullopt, false},
        {Verify::IsValidPassword, "12345", false},
        {Verify::IsValidPassword, "123456", true},
        {Verify::IsValidPhoneNumber, "13800138000", true},
        {Verify::IsValidPhoneNumber, "23800138000", false},
        {Verify::IsValidPhoneNumber, "1380013800", false},
        {Verify::IsValidPhoneNumber, "1380013800a", false},
        {Verify::IsValidPhoneVerifyCode, "ab12cd", true},
        {Verify::IsValidPhoneVerifyCode, "12345", false},
        {Verify::IsValidPhoneVerifyCode, std::nullopt, false},
        {Verify::IsValidRealName, "张三", true},
        {Verify::IsValidRealName, "张", false},
        {Verify::IsValidRealName, "张三李四王五赵", false},
        {Verify::IsValidRealName, "Zhang", false},
        {Verify::IsValidRealName, "\xe5\xbc", false},
        {Verify::IsValidRealNameID, "11010119900307123", false},
        {Verify::IsValidRealNameID, "110101199003071234", true},
        {Verify::IsValidRealNameID, "110101900307123", true},
        {Verify::IsValidInviteCode, "", false},
        {Verify::IsValidInviteCode, "X", true},
        {Verify::IsValidInviteCode, std::nullopt, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.value, false), c.accepted) << c.value.value_or("<none>");
    // A tip may need a frame to appear, so the empty text is checked after a step.
    scene->Step();
    EXPECT_EQ(TipText(), "");

    EXPECT_FALSE(Verify::IsValidPhoneNumber("2", true));
    EXPECT_EQ(TipText(), Tipped("无效手机号码"));
}

TEST_F(PcSdkTest, TheResendDelayRunsOnTheServerClockWithinOneMinute) {
    // With no send time stored the call throws, and so does a text with a letter among its digits;
    // the leading digits are not used on their own.
    EXPECT_THROW(Data::GetVerifyCodeResendSeconds(), std::invalid_argument);
    Data::phoneVerifyCodeTimestamp = "17672256x0";
    EXPECT_THROW(Data::GetVerifyCodeResendSeconds(), std::invalid_argument);
    // The device clock is kClientNow; the server's runs `skew` seconds ahead of it.
    const auto device = static_cast<int64_t>(kClientNow);
    struct Case {
        int64_t skew;
        int64_t sentAgo;  // before the server's now
        int seconds;
    };
    // The result is 60 minus the age of the code, held between 0 and 60. An age of 15 gives 45, an
    // age of 75 would give -15 and becomes 0, and a send time an hour ahead would give 3660 and
    // becomes 60.
    for (const Case& c : std::vector<Case>{{0, 15, 45},
                                           {0, 75, 0},
                                           {0, 60, 0},
                                           {-600, 15, 45},  // a slow device clock changes nothing
                                           {600, 15, 45},
                                           {0, -3600, 60},  // a send time ahead of the server: one minute
                                           {-600, 0, 60}}) {
        // The offset learned in the previous round has to be dropped before the next skew is set.
        TimeSync::Reset();
        TimeSync::SetClock([] { return kClientNow; });
        TimeSync::SyncStart();
        // The clock is frozen, so no time passes between the start and end of the sync and the
        // offset is exactly the skew. With -600 and 15, the server's now is device - 600 and the
        // send time device - 615, which leaves 45 seconds.
        TimeSync::SyncEnd(static_cast<uint32_t>(device + c.skew));
        Data::phoneVerifyCodeTimestamp = std::to_string(device + c.skew - c.sentAgo);
        EXPECT_EQ(Data::GetVerifyCodeResendSeconds(), c.seconds) << c.skew << " " << c.sentAgo;
    }
    // The extreme send times must still land on 0 and 60. Subtracting the smallest 64-bit value
    // from the current time would overflow in plain signed arithmetic.
    Data::phoneVerifyCodeTimestamp = "-9223372036854775808";
    EXPECT_EQ(Data::GetVerifyCodeResendSeconds(), 0);
    Data::phoneVerifyCodeTimestamp = "9223372036854775807";
    EXPECT_EQ(Data::GetVerifyCodeResendSeconds(), 60);
}

TEST_F(PcSdkTest, ClearEmptiesTheStringsAndKeepsTheFlags) {
    Data::initSucc = Data::showFloatBall = true;
    Data::account = "a";
    Data::token = "t";
    Data::phoneVerifyCodeTimestamp = "1";
    Data::Clear();
    EXPECT_FALSE(Data::account || Data::token || Data::phoneVerifyCodeTimestamp);
    EXPECT_TRUE(Data::initSucc && Data::showFloatBall);
}

TEST_F(PcSdkTest, TheLoginResultReachesTheScriptsAsOnSdk) {
    std::vector<std::string> answers;
    SDKImpl::instance()->sdkCallback = [&](std::string text) { answers.push_back(std::move(text)); };
    // Quotes, a backslash and a newline make the hand-laid JSON prove its escaping.
    const std::string nickname = "Al \"the\" \\ great\n";
    CallbackWindowsTrelvikSDK::Login("0", "u-9", "tok-result", nickname);
    ASSERT_EQ(answers.size(), 1u);
    // The raw text is checked first, since parsing would hide the CRLF line ends, the four-space
    // indent and the key order. The code "0" arrives as the number 0, without quotes.
    EXPECT_EQ(answers[0].substr(0, 3), "{\r\n");
    EXPECT_NE(
        answers[0].find("\r\n    \"key\": \"OnLogin\",\r\n    \"code\": 0,\r\n    \"uid\": \"u-9\",\r\n"),
        std::string::npos)
        << answers[0];
    EXPECT_EQ(answers[0].substr(answers[0].size() - 3), "\r\n}");
    const auto decoded = nlohmann::json::parse(answers[0]);
    EXPECT_EQ(decoded["code"], 0);
    EXPECT_EQ(decoded["token"], "tok-result");
    EXPECT_EQ(decoded["nickname"], nickname);
    EXPECT_EQ(Data::uid, "u-9");
    EXPECT_EQ(Data::token, "tok-result");
    EXPECT_EQ(Data::nickname, nickname);

    // A code that is not a number stays valid JSON; without a receiver the bridge logs no token.
    SDKImpl::instance()->sdkCallback.Clear();
    CallbackWindowsTrelvikSDK::Login("x1", "u-9", "tok-result", "");
    // The receiver was cleared above, so the text is taken from `LoginJson` directly.
    EXPECT_EQ(nlohmann::json::parse(CallbackWindowsTrelvikSDK::LoginJson("x1", "", "", ""))["code"], "x1");
    EXPECT_FALSE(Logged("tok-result"));
}

}  // namespace
}  // namespace PcSdkTest
