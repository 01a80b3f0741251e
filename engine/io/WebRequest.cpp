/*
 * Takes one HTTP request from its settings through sending to a finished answer. The setters work
 * until sending, when the settings go into a transfer that the client runs and the caller receives
 * an operation. That operation owns the request, while the request points back without owning, so
 * the two form no cycle. A completed transfer and an abort both end in Finish, which saves the
 * byte counters, lets go of the transfer and completes the operation. The transfer's callbacks
 * hold a bare pointer to the request, so they must be cleared before the request goes away.
 */
#include "engine/io/WebRequest.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/WebClient.h"
#include "engine/io/WebTransfer.h"

namespace KestroEngine {

namespace {

constexpr char kAborted[] = "Request aborted";

bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because a string_view need not end in NUL; equal sizes keep the
    // bounded compare inside both.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool TokenChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

bool ValidHeaderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return TokenChar(c); });
}

bool ValidHeaderValue(std::string_view value) {
    // The explicit length of 3 keeps the NUL in the search set; built from the literal alone, the
    // view would end before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Only absolute http and https addresses without spaces or control bytes reach curl.
bool ValidUrl(std::string_view url) {
    const bool scheme = (url.size() > 7 && strncasecmp(url.data(), "http://", 7) == 0) ||
                        (url.size() > 8 && strncasecmp(url.data(), "https://", 8) == 0);
    return scheme &&
           std::none_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= ' ' || c == 127; });
}

// A total of 0 stands for an unknown size and also avoids a division by zero. The cap holds the
// result at 1 if more arrives than was announced: 150 of 100 gives 1.0.
float Fraction(uint64_t done, uint64_t total) {
    if (total == 0) return 0.0f;
    return std::min(1.0f, float(double(done) / double(total)));
}

}  // namespace

std::string BodyText(const std::vector<uint8_t>& bytes) {
    size_t skip = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
    return std::string(bytes.begin() + ptrdiff_t(skip), bytes.end());
}

// ---- operation ----

WebRequestAsyncOperation::WebRequestAsyncOperation(Ref<WebRequest> request) : m_request(std::move(request)) {}

WebRequestAsyncOperation::~WebRequestAsyncOperation() {
    // Runs before the member m_request is released, so the request is still alive here. Clearing
    // the back pointer stops later progress or completion from reaching a destroyed operation.
    if (m_request && m_request->m_operation == this) m_request->m_operation = nullptr;
}

// ---- request ----

WebRequest::WebRequest(std::string url, std::string method)
    : m_url(std::move(url)), m_method(std::move(method)) {
    // The method has to be a non-empty token, which keeps spaces and line breaks out of the
    // request line. Case is folded only afterwards, so "get" is accepted and stored as "GET".
    if (!ValidHeaderName(m_method)) throw std::invalid_argument("invalid HTTP method: " + m_method);
    std::transform(m_method.begin(), m_method.end(), m_method.begin(),
                   [](unsigned char c) { return char(toupper(c)); });
}

// A null transfer means the request was never sent or Finish has already run. Otherwise the client
// may share the transfer and outlive this object, so the callbacks that captured `this` are
// cleared before cancelling.
WebRequest::~WebRequest() {
    if (!m_transfer) return;
    m_transfer->onComplete = nullptr;
    m_transfer->onProgress = nullptr;
    if (!m_done && m_client) m_client->Cancel(m_transfer);
}

Ref<WebRequest> WebRequest::Get(std::string url) {
    return MakeRef<WebRequest>(std::move(url), "GET");
}

Ref<WebRequest> WebRequest::Post(std::string url, const FormFields& fields) {
    auto request = MakeRef<WebRequest>(std::move(url), "POST");
    const std::string encoded = UrlEncodeForm(fields);
    request->SetUploadData(std::vector<uint8_t>(encoded.begin(), encoded.end()),
                           "application/x-www-form-urlencoded");
    return request;
}

Ref<WebRequest> WebRequest::Post(std::string url, const std::vector<MultipartSection>& sections) {
    auto request = MakeRef<WebRequest>(std::move(url), "POST");
    MultipartBody body = EncodeMultipart(sections);
    request->SetUploadData(std::move(body.bytes), std::move(body.contentType));
    return request;
}

Ref<WebRequest> WebRequest::PostRaw(std::string url, std::vector<uint8_t> body, std::string contentType) {
    auto request = MakeRef<WebRequest>(std::move(url), "POST");
    request->SetUploadData(std::move(body), std::move(contentType));
    return request;
}

Ref<WebRequest> WebRequest::GetTexture(std::string url, bool nonReadable) {
    auto request = MakeRef<WebRequest>(std::move(url), "GET");
    request->m_textureDownload = true;
    request->m_textureNonReadable = nonReadable;
    return request;
}

