#include "bridge/engine/DownloadHandlers.h"

#include <stdexcept>

#include "engine/io/PackCache.h"

namespace KestroLua {

using namespace KestroEngine;

DownloadHandler::~DownloadHandler() = default;

const std::vector<uint8_t>& DownloadHandler::data() const noexcept {
    static const std::vector<uint8_t> none;
    return isDone() ? m_request->bytes() : none;
}

std::string DownloadHandler::text() const {
    return BodyText(data());
}

bool DownloadHandler::answered() const noexcept {
    if (!isDone() || !m_request->error().empty()) return false;
    return m_request->responseCode() >= 200 && m_request->responseCode() < 300;
}

Ref<DownloadHandler> DownloadHandler::Of(WebRequest& request) {
    if (auto* own = dynamic_cast<ScriptWebRequest*>(&request))
        return Ref<DownloadHandler>(&own->downloadHandler());
    Ref<DownloadHandler> view;
    if (request.isTextureDownload())
        view = MakeRef<DownloadHandlerTexture>();
    else
        view = MakeRef<DownloadHandlerBuffer>();
    view->m_keep = Ref<WebRequest>(&request);
    view->m_request = &request;
    return view;
}

Ref<Texture2D> DownloadHandlerTexture::texture() {
    if (!isDone()) return nullptr;
    if (request()->isTextureDownload()) return request()->texture();
    if (m_tried) return m_texture;
    m_tried = true;
    if (!answered()) return nullptr;
    std::string error;
    m_texture = Texture2D::Decode(data(), &error);
    if (!m_texture) {
        SetError("Texture decode failed: " + error);
        return nullptr;
    }
    if (!m_readable) m_texture->Apply(true);
    return m_texture;
}

Ref<ResourcePack> DownloadHandlerResourcePack::resourcePack() {
    if (!isDone() || m_tried) return m_pack;
    m_tried = true;
    if (!answered()) return nullptr;
    const std::string& url = request()->url();
    const std::string name = url.substr(0, url.find('?'));
    if (m_crc != 0) {
        const uint32_t actual = PackCache::Crc32(data());
        if (actual != m_crc) {
            SetError("CRC mismatch for " + name + ": expected " + std::to_string(m_crc) + ", got " +
                     std::to_string(actual));
            return nullptr;
        }
    }
    std::string error;
    m_pack = ResourcePack::LoadFromMemory(data(), name, &error);
    if (!m_pack) SetError(std::move(error));
    return m_pack;
}

ScriptWebRequest::~ScriptWebRequest() {
    if (m_handler) m_handler->Detach();
}

DownloadHandler& ScriptWebRequest::downloadHandler() {
    if (!m_handler) {
        m_handler = MakeRef<DownloadHandlerBuffer>();
        m_handler->Attach(*this);
    }
    return *m_handler;
}

void ScriptWebRequest::setDownloadHandler(Ref<DownloadHandler> handler) {
    if (isSent()) throw std::logic_error("WebRequest: download handler set after the request was sent");
    if (handler.get() == m_handler.get()) return;
    if (handler && handler->request())
        throw std::logic_error("WebRequest: the download handler already reads another request");
    if (m_handler) m_handler->Detach();
    m_handler = std::move(handler);
    if (m_handler) m_handler->Attach(*this);
}

}  // namespace KestroLua
