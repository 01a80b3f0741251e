#pragma once

#include "bridge/Delegate.h"

struct UIActionTag;

// The UI toolkit's argument-less action: C++ callables and Lua functions alike, combined with Add and taken
// out again with Remove (a Lua function is the same target each time it is passed, through the delegate
// cache), so AddOnFinished and RemoveOnFinished pair up.
using UIAction = KestroLua::Delegate<void(), UIActionTag>;
