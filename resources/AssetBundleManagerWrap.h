#pragma once

namespace KestroLua {
class Registrar;
}

// The pack manager as the static module "AssetBundleManager"; scripts never see its component.
struct AssetBundleManagerWrap {
    static void Register(KestroLua::Registrar& reg);
};
