#pragma once

namespace KestroLua {
class Registrar;
}

// Texture bindings as the static module "Texture2DReferenceBind".
struct Texture2DReferenceBindWrap {
    static void Register(KestroLua::Registrar& reg);
};
