#pragma once

namespace KestroLua {
class Registrar;
}

// The rich text for scripts; its callback constructor "HyperlinkAction" goes into module "RichText" with
// the other callback constructors.
struct RichTextWrap {
    static void Register(KestroLua::Registrar& reg);
    static void RegisterCallbacks(KestroLua::Registrar& reg);
};
