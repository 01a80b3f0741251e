#pragma once

namespace KestroLua {
class Registrar;
}

// Registers after AssetBundleLoadOperationWrap, its base.
struct AssetBundleLoadLevelOperationWrap {
    static void Register(KestroLua::Registrar& reg);
};
