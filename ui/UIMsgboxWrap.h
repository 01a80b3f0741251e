#pragma once

namespace KestroLua {
class Registrar;
}

struct UIMsgboxWrap {
    static void Register(KestroLua::Registrar& reg);
};

// The enumeration UIMsgbox::Style, registered as "Style" into the module currently open ("UIMsgbox").
struct UIMsgbox_StyleWrap {
    static void Register(KestroLua::Registrar& reg);
};
