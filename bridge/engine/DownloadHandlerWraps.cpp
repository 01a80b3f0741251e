#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/DownloadHandlers.h"
#include "bridge/engine/StackBytes.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// GetContent(request): the content of the request's own handler, which must be of that kind.
template <class H>
H& HandlerOfKind(WebRequest& request, Ref<DownloadHandler>& keep) {
    keep = DownloadHandler::Of(request);
    auto* handler = dynamic_cast<H*>(keep.get());
    if (!handler) throw ScriptError("the request's download handler is a " + std::string(keep->typeName()));
    return *handler;
}

}  // namespace

void DownloadHandlerWrap::Register(Registrar& reg) {
    reg.Class<DownloadHandler, Object>("DownloadHandler")
        .Property("isDone", &DownloadHandler::isDone)
        .Property("data", [](const DownloadHandler& h) { return Bytes(h.data()); })
        .Property("text", &DownloadHandler::text)
        .Property("error", &DownloadHandler::error);
}

void DownloadHandlerTextureWrap::Register(Registrar& reg) {
    reg.Class<DownloadHandlerTexture, DownloadHandler>("DownloadHandlerTexture")
        .Factory([](std::optional<bool> readable) {
            return MakeRef<DownloadHandlerTexture>(readable.value_or(true));
        })
        .Static("GetContent",
                [](WebRequest& request) {
                    Ref<DownloadHandler> keep;
                    return HandlerOfKind<DownloadHandlerTexture>(request, keep).texture();
                })
        .Property("texture", [](DownloadHandlerTexture& h) { return h.texture(); });
}

void DownloadHandlerResourcePackWrap::Register(Registrar& reg) {
    reg.Class<DownloadHandlerResourcePack, DownloadHandler>("DownloadHandlerResourcePack")
        .Factory(
            [](std::optional<uint32_t> crc) { return MakeRef<DownloadHandlerResourcePack>(crc.value_or(0)); })
        .Static("GetContent",
                [](WebRequest& request) {
                    Ref<DownloadHandler> keep;
                    return HandlerOfKind<DownloadHandlerResourcePack>(request, keep).resourcePack();
                })
        .Property("resourcePack", [](DownloadHandlerResourcePack& h) { return h.resourcePack(); });
}

void DownloadHandlerBufferWrap::Register(Registrar& reg) {
    reg.Class<DownloadHandlerBuffer, DownloadHandler>("DownloadHandlerBuffer")
        .Factory([] { return MakeRef<DownloadHandlerBuffer>(); })
        .Static("GetContent", [](WebRequest& request) { return DownloadHandler::Of(request)->text(); });
}

}  // namespace KestroLua
