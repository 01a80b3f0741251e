// The start-up boxes: each resets the message box's inputs, sets its own and opens the box over the
// loading window; every answer but the download box's ends in the application's exit.
#include "engine/core/Application.h"
#include "startup/Main.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"

using namespace KestroEngine;

namespace {

// The callbacks that capture nothing are made once and reused.
const UIMsgbox::MsgboxCallback& QuitCallback() {
    static const UIMsgbox::MsgboxCallback callback(
        [](bool ok, Ref<Object> reserved) { Main::Quit(ok, reserved); });
    return callback;
}

const UIMsgbox::MsgboxCallback& FixPatchAndQuitCallback() {
    static const UIMsgbox::MsgboxCallback callback(
        [](bool ok, Ref<Object> reserved) { Main::FixPatchAndQuit(ok, reserved); });
    return callback;
}

void PrepareBox(UIMsgbox::Style style, const std::string& content) {
    UIMsgbox::ResetInput();
    UIMsgbox::style = style;
    UIMsgbox::strContent = content;
    UIMsgbox::strTitle = std::string(Main::MsgTipTitle);
    // The box stays visible and clickable over the loading window.
    UIMsgbox::hideWhenLoading = false;
}

void OpenBox() {
    UIManager::ShowAsync("UIMsgbox");
}

}  // namespace

void Main::ShowErrorMsgbox(const std::string& msg, int errorCode) {
    PrepareBox(UIMsgbox::Style::TipOK, ErrorMsgboxContent(msg, errorCode));
    UIMsgbox::callbackFun = QuitCallback();
    UIMsgbox::countdown = 10.0f;
    OpenBox();
}

void Main::ShowMaintenanceMsgbox(const std::string& msg) {
    PrepareBox(UIMsgbox::Style::TipOK, msg);
    UIMsgbox::callbackFun = QuitCallback();
    UIMsgbox::needTweenAni = false;
    UIMsgbox::strBtnOK = "退出";
    OpenBox();
}

void Main::ShowFixPatchMsgbox(const std::string& msg) {
    PrepareBox(UIMsgbox::Style::ChooseOK, msg);
    UIMsgbox::callbackFun = FixPatchAndQuitCallback();
    OpenBox();
}

void Main::ShowDownloadPatchMsgbox(const std::string& msg) {
    PrepareBox(UIMsgbox::Style::ChooseOK, msg);
    OpenBox();
}

void Main::ShowDownloadNewVersionMsgbox(const std::string& downloadUrl) {
    PrepareBox(UIMsgbox::Style::ChooseOK, std::string(DownloadNewVersionMsg));
    UIMsgbox::callbackFun = UIMsgbox::MsgboxCallback([downloadUrl](bool ok, Ref<Object>) {
        if (ok) Application::OpenURL(downloadUrl);
        Application::Quit();
    });
    UIMsgbox::countdown = 10.0f;
    OpenBox();
}