void WebRequest::RequireNotSent(const char* what) const {
    if (m_sent) throw std::logic_error(std::string("WebRequest: ") + what + " after the request was sent");
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    RequireNotSent("SetRequestHeader");
    if (!ValidHeaderName(name))
        throw std::invalid_argument("invalid request header name: \"" + std::string(name) + "\"");
    if (!ValidHeaderValue(value))
        throw std::invalid_argument("request header \"" + std::string(name) + "\" holds a line break or NUL");
    if (SameName(name, "Content-Length") || SameName(name, "Transfer-Encoding"))
        throw std::invalid_argument("request header \"" + std::string(name) + "\" is set by the transfer");
    for (auto& [key, existing] : m_requestHeaders) {
        if (SameName(key, name)) {
            // Only the value changes; the first spelling and position stay. Setting "accept" after
            // "Accept" still sends "Accept".
            existing = value;
            return;
        }
    }
    m_requestHeaders.emplace_back(name, value);
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [key, value] : m_requestHeaders)
        if (SameName(key, name)) return value;
    return std::nullopt;
}

void WebRequest::SetUploadData(std::vector<uint8_t> body, std::string contentType) {
    RequireNotSent("SetUploadData");
    m_upload = std::move(body);
    setUploadContentType(std::move(contentType));
}

void WebRequest::setUploadContentType(std::string contentType) {
    RequireNotSent("setUploadContentType");
    if (!ValidHeaderValue(contentType))
        throw std::invalid_argument("upload content type holds a line break or NUL");
    m_uploadContentType = std::move(contentType);
}

void WebRequest::setTimeout(int seconds) {
    RequireNotSent("setTimeout");
    if (seconds < 0) throw std::invalid_argument("timeout must be 0 (none) or more seconds");
    m_timeout = seconds;
}

void WebRequest::setRedirectLimit(int limit) {
    RequireNotSent("setRedirectLimit");
    // A negative limit is raised to 0 here, whereas setTimeout throws for a negative value.
    m_redirectLimit = std::max(limit, 0);
}

// Copies the settings but moves the upload out, so hasUpload() turns false once sent and a second
// call would produce a transfer without a body. SendWebRequest's check on m_sent keeps it to one
// call.
std::shared_ptr<WebTransfer> WebRequest::MakeTransfer() {
    auto transfer = std::make_shared<WebTransfer>();
    WebTransfer::Spec& spec = transfer->spec;
    spec.url = m_url;
    spec.method = m_method;
    spec.timeoutSeconds = m_timeout;
    spec.redirectLimit = m_redirectLimit;
    bool hasContentType = false;
    for (const auto& [name, value] : m_requestHeaders) {
        hasContentType = hasContentType || SameName(name, "Content-Type");
        // "Name;" is curl's way of sending a header with an empty value.
        spec.headers.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    // Tests whether an upload was set, not its size, so an empty body still counts as one and
    // brings its content type along.
    if (m_upload) {
        if (!hasContentType && !m_uploadContentType.empty())
            spec.headers.push_back("Content-Type: " + m_uploadContentType);
        spec.body = std::move(m_upload);
        m_upload.reset();
    }
    if (m_textureDownload) {
        const bool nonReadable = m_textureNonReadable;
        // Captures a copy of the flag and not `this`, so the decoding never touches the request,
        // which may be gone by then.
        transfer->finishOnWorker = [nonReadable](WebTransfer& t) {
            // An answer outside 200 to 299 is left undecoded. An error page sent with a 404 is
            // therefore reported by its status and not as a failed decode.
            if (t.responseCode < 200 || t.responseCode >= 300) return;
            std::string error;
            Ref<Texture2D> texture = Texture2D::Decode(t.data, &error);
            if (!texture) {
                // Sets the error but leaves transportFailed alone, which is how OnTransferDone
                // tells a bad image from a lost connection.
                t.error = "Texture decode failed: " + error;
                return;
            }
            texture->Apply(nonReadable);
            t.product = std::move(texture);
        };
    }
    transfer->spec.digestBody = m_digestBody;
    transfer->onComplete = [this](WebTransfer& t) { OnTransferDone(t); };
    transfer->onProgress = [this](WebTransfer&) { OnTransferProgress(); };
    return transfer;
}

Ref<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    return SendWebRequest(WebClient::Shared());
}

Ref<WebRequestAsyncOperation> WebRequest::SendWebRequest(std::shared_ptr<WebClient> client) {
    if (m_sent) throw std::logic_error("WebRequest: SendWebRequest called twice for " + m_url);
    // Set before anything else, so from here on the setters throw and a second send is refused.
    m_sent = true;
    auto operation = MakeRef<WebRequestAsyncOperation>(Ref<WebRequest>(this));
    // The operation, client and transfer are all in place before the transfer starts or its
    // completion is posted, because Finish, Abort and the progress callback read them.
    m_operation = operation.get();
    m_client = std::move(client);
    m_transfer = MakeTransfer();
    if (!ValidUrl(m_url)) {
        // Reported like any failure, on a later drain, so callers see one way of finishing.
        m_transfer->transportFailed = true;
        m_transfer->error = "Invalid URL: " + m_url;
        // The lambda shares ownership of the transfer and not of the request, so the transfer
        // survives until the queue runs even if the request is dropped first.
        MainThreadQueue::Main().Post([transfer = m_transfer] { transfer->DeliverCompletion(); });
    } else {
        m_client->Start(m_transfer);
    }
    return operation;
}

