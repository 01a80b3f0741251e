#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "net/Http.h"

// Shared parameters and request building of the account API classes. The application parameters come
// from the built-in text "AppParamsWindowsTrelvikSDK"; the secret, the API host and the two web pages are
// deployment settings of the app package (settings.json), never logged.
class HttpBaseWindowsTrelvikSDK {
public:
    using CallbackHttp = GameNet::Http::CallbackHttp;
    // A request's text fields by name; none is a field without a value.
    using Fields = std::map<std::string, std::optional<std::string>>;

    static constexpr int TimeoutSeconds = 5;

    // settings.json keys.
    static constexpr const char* ApiHostSetting = "trelvikSdkApiHost";
    static constexpr const char* AppSecretSetting = "trelvikSdkAppSecret";
    static constexpr const char* ProtocolUrlSetting = "trelvikSdkProtocolUrl";
    static constexpr const char* ForgetPwdUrlSetting = "trelvikSdkForgetPwdUrl";

    // Read once, on first use; an empty object when the resource is missing or not a JSON object.
    static const nlohmann::json& SdkAppParams();
    static std::string AppKey();
    static std::string AppSecret();
    static std::string SdkVersion();
    static std::string OS();
    static std::string Sulg();
    static std::string PosID();
    static std::string GameVersion();
    static std::string DeviceID();

    // "https://" + the API host + the path.
    static std::string ApiUrl(const std::string& path);
    static std::string InitializeUrl() { return ApiUrl("/config/info"); }
    static std::string RegisterUrl() { return ApiUrl("/v1/auth/register"); }
    static std::string LoginUrl() { return ApiUrl("/v1/auth/login"); }
    static std::string LoginAutoUrl() { return ApiUrl("/v1/auth/auto-login"); }
    static std::string PhoneVerifyCodeUrl() { return ApiUrl("/v1/sms/send"); }
    static std::string LoginByPhoneVerifyCodeUrl() { return ApiUrl("/v1/sms/validate-code"); }
    static std::string UploadCreateRoleInfoUrl() { return ApiUrl("/v1/role/create"); }
    static std::string UploadRoleLevelUrl() { return ApiUrl("/v1/role/level-upgrade"); }
    static std::string PayUrl() { return ApiUrl("/v1/pay/product"); }
    static std::string UserCenterUrl() { return ApiUrl("/v1/ball/info"); }
    static std::string UserCenterActivityUrl() { return ApiUrl("/v1/ball/activity"); }
    static std::string InviteCodeUrl() { return ApiUrl("/v1/user/invite-code"); }
    static std::string ProtocolUrl();
    static std::string ForgetPwdUrl();

    // The common fields, the signature "access_token", as the HTTP queue's form description.
    static std::string BuildJsonData(Fields fields);
    // The signing string of a complete field set: non-empty fields as name=value, by name, joined by "&".
    static std::string SigningString(const Fields& fields);

    // Shared receiver of the role reports: errors are logged, answers go to the silent information log.
    static void CallbackCommon(std::optional<std::string> err, std::optional<std::string> content);

    // Tests: read the parameters again on next use.
    static void ResetParams();

protected:
    // Posts the signed fields. A request the queue refuses (a field still none, say) is logged and its
    // error reaches the callback on the next frame, so no window waits for ever.
    static void Send(const std::string& url, Fields fields, CallbackHttp callback);
    // The signed-in user's "user_id" and "user_token".
    static void AddUser(Fields& fields);
};
