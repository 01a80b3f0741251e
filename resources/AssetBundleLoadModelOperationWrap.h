#pragma once

namespace KestroLua {
class Registrar;
}

// Registers after AssetBundleLoadOperationWrap, its base.
struct AssetBundleLoadModelOperationWrap {
    static void Register(KestroLua::Registrar& reg);
};
