#include "pcsdk/HttpAccountWindowsTrelvikSDK.h"

#include <utility>

#include "engine/native/SystemBrowser.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"

using Data = DataWindowsTrelvikSDK;

void HttpInitializeWindowsTrelvikSDK::Request(CallbackHttp callback) {
    Data::initSucc = false;
    Send(InitializeUrl(), {}, std::move(callback));
}

void HttpLoginWindowsTrelvikSDK::Request(const std::string& account, const std::string& password,
                                         const std::string& inviteCode, CallbackHttp callback) {
    Data::account = account;
    // The typed password goes out in this request only; nothing keeps it.
    Data::password.reset();
    Send(LoginUrl(), {{"username", account}, {"password", password}, {"invite_code", inviteCode}},
         std::move(callback));
}

void HttpLoginWindowsTrelvikSDK::RequestLoginByToken(const std::string& uid, const std::string& token,
                                                     CallbackHttp callback) {
    Data::account.reset();
    Data::password.reset();
    Data::uid = uid;
    Data::token = token;
    Send(LoginAutoUrl(), {{"user_id", uid}, {"user_token", token}}, std::move(callback));
}

void HttpLoginWindowsTrelvikSDK::RequestPhoneVerifyCode(const std::string& phoneNumber,
                                                        CallbackHttp callback) {
    Data::phoneNumber = phoneNumber;
    Send(PhoneVerifyCodeUrl(), {{"mobile", phoneNumber}}, std::move(callback));
}

void HttpLoginWindowsTrelvikSDK::RequestLoginByPhoneVerifyCode(const std::string& phoneNumber,
                                                               const std::string& phoneVerifyCode,
                                                               CallbackHttp callback) {
    Data::account.reset();
    Data::password.reset();
    Data::phoneNumber = phoneNumber;
    Data::phoneVerifyCode = phoneVerifyCode;
    Send(LoginByPhoneVerifyCodeUrl(), {{"mobile", phoneNumber}, {"code", phoneVerifyCode}},
         std::move(callback));
}

namespace {

bool OpenPage(const std::string& url, const char* which) {
    if (KestroEngine::SystemBrowser::Open(url)) return true;
    DebugWindowsTrelvikSDK::LogError(std::string(which) +
                                     ": the page address is not an http or https address");
    return false;
}

}  // namespace

bool HttpLoginWindowsTrelvikSDK::RequestProtocol() {
    return OpenPage(ProtocolUrl(), "RequestProtocol");
}

bool HttpLoginWindowsTrelvikSDK::RequestForgetPwd() {
    return OpenPage(ForgetPwdUrl(), "RequestForgetPwd");
}

void HttpRegisterWindowsTrelvikSDK::Request(const std::string& account, const std::string& password,
                                            const std::string& inviteCode, CallbackHttp callback) {
    Data::account = account;
    // The typed password goes out in this request only; nothing keeps it.
    Data::password.reset();
    Send(RegisterUrl(), {{"username", account}, {"password", password}, {"invite_code", inviteCode}},
         std::move(callback));
}

void HttpRegisterWindowsTrelvikSDK::RequestWithRealName(
    const std::string& account, const std::string& password, const std::string& inviteCode,
    const std::string& realName, const std::string& realNameID, CallbackHttp callback) {
    Data::account = account;
    // The typed password goes out in this request only; nothing keeps it.
    Data::password.reset();
    Send(RegisterUrl(),
         {{"username", account},
          {"password", password},
          {"invite_code", inviteCode},
          {"real_name", realName},
          {"id_card", realNameID}},
         std::move(callback));
}
