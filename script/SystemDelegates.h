#pragma once

#include "bridge/Delegate.h"
#include "bridge/engine/EngineDelegates.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"

// The runtime's own callback types, which scripts make in module "System". Each has its own tag, so the
// runtime's argument-less action and the UI toolkit's (UIAction) are two types, as the host's members that
// take them expect.
namespace System {

struct ActionTag;
struct PredicateIntTag;
struct ActionIntTag;
struct ComparisonIntTag;
struct ActionSceneObjectTag;

using Action = KestroLua::Delegate<void(), ActionTag>;
using Predicate_int = KestroLua::Delegate<bool(int), PredicateIntTag>;
using Action_int = KestroLua::Delegate<void(int), ActionIntTag>;
using Comparison_int = KestroLua::Delegate<int(int, int), ComparisonIntTag>;
using Action_Font = KestroLua::FontAction;
using Action_SceneObject = KestroLua::Delegate<void(KestroEngine::SceneObject*), ActionSceneObjectTag>;

}  // namespace System
