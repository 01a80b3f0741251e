#include <algorithm>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/DownloadHandlers.h"
#include "bridge/engine/StackBytes.h"
#include "engine/io/WebForm.h"
#include "engine/io/WebRequest.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// A form as scripts give it: already encoded text, or a table of fields (sent in key order, so the
// body does not depend on Lua's table order).
struct FormArg {
    std::string encoded;
};

Ref<WebRequest> NewRequest(std::string url, std::string method) {
    return MakeRef<ScriptWebRequest>(std::move(url), std::move(method));
}

Ref<WebRequest> PostForm(std::string url, const FormArg& form) {
    Ref<WebRequest> request = NewRequest(std::move(url), "POST");
    request->SetUploadData(std::vector<uint8_t>(form.encoded.begin(), form.encoded.end()),
                           "application/x-www-form-urlencoded");
    return request;
}

Ref<WebRequest> GetResourcePack(std::string url, std::optional<uint32_t> crc) {
    auto request = MakeRef<ScriptWebRequest>(std::move(url), "GET");
    request->setDownloadHandler(MakeRef<DownloadHandlerResourcePack>(crc.value_or(0)));
    return request;
}

void SetDownloadHandler(WebRequest& request, DownloadHandler* handler) {
    auto* own = dynamic_cast<ScriptWebRequest*>(&request);
    if (!own) throw ScriptError("the download handler of this request is fixed: it was not made by a script");
    own->setDownloadHandler(Ref<DownloadHandler>(handler));
}

nlohmann::json ResponseHeaders(const WebRequest& request) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.responseHeaders()) headers[name] = value;
    return headers;
}

}  // namespace

template <>
struct Stack<FormArg> {
    static FormArg Check(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TSTRING) return {std::string(CheckStringView(L, i))};
        if (lua_type(L, i) != LUA_TTABLE) ThrowTypeError(L, i, "string or table");
        FormFields fields;
        const int at = Detail::AbsIndex(L, i);
        lua_pushnil(L);
        while (lua_next(L, at)) {
            const int keyType = lua_type(L, -2);
            const int valueType = lua_type(L, -1);
            if (keyType != LUA_TSTRING || (valueType != LUA_TSTRING && valueType != LUA_TNUMBER)) {
                lua_pop(L, 2);
                ThrowArgError(i, "form fields must map names to strings or numbers");
            }
            // lua_tolstring on a copy: converting the key in place would break lua_next.
            lua_pushvalue(L, -2);
            std::string name(CheckStringView(L, -1));
            std::string value(CheckStringView(L, -2));
            lua_pop(L, 2);
            fields.emplace_back(std::move(name), std::move(value));
        }
        std::sort(fields.begin(), fields.end());
        return {UrlEncodeForm(fields)};
    }
};

void WebRequestWrap::Register(Registrar& reg) {
    reg.Class<WebRequestAsyncOperation, AsyncOperation>("WebRequestAsyncOperation")
        .Property("webRequest", &WebRequestAsyncOperation::webRequest);

    auto cls = reg.Class<WebRequest, Object>("WebRequest");
    cls.Factory([](std::string url, std::optional<std::string> method) {
           return NewRequest(std::move(url), method.value_or("GET"));
       })
        .Static("Get", [](std::string url) { return NewRequest(std::move(url), "GET"); })
        .Static<&PostForm>("Post")
        .Static("PostRaw",
                [](std::string url, Bytes body, std::optional<std::string> contentType) {
                    Ref<WebRequest> request = NewRequest(std::move(url), "POST");
                    request->SetUploadData(std::move(body.data),
                                           contentType.value_or("application/octet-stream"));
                    return request;
                })
        .Static("GetTexture",
                [](std::string url, std::optional<bool> nonReadable) {
                    return WebRequest::GetTexture(std::move(url), nonReadable.value_or(false));
                })
        .Static<&GetResourcePack>("GetResourcePack")
        .Property("url", &WebRequest::url)
        .Property("method", &WebRequest::method)
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader)
        .Method("GetRequestHeader", &WebRequest::GetRequestHeader)
        .Method("SetUploadData",
                [](WebRequest& r, Bytes body, std::string contentType) {
                    r.SetUploadData(std::move(body.data), std::move(contentType));
                })
        .Property("uploadContentType", &WebRequest::uploadContentType,
                  [](WebRequest& r, std::string type) { r.setUploadContentType(std::move(type)); })
        .Property("timeout", &WebRequest::timeout, &WebRequest::setTimeout)
        .Property("redirectLimit", &WebRequest::redirectLimit, &WebRequest::setRedirectLimit)
        .Property(
            "downloadHandler", [](WebRequest& r) { return DownloadHandler::Of(r); }, &SetDownloadHandler)
        .Method("SendWebRequest", [](WebRequest& r) { return r.SendWebRequest(); })
        .Method("Abort", &WebRequest::Abort)
        .Property("isSent", &WebRequest::isSent)
        .Property("isDone", &WebRequest::isDone)
        .Property("result", &WebRequest::result)
        .Property("responseCode", &WebRequest::responseCode)
        .Property("error", &WebRequest::error)
        .Method("GetResponseHeader", &WebRequest::GetResponseHeader)
        .Method("GetResponseHeaders", &ResponseHeaders)
        .Property("downloadProgress", &WebRequest::downloadProgress)
        .Property("uploadProgress", &WebRequest::uploadProgress)
        .Property("downloadedBytes", &WebRequest::downloadedBytes)
        .Property("uploadedBytes", &WebRequest::uploadedBytes)
        .Property("bytes", [](const WebRequest& r) { return Bytes(r.bytes()); })
        .Property("text", &WebRequest::text)
        .Property("isTextureDownload", &WebRequest::isTextureDownload)
        .Property("texture", &WebRequest::texture);
    cls.Enum<WebRequest::Result>("Result")
        .Value("InProgress", WebRequest::Result::InProgress)
        .Value("Success", WebRequest::Result::Success)
        .Value("ConnectionError", WebRequest::Result::ConnectionError)
        .Value("ProtocolError", WebRequest::Result::ProtocolError)
        .Value("DataProcessingError", WebRequest::Result::DataProcessingError);
}

void RegisterNetworkingModule(Registrar& reg) {
    reg.BeginModule("Networking");
    WebRequestWrap::Register(reg);
    DownloadHandlerWrap::Register(reg);
    DownloadHandlerTextureWrap::Register(reg);
    DownloadHandlerResourcePackWrap::Register(reg);
    DownloadHandlerBufferWrap::Register(reg);
    reg.EndModule();
}

}  // namespace KestroLua
