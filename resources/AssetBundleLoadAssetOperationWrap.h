#pragma once

namespace KestroLua {
class Registrar;
}

// Registers after AssetBundleLoadOperationWrap, its base.
struct AssetBundleLoadAssetOperationWrap {
    static void Register(KestroLua::Registrar& reg);
};
