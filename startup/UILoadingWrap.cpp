#include "startup/UILoadingWrap.h"

#include "bridge/Bridge.h"
#include "startup/UILoading.h"
#include "ui/WindowClass.h"

namespace {

// A progress source from Lua: a number, a host object (download, operation, pack operation) or nil. Any
// other value is passed on as no object, which the loading window reports as an unknown processor.
struct ProgressArg {
    bool isNumber = false;
    float number = 0.0f;
    KestroEngine::Ref<KestroEngine::Object> object;
};

}  // namespace

template <>
struct KestroLua::Stack<ProgressArg> {
    static ProgressArg Check(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) return {true, static_cast<float>(lua_tonumber(L, i)), nullptr};
        if (ObjectTable::ToHandle(L, i))
            return {false, 0.0f, KestroEngine::Ref(CheckObject<KestroEngine::Object>(L, i, true))};
        return {};
    }
};

void UILoadingWrap::Register(KestroLua::Registrar& reg) {
    // A static table for scripts; a window that reaches them anyway (UIManager.Find) is a UIBase.
    WindowClass<UILoading>(reg, "UILoading")
        .Static<&UILoading::ResetInput>("ResetInput")
        .Static<&UILoading::StartProcessor>("StartProcessor")
        .Static("SetProcessor",
                [](ProgressArg processer, float subWeight) {
                    if (processer.isNumber)
                        UILoading::SetProcessor(processer.number, subWeight);
                    else
                        UILoading::SetProcessor(processer.object, subWeight);
                })
        .Static<&UILoading::SetBackground>("SetBackground")
        .Static<&UILoading::SetTip>("SetTip")
        .Static<&UILoading::WaitForEndAsync>("WaitForEndAsync")
        .Static<&UILoading::MakeAloneFromManager>("MakeAloneFromManager")
        .Static<&UILoading::IsShowStatic>("IsShowStatic")
        .Static<&UILoading::ResetProcessor>("ResetProcessor")
        .Static("SetSubProcessor",
                [](ProgressArg current, float totalProgress, float currentWeight,
                   std::optional<std::string> currentTip, std::optional<std::string> totalTip) {
                    if (current.isNumber)
                        UILoading::SetSubProcessor(current.number, totalProgress, currentWeight,
                                                   std::move(currentTip), std::move(totalTip));
                    else
                        UILoading::SetSubProcessor(current.object, totalProgress, currentWeight,
                                                   std::move(currentTip), std::move(totalTip));
                })
        .StaticField("inputTip", &UILoading::inputTip)
        .StaticField("inputResetProcess", &UILoading::inputResetProcess)
        .StaticField("inputRandomTipGap", &UILoading::inputRandomTipGap);
}
