/*
 * Exposes the HTTP queue to Lua in two steps: Register binds the static operations of the class,
 * and RegisterCallbacks adds constructors for the two callback types. Operations whose parameters
 * convert directly are bound by pointer. Those with a body go through small lambdas, because Http
 * takes a byte vector while the bridge hands over a Bytes value. Both functions add to whichever
 * module is open when they are called.
 */
#include "net/HttpWrap.h"

#include <string>
#include <utility>

#include "bridge/Bridge.h"
#include "bridge/engine/StackBytes.h"
#include "net/Http.h"
#include "script/DelegateFactory.h"

using GameNet::Http;
using KestroLua::Bytes;

void GameNet_HttpWrap::Register(KestroLua::Registrar& reg) {
    auto cls = reg.Class<Http, KestroEngine::ScriptComponent>("Http");
    // Byte arrays arrive as Lua strings.
    cls.Static<&Http::Get>("Get")
        .Static<&Http::Post>("Post")
        .Static("PostMultipartFormData",
                [](const std::string& url, const std::string& jsonData, Bytes bodyData,
                   Http::CallbackHttp callback, int timeout) {
                    // Bytes is received by value, so its data can be moved on into the request
                    // without another copy of the body.
                    Http::PostMultipartFormData(url, jsonData, std::move(bodyData.data), std::move(callback),
                                                timeout);
                })
        .Static("PostRawData",
                [](const std::string& url, const std::string& jsonData, Bytes bodyData,
                   Http::CallbackHttp callback, int timeout) {
                    Http::PostRawData(url, jsonData, std::move(bodyData.data), std::move(callback), timeout);
                })
        .Static<&Http::DownloadTexture>("DownloadTexture")
        .Static<&Http::GetWaitForSignal>("GetWaitForSignal")
        .Static<&Http::PostWaitForSignal>("PostWaitForSignal")
        .Static("PostMultipartFormDataWaitForSignal",
                [](const std::string& url, const std::string& jsonData, Bytes bodyData, int timeout) {
                    // The signal is returned to the script, which can wait on it in place of
                    // passing a callback.
                    return Http::PostMultipartFormDataWaitForSignal(url, jsonData, std::move(bodyData.data),
                                                                    timeout);
                })
        .Static("PostRawDataWaitForSignal",
                [](const std::string& url, const std::string& jsonData, Bytes bodyData, int timeout) {
                    return Http::PostRawDataWaitForSignal(url, jsonData, std::move(bodyData.data), timeout);
                })
        .Static<&Http::DownloadTextureWaitForSignal>("DownloadTextureWaitForSignal");
}

void GameNet_HttpWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    // The factory names the types first, so the constructors do not name them after themselves.
    DelegateFactory::EnsureRegistered();
    // EndModule closes what BeginModule opened, so the caller finds its own module open again
    // afterwards.
    reg.BeginModule("Http")
        .DelegateConstructor<Http::CallbackHttp>("CallbackHttp")
        .DelegateConstructor<Http::CallbackTextureHttp>("CallbackTextureHttp")
        .EndModule();
}
