/*
 * Sends web requests and hands each answer to a callback, a texture callback or a signal. The
 * public operations build a request, and Queue sets its time-out, stores it with its receiver in
 * m_requests and starts it. Update polls that list and passes finished entries to Deliver, which
 * turns the result into an error, a text or a texture. OnDestroy aborts what is left and delivers
 * that too. In both paths an entry leaves the list before its receiver runs, because a receiver
 * may call back into the queue.
 */
#include "net/Http.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/io/WebRequest.h"
#include "net/HttpDescription.h"

using KestroEngine::Ref;
using KestroEngine::WebRequest;

namespace GameNet {

KESTRO_DEFINE_TYPE(Http, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

Http::Http() {
    // Only the poll runs per frame.
    SetFrameHooks(kUpdate);
}

Http* Http::instance() {
    if (!s_instance) {
        auto object = KestroEngine::SceneObject::Create("Http");
        s_instance = Ref<Http>(object->AddComponent<Http>());
        KestroEngine::DontDestroyOnLoad(object.get());
    }
    return s_instance.get();
}

void Http::Queue(Ref<WebRequest> request, RequestInfo receivers, int timeout) {
    // The time-out is checked before the request joins the list: a refused one must not leave a request
    // there that never starts.
    request->setTimeout(timeout);
    // The list entry takes its own reference, which keeps the request alive until delivery; the
    // local one is still needed for the send below.
    receivers.req = request;
    instance()->m_requests.push_back(std::move(receivers));
    request->SendWebRequest();
}

// The caller and the list entry share one signal, which Deliver completes later. If Queue throws,
// the caller gets the exception and no signal.
Ref<WaitForSignal> Http::QueueWithSignal(Ref<WebRequest> request, int timeout) {
    auto signal = KestroEngine::MakeRef<WaitForSignal>();
    Queue(std::move(request), RequestInfo{.signal = signal}, timeout);
    return signal;
}

// The fields must be read first because the request is built from them; Apply then adds the
// content type and headers to the finished request. Either step can throw, and both come before
// Queue, so nothing has been sent by then.
Ref<WebRequest> Http::MakePost(const std::string& url, const std::string& jsonData) {
    const auto description = HttpDescription::Read(jsonData);
    auto request = WebRequest::Post(url, HttpDescription::Fields(description));
    HttpDescription::Apply(description, *request);
    return request;
}

// Text that is not a JSON object becomes null in Read and is refused only by Apply, after the
// request is built but before it is queued. "fields" is not looked at here.
Ref<WebRequest> Http::MakeMultipart(const std::string& url, const std::string& jsonData,
                                    std::vector<uint8_t> bodyData) {
    const auto description = HttpDescription::Read(jsonData);
    KestroEngine::MultipartSection section;
    section.data = std::move(bodyData);
    auto request = WebRequest::Post(url, std::vector<KestroEngine::MultipartSection>{std::move(section)});
    HttpDescription::Apply(description, *request);
    return request;
}

Ref<WebRequest> Http::MakeRaw(const std::string& url, const std::string& jsonData,
                              std::vector<uint8_t> bodyData) {
    const auto description = HttpDescription::Read(jsonData);
    auto request = WebRequest::PostRaw(url, std::move(bodyData));
    HttpDescription::Apply(description, *request);
    return request;
}

void Http::Get(const std::string& url, CallbackHttp callback, int timeout) {
    Queue(WebRequest::Get(url), RequestInfo{.callback = std::move(callback)}, timeout);
}

void Http::Post(const std::string& url, const std::string& jsonData, CallbackHttp callback, int timeout) {
    Queue(MakePost(url, jsonData), RequestInfo{.callback = std::move(callback)}, timeout);
}

void Http::PostMultipartFormData(const std::string& url, const std::string& jsonData,
                                 std::vector<uint8_t> bodyData, CallbackHttp callback, int timeout) {
    Queue(MakeMultipart(url, jsonData, std::move(bodyData)), RequestInfo{.callback = std::move(callback)},
          timeout);
}

void Http::PostRawData(const std::string& url, const std::string& jsonData, std::vector<uint8_t> bodyData,
                       CallbackHttp callback, int timeout) {
    Queue(MakeRaw(url, jsonData, std::move(bodyData)), RequestInfo{.callback = std::move(callback)}, timeout);
}

// The result goes to callbackTexture, the receiver Deliver calls with an image instead of a text.
void Http::DownloadTexture(const std::string& url, bool nonReadable, CallbackTextureHttp callbackTexture,
                           int timeout) {
    Queue(WebRequest::GetTexture(url, nonReadable),
          RequestInfo{.callbackTexture = std::move(callbackTexture)}, timeout);
}

Ref<WaitForSignal> Http::GetWaitForSignal(const std::string& url, int timeout) {
    return QueueWithSignal(WebRequest::Get(url), timeout);
}

// The request is made before the signal, so a malformed description throws here and does not show
// up as an error on the signal.
Ref<WaitForSignal> Http::PostWaitForSignal(const std::string& url, const std::string& jsonData, int timeout) {
    return QueueWithSignal(MakePost(url, jsonData), timeout);
}

Ref<WaitForSignal> Http::PostMultipartFormDataWaitForSignal(const std::string& url,
                                                            const std::string& jsonData,
                                                            std::vector<uint8_t> bodyData, int timeout) {
    return QueueWithSignal(MakeMultipart(url, jsonData, std::move(bodyData)), timeout);
}

Ref<WaitForSignal> Http::PostRawDataWaitForSignal(const std::string& url, const std::string& jsonData,
                                                  std::vector<uint8_t> bodyData, int timeout) {
    return QueueWithSignal(MakeRaw(url, jsonData, std::move(bodyData)), timeout);
}

Ref<WaitForSignal> Http::DownloadTextureWaitForSignal(const std::string& url, bool nonReadable, int timeout) {
    return QueueWithSignal(WebRequest::GetTexture(url, nonReadable), timeout);
}

// Runs the first receiver that is set. On success either text or image is filled, depending on the
// kind of download; on failure both stay empty. A 404, for example, gives an error text, no answer
// text and a null image.
void Http::Deliver(const RequestInfo& info) {
    const WebRequest& request = *info.req;
    const std::optional<std::string> error = GetKestroWebRequestError(request);
    const bool succeeded = !error || error->empty();
    const bool texture = request.isTextureDownload();
    std::optional<std::string> text;
    if (succeeded && !texture) text = request.text();
    Ref<KestroEngine::Texture2D> image = succeeded && texture ? request.texture() : nullptr;

    if (info.callback) {
        info.callback(error, text);
    } else if (info.callbackTexture) {
        info.callbackTexture(error, image);
    } else if (info.signal) {
        // Error and value are set before the done flag, so whoever sees the signal done also finds
        // its result. A failed request stores the null image as its value.
        info.signal->setError(error);
        if (text)
            info.signal->setCurrentText(std::move(*text));
        else
            info.signal->setCurrent(image);
        info.signal->setIsDone(true);
    } else if (!succeeded) {
        // Without a receiver a success is dropped silently and only a failure is logged. The error
        // can be dereferenced here because a failure means it holds a text that is not empty.
        KestroEngine::Log::Warning("request " + LoggedUrl(request.url()) + " error: " + *error);
    }
}

void Http::Update() {
    // A callback may destroy this component; the reference keeps the object alive until the loop
    // has ended.
    const Ref<Http> keep(this);
    // Newest first. A callback may queue requests (appended, so polled from the next frame) or destroy
    // this queue (the list is emptied).
    for (size_t i = m_requests.size(); i > 0;) {
        --i;
        if (!m_requests[i].req->isDone()) continue;
        // The entry is moved out and erased before its callback runs. The callback can then change
        // m_requests without touching info, and the same answer cannot be delivered twice.
        const RequestInfo info = std::move(m_requests[i]);
        m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(i));
        // One failing callback is logged (a script error with its traceback); the others still arrive.
        try {
            Deliver(info);
        } catch (const std::exception& e) {
            KestroEngine::Log::Exception("request " + LoggedUrl(info.req->url()) + " callback failed: ", e);
        }
        // If entry 3 was just delivered and its callback emptied the list, i drops from 3 to 0 and
        // the loop ends. If the callback only appended requests, i stays 3 and entry 2 is next.
        i = std::min(i, m_requests.size());
    }
}

void Http::OnDestroy() {
    // Cleared before any receiver runs, so a callback that sends a new request gets a new queue
    // from instance() and not the one being destroyed.
    if (s_instance.get() == this) s_instance = nullptr;
    // The loop below walks a local list, so callbacks that reach m_requests cannot invalidate its
    // iterators.
    std::vector<RequestInfo> pending = std::move(m_requests);
    m_requests.clear();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        // A finished request keeps its own answer; one still running ends as aborted.
        it->req->Abort();
        // Caught for each entry, so one throwing callback neither keeps the remaining receivers
        // waiting nor skips the base class's OnDestroy.
        try {
            Deliver(*it);
        } catch (const std::exception& e) {
            KestroEngine::Log::Error("request " + LoggedUrl(it->req->url()) +
                                     " callback failed: " + e.what());
        }
    }
    ScriptComponent::OnDestroy();
}

}  // namespace GameNet
