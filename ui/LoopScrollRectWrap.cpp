#include "ui/LoopScrollRectWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/SceneObject.h"
#include "ui/LoopScrollRect.h"

namespace {

// RefillCells takes exactly its offset: a missing one is not taken for 0.
int RefillCells(lua_State* L) {
    if (lua_gettop(L) != 2) throw KestroLua::ArgCountError(1, 1, lua_gettop(L) - 1);
    LoopScrollRect* self = KestroLua::Detail::CheckSelf<LoopScrollRect>(L);
    const int offset = KestroLua::Check<int>(L, 2);
    self->RefillCells(offset);
    return 0;
}

}  // namespace

// Shown on the engine's script component, as the host's components are; the list is a UI component, so
// only the behaviour's members (and not the script component's own) take it.
void LoopScrollRectWrap::Register(KestroLua::Registrar& reg) {
    using KestroEngine::RectTransform;
    using KestroEngine::SceneObject;
    reg.Class<LoopScrollRect, KestroEngine::ScriptComponent, KestroEngine::Behaviour>("LoopScrollRect")
        .Method("GetItemGlobalIndex",
                [](LoopScrollRect&, SceneObject* go) { return LoopScrollRect::GetItemGlobalIndex(go); })
        .Method("ClearCells", &LoopScrollRect::ClearCells)
        .Method("RefreshCells", &LoopScrollRect::RefreshCells)
        .RawMethod("RefillCells", &RefillCells)
        .Method("IsActive", [](const LoopScrollRect& list) { return list.IsActive(); })
        .Field("onCreate", &LoopScrollRect::onCreate)
        .Field("onUpdate", &LoopScrollRect::onUpdate)
        .Property("ItemsCount", &LoopScrollRect::ItemsCount, &LoopScrollRect::setItemsCount)
        .Property("content", &LoopScrollRect::content,
                  [](LoopScrollRect& list, RectTransform* c) {
                      list.setContent(KestroEngine::Ref<RectTransform>(c));
                  })
        .Property("horizontal", &LoopScrollRect::horizontal, &LoopScrollRect::setHorizontal)
        .Property("vertical", &LoopScrollRect::vertical, &LoopScrollRect::setVertical)
        .Property("normalizedPosition", &LoopScrollRect::normalizedPosition,
                  &LoopScrollRect::setNormalizedPosition)
        .Property("horizontalNormalizedPosition", &LoopScrollRect::horizontalNormalizedPosition,
                  &LoopScrollRect::setHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &LoopScrollRect::verticalNormalizedPosition,
                  &LoopScrollRect::setVerticalNormalizedPosition);
}
