#pragma once

#include "bridge/Bridge.h"
#include "bridge/engine/ui/EnumArg.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace KestroLua {

// The members every control shares with the toolkit's selectable base, which scripts do not see as a class
// of its own: each control lists them first.
template <class T>
ClassBuilder<T>& SelectableMembers(ClassBuilder<T>& cls) {
    using KestroEngine::Graphic;
    using KestroEngine::Selectable;
    return cls.Property("interactable", &T::interactable, &T::setInteractable)
        .Property(
            "transition", &T::transition,
            [](T& s, int t) { s.setTransition(EnumInRange<Selectable::Transition>(t, 3, "transition")); })
        .Property("targetGraphic", &T::targetGraphic,
                  [](T& s, Graphic* g) { s.setTargetGraphic(KestroEngine::Ref<Graphic>(g)); })
        .Property("image", &T::image)
        .Method("IsInteractable", &T::IsInteractable)
        .Method("Select", &T::Select);
}

}  // namespace KestroLua
