#pragma once

namespace KestroLua {
class Registrar;
}

// The plain pack operation, based on the root object; the other operation kinds register after it.
struct AssetBundleLoadOperationWrap {
    static void Register(KestroLua::Registrar& reg);
};
