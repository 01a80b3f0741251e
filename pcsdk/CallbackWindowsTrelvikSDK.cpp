#include "pcsdk/CallbackWindowsTrelvikSDK.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "platform/SDKImpl.h"

namespace {

bool IsJsonInteger(const std::string& code) {
    size_t i = code.size() > 1 && code[0] == '-' ? 1 : 0;
    if (i == code.size()) return false;
    if (code[i] == '0' && code.size() > i + 1) return false;
    for (; i < code.size(); ++i)
        if (code[i] < '0' || code[i] > '9') return false;
    return true;
}

std::string Quoted(const std::string& text) {
    // Invalid UTF-8 is replaced rather than refused: the game still gets a result it can decode.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string CallbackWindowsTrelvikSDK::LoginJson(const std::string& code, const std::string& uid,
                                                 const std::string& token, const std::string& nickname) {
    // The code goes out bare, as a number; anything else is quoted so the text stays JSON.
    const std::string codeValue = IsJsonInteger(code) ? code : Quoted(code);
    return "{\r\n"
           "    \"key\": \"OnLogin\",\r\n"
           "    \"code\": " +
           codeValue + ",\r\n    \"uid\": " + Quoted(uid) + ",\r\n    \"token\": " + Quoted(token) +
           ",\r\n    \"nickname\": " + Quoted(nickname) + "\r\n}";
}

void CallbackWindowsTrelvikSDK::Login(const std::string& code, const std::string& uid,
                                      const std::string& token, const std::string& nickname) {
    DataWindowsTrelvikSDK::uid = uid;
    DataWindowsTrelvikSDK::token = token;
    DataWindowsTrelvikSDK::nickname = nickname;
    Send(LoginJson(code, uid, token, nickname));
}

void CallbackWindowsTrelvikSDK::Send(const std::string& jsonData) {
    if (auto* object = SDKImpl::instance()->sceneObject()) object->SendMessage("OnSDK", jsonData);
}
