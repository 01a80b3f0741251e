/*
 * Exposes the two list components and their shared callback type to Lua through a registrar. The
 * quoted names are what scripts use, so they can differ from the C++ names and have to stay stable
 * for existing scripts.
 */
#include "ui/UILoopWrap.h"

#include "bridge/Bridge.h"
#include "ui/UILoop.h"
#include "ui/UILoopPage.h"

void UILoopWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UILoop, KestroEngine::ScriptComponent>("UILoop")
        .Method("ScrollToGlobalIndex", &UILoop::ScrollToGlobalIndex)
        .Method("GetItemGlobalIndex", &UILoop::GetItemGlobalIndex)
        .Method("GetItemByLocalIndex", &UILoop::GetItemByLocalIndex)
        .Method("GetItemByGlobalIndex", &UILoop::GetItemByGlobalIndex)
        .Method("UpdateAll", &UILoop::UpdateAll)
        .Field("onCreate", &UILoop::onCreate)
        .Field("onUpdate", &UILoop::onUpdate)
        .Property("ItemsCount", &UILoop::ItemsCount, &UILoop::setItemsCount);
}

// UILoopPage declares its callbacks as UILoop::UILoopCallBack too, so this one constructor serves
// both lists. It has to sit between BeginModule and EndModule to land in that module.
void UILoopWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    reg.BeginModule("UILoop");
    reg.DelegateConstructor<UILoop::UILoopCallBack>("UILoopCallBack");
    reg.EndModule();
}

// currentPageIndex has no setter, so scripts change page through ScrollToPage. Writes to pageCount
// go through setPageCount, which stores at least 1.
void UILoopPageWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UILoopPage, KestroEngine::ScriptComponent>("UILoopPage")
        .Method("ScrollToPage", &UILoopPage::ScrollToPage)
        .Method("ScrollToGlobalIndex", &UILoopPage::ScrollToGlobalIndex)
        .Method("GetItemGlobalIndex", &UILoopPage::GetItemGlobalIndex)
        .Method("GetItemByGlobalIndex", &UILoopPage::GetItemByGlobalIndex)
        .Method("UpdateAll", &UILoopPage::UpdateAll)
        .Field("onCreate", &UILoopPage::onCreate)
        .Field("onUpdate", &UILoopPage::onUpdate)
        .Property("currentPageIndex", &UILoopPage::currentPageIndex)
        .Property("pageCount", &UILoopPage::pageCount, &UILoopPage::setPageCount);
}
