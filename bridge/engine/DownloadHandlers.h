#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/io/WebRequest.h"

// The download handlers scripts construct and read. The engine's WebRequest keeps its answer itself;
// a handler reads one request's answer as its kind: the body, a decoded texture or an opened pack.
namespace KestroLua {

class ScriptWebRequest;

class DownloadHandler : public KestroEngine::Object {
public:
    DownloadHandler() = default;
    ~DownloadHandler() override;
    DownloadHandler(const DownloadHandler&) = delete;
    DownloadHandler& operator=(const DownloadHandler&) = delete;

    // The request read; null until the handler is set on one, and once that request is gone.
    const KestroEngine::WebRequest* request() const noexcept { return m_request; }
    bool isDone() const noexcept { return m_request && m_request->isDone(); }
    // The answer's body; empty until done.
    const std::vector<uint8_t>& data() const noexcept;
    std::string text() const;
    // Why the content of a finished request is missing (it did not decode, open or match its CRC). The
    // request's own failures are the request's error.
    const std::string& error() const noexcept { return m_error; }

    std::string_view typeName() const noexcept override { return "DownloadHandler"; }

    // The handler scripts see for a request: the one set on a request made by a script, else a view of
    // the request's answer (a texture handler for texture downloads, a buffer handler otherwise).
    static KestroEngine::Ref<DownloadHandler> Of(KestroEngine::WebRequest& request);

protected:
    // Done with a 2xx answer and no transport error: the body is the content.
    bool answered() const noexcept;
    void SetError(std::string error) { m_error = std::move(error); }

private:
    friend class ScriptWebRequest;
    void Attach(KestroEngine::WebRequest& request) noexcept { m_request = &request; }
    void Detach() noexcept { m_request = nullptr; }

    // A view keeps the request it reads; a handler set on a request is owned by it instead.
    KestroEngine::Ref<KestroEngine::WebRequest> m_keep;
    KestroEngine::WebRequest* m_request = nullptr;
    std::string m_error;
};

class DownloadHandlerBuffer final : public DownloadHandler {
public:
    std::string_view typeName() const noexcept override { return "DownloadHandlerBuffer"; }
};

class DownloadHandlerTexture final : public DownloadHandler {
public:
    explicit DownloadHandlerTexture(bool readable = true) : m_readable(readable) {}

    // The texture of a texture download, else the body decoded once (non-readable unless asked);
    // null until done, for an answer that is not 2xx, and when the body does not decode.
    KestroEngine::Ref<KestroEngine::Texture2D> texture();
    bool readable() const noexcept { return m_readable; }

    std::string_view typeName() const noexcept override { return "DownloadHandlerTexture"; }

private:
    bool m_readable;
    bool m_tried = false;
    KestroEngine::Ref<KestroEngine::Texture2D> m_texture;
};

class DownloadHandlerResourcePack final : public DownloadHandler {
public:
    // A CRC other than 0 must match the body's CRC32 before it is opened.
    explicit DownloadHandlerResourcePack(uint32_t crc = 0) : m_crc(crc) {}

    // The body opened as a pack, once, named after the address without its query; null until done and
    // when the body fails its CRC or is not a pack.
    KestroEngine::Ref<KestroEngine::ResourcePack> resourcePack();
    uint32_t crc() const noexcept { return m_crc; }

    std::string_view typeName() const noexcept override { return "DownloadHandlerResourcePack"; }

private:
    uint32_t m_crc;
    bool m_tried = false;
    KestroEngine::Ref<KestroEngine::ResourcePack> m_pack;
};

// A web request made by a script: it owns the download handler the script gives it.
class ScriptWebRequest final : public KestroEngine::WebRequest {
public:
    using WebRequest::WebRequest;
    ~ScriptWebRequest() override;

    // A buffer handler until a script sets another.
    DownloadHandler& downloadHandler();
    // Throws std::logic_error once sent and for a handler that already reads a request; null goes back
    // to a buffer handler.
    void setDownloadHandler(KestroEngine::Ref<DownloadHandler> handler);

private:
    KestroEngine::Ref<DownloadHandler> m_handler;
};

}  // namespace KestroLua