void WebRequest::Abort() {
    if (!m_sent || m_done) return;
    // Cleared before cancelling, so a completion that is already queued cannot finish this request
    // a second time.
    m_transfer->onComplete = nullptr;
    m_transfer->onProgress = nullptr;
    if (m_client) m_client->Cancel(m_transfer);
    m_result = Result::ConnectionError;
    m_error = kAborted;
    // A cancelled transfer reports nothing, so the operation has to be completed from here, before
    // Abort returns.
    Finish();
}

// Moves the answer out of the transfer and then picks the result; the first matching test wins:
// transport failure, then any other error text, then the status. A 404 with no error text becomes
// ProtocolError and leaves error() empty, while a 302 left unfollowed counts as Success.
void WebRequest::OnTransferDone(WebTransfer& transfer) {
    m_responseCode = transfer.responseCode;
    m_responseHeaders = std::move(transfer.responseHeaders);
    m_data = std::move(transfer.data);
    if (transfer.spec.digestBody) m_bodyHash = transfer.bodyHash;
    m_error = std::move(transfer.error);
    m_texture = RefCast<Texture2D>(transfer.product);
    transfer.product = nullptr;
    if (transfer.transportFailed)
        m_result = Result::ConnectionError;
    else if (!m_error.empty())
        m_result = Result::DataProcessingError;
    else if (m_responseCode >= 400)
        m_result = Result::ProtocolError;
    else
        m_result = Result::Success;
    // Finish drops this request's hold on the transfer, so `transfer` must not be used after this
    // call.
    Finish();
}

void WebRequest::OnTransferProgress() {
    if (m_operation) m_operation->SetProgress(downloadProgress());
}

// Order matters: the counters are saved before the transfer is released, and m_done is set before
// the operation completes, so handlers already see a finished request and an Abort from inside one
// returns at once.
void WebRequest::Finish() {
    if (m_transfer) {
        m_downloaded = m_transfer->downloadedBytes.load();
        m_uploaded = m_transfer->uploadedBytes.load();
        m_transfer.reset();
    }
    m_done = true;
    // Handlers may drop the last handles to the operation and to this request while it completes.
    Ref<WebRequest> keepSelf = refCount() > 0 ? Ref<WebRequest>(this) : nullptr;
    if (m_operation) {
        // m_operation does not own, so this handle keeps the operation alive until Complete
        // returns.
        Ref<WebRequestAsyncOperation> operation(m_operation);
        operation->Complete(m_error);
    }
}

// Repeated headers are joined in order of arrival: "a" and "b" give "a, b". No match gives
// nullopt, which differs from a header that is present but empty.
std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    std::optional<std::string> joined;
    for (const auto& [key, value] : m_responseHeaders) {
        if (!SameName(key, name)) continue;
        if (joined)
            *joined += ", " + value;
        else
            joined = value;
    }
    return joined;
}

float WebRequest::downloadProgress() const noexcept {
    // Done means finished in whatever way, so a failed or aborted request also reports 1.
    if (m_done) return 1.0f;
    if (!m_transfer) return 0.0f;
    return Fraction(m_transfer->downloadedBytes.load(), m_transfer->downloadTotal.load());
}

float WebRequest::uploadProgress() const noexcept {
    if (m_done) return 1.0f;
    if (!m_transfer) return 0.0f;
    return Fraction(m_transfer->uploadedBytes.load(), m_transfer->uploadTotal.load());
}

uint64_t WebRequest::downloadedBytes() const noexcept {
    // Before sending the count is 0, while running it comes from the transfer's live counter, and
    // once done from the value Finish saved.
    if (m_done || !m_transfer) return m_done ? m_downloaded : 0;
    return m_transfer->downloadedBytes.load();
}

uint64_t WebRequest::uploadedBytes() const noexcept {
    if (m_done || !m_transfer) return m_done ? m_uploaded : 0;
    return m_transfer->uploadedBytes.load();
}

void WebRequest::setDigestBody(bool digest) {
    RequireNotSent("setDigestBody");
    m_digestBody = digest;
}

std::vector<uint8_t> WebRequest::TakeBytes() {
    // The hash is cleared along with the body it describes, so read bodyHash() before taking the
    // bytes.
    m_bodyHash = {};
    return std::exchange(m_data, {});
}

std::string WebRequest::text() const {
    return BodyText(m_data);
}

}  // namespace KestroEngine
