#pragma once

#include "bridge/Registrar.h"

// Registrations of the engine's asset, pack, download and web classes. Each registers into the module
// currently open (the host opens "KestroEngine"); a class's registered base must come before it, except
// that LegacyDownload registers its base AsyncOperation itself when that is not there yet.
namespace KestroLua {

struct BuiltinResourcesWrap {
    static void Register(Registrar& reg);
};
struct LegacyDownloadWrap {
    static void Register(Registrar& reg);
};
struct ResourcePackWrap {
    static void Register(Registrar& reg);
};
struct PackManifestWrap {
    static void Register(Registrar& reg);
};
struct AsyncOperationWrap {
    static void Register(Registrar& reg);
};
// The pack's open and asset-load operations (base AsyncOperation).
struct ResourcePackLoadOperationWrap {
    static void Register(Registrar& reg);
};
struct AssetLoadOperationWrap {
    static void Register(Registrar& reg);
};
struct TextureWrap {
    static void Register(Registrar& reg);
};
struct Texture2DWrap {
    static void Register(Registrar& reg);
};

// The networking sub-module's classes: the web request with its send operation (base AsyncOperation),
// and the download handlers (base first).
struct WebRequestWrap {
    static void Register(Registrar& reg);
};
struct DownloadHandlerWrap {
    static void Register(Registrar& reg);
};
struct DownloadHandlerTextureWrap {
    static void Register(Registrar& reg);
};
struct DownloadHandlerResourcePackWrap {
    static void Register(Registrar& reg);
};
struct DownloadHandlerBufferWrap {
    static void Register(Registrar& reg);
};

// Opens "Networking" inside the module currently open, registers the five classes above, closes it.
void RegisterNetworkingModule(Registrar& reg);

}  // namespace KestroLua
