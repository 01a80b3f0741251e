#include "pcsdk/HttpUserWindowsTrelvikSDK.h"

#include <utility>

void HttpInviteCodeWindowsTrelvikSDK::Request(const std::string& inviteCode, CallbackHttp callback) {
    Fields fields{{"invite_code", inviteCode}};
    AddUser(fields);
    Send(InviteCodeUrl(), std::move(fields), std::move(callback));
}

void HttpPayWindowsTrelvikSDK::Request(const std::string& /*moneyFen*/, const std::string& productID,
                                       const std::string& roleID, const std::string& roleName,
                                       const std::string& serverID, const std::string& serverName,
                                       const std::string& callbackParam, CallbackHttp callback) {
    Fields fields{{"product_id", productID}, {"role_id", roleID},         {"role_name", roleName},
                  {"server_id", serverID},   {"server_name", serverName}, {"pass_param", callbackParam}};
    AddUser(fields);
    Send(PayUrl(), std::move(fields), std::move(callback));
}

void HttpUploadInfoWindowsTrelvikSDK::RequestCreateRole(const std::string& serverID,
                                                        const std::string& serverName,
                                                        const std::string& roleID,
                                                        const std::string& roleName) {
    Fields fields{
        {"server_id", serverID}, {"server_name", serverName}, {"role_id", roleID}, {"role_name", roleName}};
    AddUser(fields);
    Send(UploadCreateRoleInfoUrl(), std::move(fields), CallbackHttp(&CallbackCommon));
}

void HttpUploadInfoWindowsTrelvikSDK::RequestRoleLevel(const std::string& serverID,
                                                       const std::string& serverName,
                                                       const std::string& roleID, const std::string& roleName,
                                                       const std::string& roleLevel,
                                                       const std::string& rolePower) {
    Fields fields{{"server_id", serverID}, {"server_name", serverName}, {"role_id", roleID},
                  {"role_name", roleName}, {"level", roleLevel},        {"fight", rolePower}};
    AddUser(fields);
    Send(UploadRoleLevelUrl(), std::move(fields), CallbackHttp(&CallbackCommon));
}

void HttpUserCenterWindowsTrelvikSDK::Request(CallbackHttp callback) {
    Fields fields;
    AddUser(fields);
    Send(UserCenterUrl(), std::move(fields), std::move(callback));
}

void HttpUserCenterWindowsTrelvikSDK::RequestActivitys(CallbackHttp callback) {
    Fields fields;
    AddUser(fields);
    Send(UserCenterActivityUrl(), std::move(fields), std::move(callback));
}
