#pragma once

#include <string>

#include "pcsdk/HttpBaseWindowsTrelvikSDK.h"

// Requests made for the signed-in user: each sends the account data's uid and token.
class HttpInviteCodeWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    static void Request(const std::string& inviteCode, CallbackHttp callback);
};

class HttpPayWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    // moneyFen is not sent: the server prices the product itself.
    static void Request(const std::string& moneyFen, const std::string& productID, const std::string& roleID,
                        const std::string& roleName, const std::string& serverID,
                        const std::string& serverName, const std::string& callbackParam,
                        CallbackHttp callback);
};

// Role reports; their answers are only logged.
class HttpUploadInfoWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    static void RequestCreateRole(const std::string& serverID, const std::string& serverName,
                                  const std::string& roleID, const std::string& roleName);
    static void RequestRoleLevel(const std::string& serverID, const std::string& serverName,
                                 const std::string& roleID, const std::string& roleName,
                                 const std::string& roleLevel, const std::string& rolePower);
};

class HttpUserCenterWindowsTrelvikSDK : public HttpBaseWindowsTrelvikSDK {
public:
    static void Request(CallbackHttp callback);
    static void RequestActivitys(CallbackHttp callback);
};
