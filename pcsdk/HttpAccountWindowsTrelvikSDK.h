#pragma once

#include <string>

#include "pcsdk/HttpBaseWindowsTrelvikSDK.h"

// Configuration request: clears initSucc before it goes out, so a failure leaves it cleared.
class HttpInitializeWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    static void Request(CallbackHttp callback);
};

// Sign-in by account, by remembered token, by SMS code; the two web pages.
class HttpLoginWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    static void Request(const std::string& account, const std::string& password,
                        const std::string& inviteCode, CallbackHttp callback);
    static void RequestLoginByToken(const std::string& uid, const std::string& token, CallbackHttp callback);
    static void RequestPhoneVerifyCode(const std::string& phoneNumber, CallbackHttp callback);
    static void RequestLoginByPhoneVerifyCode(const std::string& phoneNumber,
                                              const std::string& phoneVerifyCode, CallbackHttp callback);
    // Opened in the system browser; false when the page setting is not an http or https address.
    static bool RequestProtocol();
    static bool RequestForgetPwd();
};

class HttpRegisterWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    static void Request(const std::string& account, const std::string& password,
                        const std::string& inviteCode, CallbackHttp callback);
    static void RequestWithRealName(const std::string& account, const std::string& password,
                                    const std::string& inviteCode, const std::string& realName,
                                    const std::string& realNameID, CallbackHttp callback);
};
