#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/Delegate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "script/WaitForSignal.h"

namespace KestroEngine {
class LegacyDownload;
class WebRequest;
}  // namespace KestroEngine

namespace GameNet {

// The HTTP request queue: scripts and host code send requests through the engine's web requests and get
// the answers back on the main thread, from this component's per-frame poll. One instance, on a scene
// object "Http" made on first use and kept across scene loads. Main thread only.
class Http : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(Http)

public:
    struct CallbackHttpTag;
    struct CallbackTextureHttpTag;
    // The error text (none on success) and the answer's text (none on failure).
    using CallbackHttp =
        KestroLua::Delegate<void(std::optional<std::string>, std::optional<std::string>), CallbackHttpTag>;
    // The error text (none on success) and the downloaded texture (null on failure).
    using CallbackTextureHttp =
        KestroLua::Delegate<void(std::optional<std::string>, KestroEngine::Ref<KestroEngine::Texture2D>),
                            CallbackTextureHttpTag>;

    // A request in flight and where its result goes; at most one receiver is set.
    struct RequestInfo {
        KestroEngine::Ref<KestroEngine::WebRequest> req;
        CallbackHttp callback;
        CallbackTextureHttp callbackTexture;
        KestroEngine::Ref<WaitForSignal> signal;
    };

    Http();

    // The one queue; made, with its object, when there is none or it was destroyed.
    static Http* instance();
    // Tests: forget the queue without touching its object.
    static void ResetInstance() noexcept { s_instance = nullptr; }

    // Every operation starts its request at once; timeout is in whole seconds (0: none). A malformed
    // description or a refused time-out or header throws std::invalid_argument and sends nothing.
    static void Get(const std::string& url, CallbackHttp callback, int timeout);
    // Form POST of the description's "fields".
    static void Post(const std::string& url, const std::string& jsonData, CallbackHttp callback, int timeout);
    // Multipart POST with one unnamed section holding bodyData.
    static void PostMultipartFormData(const std::string& url, const std::string& jsonData,
                                      std::vector<uint8_t> bodyData, CallbackHttp callback, int timeout);
    // POST of bodyData as it stands.
    static void PostRawData(const std::string& url, const std::string& jsonData,
                            std::vector<uint8_t> bodyData, CallbackHttp callback, int timeout);
    static void DownloadTexture(const std::string& url, bool nonReadable, CallbackTextureHttp callbackTexture,
                                int timeout);

    // The same requests answered through a signal: done with the error text (none on success) and the
    // answer's text or texture as its current value.
    static KestroEngine::Ref<WaitForSignal> GetWaitForSignal(const std::string& url, int timeout);
    static KestroEngine::Ref<WaitForSignal> PostWaitForSignal(const std::string& url,
                                                              const std::string& jsonData, int timeout);
    static KestroEngine::Ref<WaitForSignal> PostMultipartFormDataWaitForSignal(const std::string& url,
                                                                               const std::string& jsonData,
                                                                               std::vector<uint8_t> bodyData,
                                                                               int timeout);
    static KestroEngine::Ref<WaitForSignal> PostRawDataWaitForSignal(const std::string& url,
                                                                     const std::string& jsonData,
                                                                     std::vector<uint8_t> bodyData,
                                                                     int timeout);
    static KestroEngine::Ref<WaitForSignal> DownloadTextureWaitForSignal(const std::string& url,
                                                                         bool nonReadable, int timeout);

    // Requests not yet delivered, in the order they were made.
    const std::vector<RequestInfo>& requests() const noexcept { return m_requests; }

    // None for an answer of exactly 200 without a transport error; otherwise
    // "Url(<url>) request failed, response code: <code>[, <error>]".
    static std::optional<std::string> GetKestroWebRequestError(const KestroEngine::WebRequest& request);
    // None while the download reports no error text; otherwise "Url(<url>) request(www) failed: <error>".
    static std::optional<std::string> GetKestroWWWError(const KestroEngine::LegacyDownload& www);

    // The address as it may be logged: query and fragment dropped, since they can carry tokens.
    static std::string LoggedUrl(const std::string& url);

protected:
    // Delivers the requests the engine finished, newest first.
    void Update() override;
    // Finishes every request still pending with an error, so no receiver waits for ever.
    void OnDestroy() override;

private:
    static void Queue(KestroEngine::Ref<KestroEngine::WebRequest> request, RequestInfo receivers,
                      int timeout);
    static KestroEngine::Ref<KestroEngine::WebRequest> MakePost(const std::string& url,
                                                                const std::string& jsonData);
    static KestroEngine::Ref<KestroEngine::WebRequest> MakeMultipart(const std::string& url,
                                                                     const std::string& jsonData,
                                                                     std::vector<uint8_t> bodyData);
    static KestroEngine::Ref<KestroEngine::WebRequest> MakeRaw(const std::string& url,
                                                               const std::string& jsonData,
                                                               std::vector<uint8_t> bodyData);
    static KestroEngine::Ref<WaitForSignal> QueueWithSignal(
        KestroEngine::Ref<KestroEngine::WebRequest> request, int timeout);
    static void Deliver(const RequestInfo& info);

    std::vector<RequestInfo> m_requests;
    static inline KestroEngine::Ref<Http> s_instance;
};

}  // namespace GameNet
