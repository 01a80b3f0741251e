#include "ui/UIToggleTreeWrap.h"

#include "bridge/Bridge.h"
#include "ui/UIToggleTree.h"

void UIToggleTreeWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIToggleTree, KestroEngine::ScriptComponent>("UIToggleTree")
        .Method("BeginAdd", &UIToggleTree::BeginAdd)
        .Method("AddFirst", &UIToggleTree::AddFirst)
        .Method("AddSecond", &UIToggleTree::AddSecond)
        .Method("EndAdd", &UIToggleTree::EndAdd)
        .Method("UpdateAll", &UIToggleTree::UpdateAll)
        .Method("SelectIndex", &UIToggleTree::SelectIndex)
        .Field("onChanged", &UIToggleTree::onChanged)
        .Field("onUpdate", &UIToggleTree::onUpdate);
}

void UIToggleTreeWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    reg.BeginModule("UIToggleTree");
    reg.DelegateConstructor<UIToggleTree::UIToggleTreeCallBack>("UIToggleTreeCallBack");
    reg.EndModule();
}
