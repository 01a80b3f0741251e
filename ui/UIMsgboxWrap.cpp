/*
 * Binds the message box's entry points and static inputs to the script table "UIMsgbox". Scripts
 * can call a ready-made Show function, or call ResetInput and write the fields themselves, since
 * both routes work on the same C++ statics. The answer can be read from clickRet and clickSignal,
 * or arrives through a callback built with the MsgboxCallback constructor. The style enumeration
 * has a registration function of its own.
 */
#include "ui/UIMsgboxWrap.h"

#include "bridge/Bridge.h"
#include "ui/UIMsgbox.h"
#include "ui/WindowClass.h"

using Callback = UIMsgbox::MsgboxCallback;
using Param = KestroEngine::Ref<KestroEngine::Object>;

// The name strings are what scripts see, so renaming a C++ member changes nothing for them while
// its string stays. startTime and dictNotShow are not bound; scripts ask IsNeedShow about the
// latter.
void UIMsgboxWrap::Register(KestroLua::Registrar& reg) {
    // Checked by name first, so a repeated Register keeps the delegate type already known.
    if (!KestroLua::DelegateTypes::Known("UIMsgbox.MsgboxCallback"))
        KestroLua::DelegateTypes::Register<Callback>("UIMsgbox.MsgboxCallback");
    // A static table for scripts; a window that reaches them anyway (UIManager.Find) is a UIBase.
    WindowClass<UIMsgbox>(reg, "UIMsgbox")
        .Static<&UIMsgbox::ResetInput>("ResetInput")
        .Static<&UIMsgbox::ShowTip>("ShowTip")
        .Static<&UIMsgbox::ShowTipCallback>("ShowTipCallback")
        .Static<&UIMsgbox::ShowTipCountDown>("ShowTipCountDown")
        .Static<&UIMsgbox::ShowChoose>("ShowChoose")
        .Static<&UIMsgbox::ShowChooseWithNotShow>("ShowChooseWithNotShow")
        .Static<&UIMsgbox::ShowChooseCountDown>("ShowChooseCountDown")
        .Static<&UIMsgbox::IsNeedShow>("IsNeedShow")
        .Static<&UIMsgbox::Clear>("Clear")
        .StaticField("style", &UIMsgbox::style)
        .StaticField("strContent", &UIMsgbox::strContent)
        .StaticField("countdown", &UIMsgbox::countdown)
        .StaticField("callbackFun", &UIMsgbox::callbackFun)
        .StaticField("callbackParam", &UIMsgbox::callbackParam)
        .StaticField("strBtnOK", &UIMsgbox::strBtnOK)
        .StaticField("strBtnCancel", &UIMsgbox::strBtnCancel)
        .StaticField("hideWhenLoading", &UIMsgbox::hideWhenLoading)
        .StaticField("contentLeft", &UIMsgbox::contentLeft)
        .StaticField("contentFontSize", &UIMsgbox::contentFontSize)
        .StaticField("delayHide", &UIMsgbox::delayHide)
        .StaticField("showMask", &UIMsgbox::showMask)
        .StaticField("maskClickIgnore", &UIMsgbox::maskClickIgnore)
        .StaticField("maskClickClose", &UIMsgbox::maskClickClose)
        .StaticField("strTitle", &UIMsgbox::strTitle)
        .StaticField("needTweenAni", &UIMsgbox::needTweenAni)
        .StaticField("withNotShowKey", &UIMsgbox::withNotShowKey)
        .StaticField("withNotShowCancel", &UIMsgbox::withNotShowCancel)
        .StaticField("owner", &UIMsgbox::owner)
        .StaticField("clickSignal", &UIMsgbox::clickSignal)
        .StaticField("clickRet", &UIMsgbox::clickRet)
        .RawStatic("MsgboxCallback", &KestroLua::Detail::DelegateConstructorThunk<Callback>);
}

// The numbers come from the enum declaration, Tip 0 to ChooseCancel 4. A style added there also
// needs a line here before scripts can name it.
void UIMsgbox_StyleWrap::Register(KestroLua::Registrar& reg) {
    reg.Enum<UIMsgbox::Style>("Style")
        .Value("Tip", UIMsgbox::Style::Tip)
        .Value("TipOK", UIMsgbox::Style::TipOK)
        .Value("TipCancel", UIMsgbox::Style::TipCancel)
        .Value("ChooseOK", UIMsgbox::Style::ChooseOK)
        .Value("ChooseCancel", UIMsgbox::Style::ChooseCancel);
}
