#pragma once

#include <string_view>

#include "bridge/Bridge.h"
#include "ui/UIBase.h"

// The registration of a window class, on UIBase, so an instance that reaches scripts answers the window
// members.
template <class T>
KestroLua::ClassBuilder<T> WindowClass(KestroLua::Registrar& reg, std::string_view name) {
    return reg.Class<T, UIBase>(name);
}
