#include "pcsdk/HttpBaseWindowsTrelvikSDK.h"

#include <exception>
#include <utility>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/native/DeviceInfo.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "tools/DictionaryReader.h"
#include "tools/EncryptTool.h"
#include "tools/TimeSync.h"

namespace {

std::optional<nlohmann::json> g_params;

nlohmann::json LoadParams() {
    const auto text = KestroEngine::BuiltinResources::LoadText("AppParamsWindowsTrelvikSDK");
    if (!text) {
        DebugWindowsTrelvikSDK::LogError("SdkAppParams: not found");
        return nlohmann::json::object();
    }
    nlohmann::json params = nlohmann::json::parse(*text, nullptr, false);
    return params.is_object() ? std::move(params) : nlohmann::json::object();
}

std::string Param(const char* key) {
    return DictionaryReader::GetString(&HttpBaseWindowsTrelvikSDK::SdkAppParams(), key);
}

}  // namespace

const nlohmann::json& HttpBaseWindowsTrelvikSDK::SdkAppParams() {
    if (!g_params) g_params = LoadParams();
    return *g_params;
}

void HttpBaseWindowsTrelvikSDK::ResetParams() {
    g_params.reset();
}

std::string HttpBaseWindowsTrelvikSDK::AppKey() {
    return Param("appKey");
}
std::string HttpBaseWindowsTrelvikSDK::SdkVersion() {
    return Param("sdk_version");
}
std::string HttpBaseWindowsTrelvikSDK::OS() {
    return Param("os");
}
std::string HttpBaseWindowsTrelvikSDK::Sulg() {
    return Param("sulg");
}
std::string HttpBaseWindowsTrelvikSDK::PosID() {
    return Param("pos_id");
}

std::string HttpBaseWindowsTrelvikSDK::AppSecret() {
    // The deployment setting wins; a resource of an older package may still carry it.
    const auto& settings = KestroEngine::Application::settings();
    if (settings.contains(AppSecretSetting)) return KestroEngine::Application::Setting(AppSecretSetting);
    return Param("appSecrect");
}

std::string HttpBaseWindowsTrelvikSDK::GameVersion() {
    return "v" + std::to_string(1) + "." + std::to_string(7) + "." + std::to_string(2);
}

std::string HttpBaseWindowsTrelvikSDK::DeviceID() {
    return KestroEngine::DeviceInfo::deviceUniqueIdentifier();
}

std::string HttpBaseWindowsTrelvikSDK::ApiUrl(const std::string& path) {
    return "https://" + KestroEngine::Application::Setting(ApiHostSetting) + path;
}

std::string HttpBaseWindowsTrelvikSDK::ProtocolUrl() {
    return KestroEngine::Application::Setting(ProtocolUrlSetting);
}

std::string HttpBaseWindowsTrelvikSDK::ForgetPwdUrl() {
    return KestroEngine::Application::Setting(ForgetPwdUrlSetting);
}

std::string HttpBaseWindowsTrelvikSDK::SigningString(const Fields& fields) {
    std::string signing;
    for (const auto& [name, value] : fields) {
        if (!value || value->empty()) continue;
        if (!signing.empty()) signing += '&';
        signing += name;
        signing += '=';
        signing += *value;
    }
    return signing;
}

std::string HttpBaseWindowsTrelvikSDK::BuildJsonData(Fields fields) {
    fields["appkey"] = AppKey();
    fields["device_id"] = DeviceID();
    fields["game_version"] = GameVersion();
    fields["os"] = OS();
    fields["pos_id"] = PosID();
    fields["sdk_version"] = SdkVersion();
    fields["slug"] = Sulg();
    fields["timestamp"] = std::to_string(TimeSync::GetServerTimestamp());
    // std::map keeps the names in ordinal order, which is the signing order.
    const std::string signature = EncryptTool::GenerateStringMD5(SigningString(fields) + AppSecret());
    fields["access_token"] = signature;

    nlohmann::ordered_json form = nlohmann::ordered_json::object();
    for (const auto& [name, value] : fields) form[name] = value ? nlohmann::ordered_json(*value) : nullptr;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["fields"] = std::move(form);
    return body.dump();
}

void HttpBaseWindowsTrelvikSDK::AddUser(Fields& fields) {
    fields["user_id"] = DataWindowsTrelvikSDK::uid;
    fields["user_token"] = DataWindowsTrelvikSDK::token;
}

void HttpBaseWindowsTrelvikSDK::Send(const std::string& url, Fields fields, CallbackHttp callback) {
    std::string body = BuildJsonData(std::move(fields));
    try {
        GameNet::Http::Post(url, body, callback, TimeoutSeconds);
    } catch (const std::exception& e) {
        std::string error = "Url(" + GameNet::Http::LoggedUrl(url) + ") request refused: " + e.what();
        // Whoever hears the error logs it, once; without a receiver it is logged here.
        if (callback)
            KestroEngine::MainThreadQueue::Main().Post([callback, error] { callback(error, std::nullopt); });
        else
            DebugWindowsTrelvikSDK::LogError(error);
    }
}

void HttpBaseWindowsTrelvikSDK::CallbackCommon(std::optional<std::string> err,
                                               std::optional<std::string> content) {
    if (err && !err->empty()) {
        DebugWindowsTrelvikSDK::LogError(*err);
        return;
    }
    DebugWindowsTrelvikSDK::Log(content.value_or(""));
}
