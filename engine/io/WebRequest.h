#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/io/WebForm.h"

namespace KestroEngine {

class WebClient;
class WebTransfer;
class WebRequest;

// What SendWebRequest hands back: done on the main thread when the request has finished. Holds the request,
// so keeping only the operation keeps the request going.
class WebRequestAsyncOperation : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(Ref<WebRequest> request);
    ~WebRequestAsyncOperation() override;

    const Ref<WebRequest>& webRequest() const noexcept { return m_request; }

    std::string_view typeName() const noexcept override { return "WebRequestAsyncOperation"; }

private:
    friend class WebRequest;
    Ref<WebRequest> m_request;
};

// One HTTP or HTTPS request. Configure it, send it once, then read the answer on the main thread once it
// is done. The answer's status code is not an error by itself: `error()` holds transport failures (and a
// texture that does not decode); a 404 is a finished request with responseCode() 404.
//
// Make requests with MakeRef or the factories. A request dropped before it finishes is cancelled.
class WebRequest : public Object {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    WebRequest(std::string url, std::string method = "GET");
    ~WebRequest() override;

    static Ref<WebRequest> Get(std::string url);
    // Form POST, fields url-encoded.
    static Ref<WebRequest> Post(std::string url, const FormFields& fields);
    // Multipart form POST.
    static Ref<WebRequest> Post(std::string url, const std::vector<MultipartSection>& sections);
    // POST of `body` as it stands.
    static Ref<WebRequest> PostRaw(std::string url, std::vector<uint8_t> body,
                                   std::string contentType = "application/octet-stream");
    // GET whose answer is decoded as a PNG or JPEG texture; `nonReadable` drops the pixels after decoding.
    static Ref<WebRequest> GetTexture(std::string url, bool nonReadable = false);

    const std::string& url() const noexcept { return m_url; }
    const std::string& method() const noexcept { return m_method; }

    // Throws std::invalid_argument for a name that is not an HTTP token, a value holding a line break or
    // NUL, or Content-Length / Transfer-Encoding (the transfer sets those). Throws std::logic_error once
    // sent. Setting a header again replaces it; an empty value sends the header empty.
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;

    // The body to upload and its type. The type becomes the Content-Type unless that header was set.
    void SetUploadData(std::vector<uint8_t> body, std::string contentType);
    bool hasUpload() const noexcept { return m_upload.has_value(); }
    const std::string& uploadContentType() const noexcept { return m_uploadContentType; }
    // Ignored by requests without an upload.
    void setUploadContentType(std::string contentType);

    // Whole seconds; 0 means no limit. Throws std::invalid_argument when negative.
    int timeout() const noexcept { return m_timeout; }
    void setTimeout(int seconds);
    // Redirects followed before the redirect itself is the answer; 0 follows none.
    int redirectLimit() const noexcept { return m_redirectLimit; }
    void setRedirectLimit(int limit);

    // Throws std::logic_error when called twice.
    Ref<WebRequestAsyncOperation> SendWebRequest();
    Ref<WebRequestAsyncOperation> SendWebRequest(std::shared_ptr<WebClient> client);
    // Stops a request in flight: done at once with "Request aborted". Nothing happens once done.
    void Abort();

    bool isSent() const noexcept { return m_sent; }
    bool isDone() const noexcept { return m_done; }
    Result result() const noexcept { return m_result; }
    int64_t responseCode() const noexcept { return m_responseCode; }
    // Empty on success and while running.
    const std::string& error() const noexcept { return m_error; }

    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const noexcept {
        return m_responseHeaders;
    }

    // 0..1; 0 while the size is unknown, 1 once done.
    float downloadProgress() const noexcept;
    float uploadProgress() const noexcept;
    uint64_t downloadedBytes() const noexcept;
    uint64_t uploadedBytes() const noexcept;

    // The body of the answer (also for texture downloads); text() drops a UTF-8 byte-order mark.
    const std::vector<uint8_t>& bytes() const noexcept { return m_data; }
    // Hands the body over without a copy; bytes() is empty afterwards.
    std::vector<uint8_t> TakeBytes();
    // Before sending: the body's MD5 is computed on the transfer thread while it arrives, so a large
    // download is checked without a second pass on the main thread.
    void setDigestBody(bool digest);
    // The body's MD5 once done with setDigestBody(true); invalid otherwise.
    const PackHash& bodyHash() const noexcept { return m_bodyHash; }
    std::string text() const;

    bool isTextureDownload() const noexcept { return m_textureDownload; }
    // The decoded texture of a successful texture download; null otherwise.
    const Ref<Texture2D>& texture() const noexcept { return m_texture; }

    std::string_view typeName() const noexcept override { return "WebRequest"; }

private:
    friend class WebRequestAsyncOperation;

    void RequireNotSent(const char* what) const;
    std::shared_ptr<WebTransfer> MakeTransfer();
    void OnTransferDone(WebTransfer& transfer);
    void OnTransferProgress();
    void Finish();

    std::string m_url;
    std::string m_method;
    std::vector<std::pair<std::string, std::string>> m_requestHeaders;
    std::optional<std::vector<uint8_t>> m_upload;
    std::string m_uploadContentType;
    int m_timeout = 0;
    int m_redirectLimit = 32;
    bool m_textureDownload = false;
    bool m_textureNonReadable = false;
    bool m_digestBody = false;
    PackHash m_bodyHash;

    bool m_sent = false;
    bool m_done = false;
    std::shared_ptr<WebClient> m_client;
    std::shared_ptr<WebTransfer> m_transfer;
    WebRequestAsyncOperation* m_operation = nullptr;  // not owning; the operation clears it when it goes

    Result m_result = Result::InProgress;
    int64_t m_responseCode = 0;
    std::string m_error;
    std::vector<std::pair<std::string, std::string>> m_responseHeaders;
    std::vector<uint8_t> m_data;
    Ref<Texture2D> m_texture;
    uint64_t m_downloaded = 0, m_uploaded = 0;
};

// Text of a body, without a leading UTF-8 byte-order mark.
std::string BodyText(const std::vector<uint8_t>& bytes);

}  // namespace KestroEngine
