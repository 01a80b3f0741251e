#pragma once

namespace KestroLua {
class Registrar;
}

// Registers after AssetBundleLoadOperationWrap, its base.
struct AssetBundleLoadCombineOperationWrap {
    static void Register(KestroLua::Registrar& reg);
};
