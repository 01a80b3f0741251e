#include "pcsdk/UIPayGotoWindowsTrelvikSDK.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/native/SystemBrowser.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/HttpUserWindowsTrelvikSDK.h"
#include "pcsdk/TrelvikEnvelope.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "tools/DictionaryReader.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIPayGotoWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

void UIPayGotoWindowsTrelvikSDK::Open(nlohmann::json params) {
    payParams = std::move(params);
    (void)UIManager::ShowAsync<UIPayGotoWindowsTrelvikSDK>();
}

void UIPayGotoWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    m_frame = Ref(FindGameObject("Frame"));
}

void UIPayGotoWindowsTrelvikSDK::Show() {
    UIBaseWindowsTrelvikSDK::Show();
    const nlohmann::json* params = &payParams;
    auto read = [params](const char* key) { return DictionaryReader::GetString(params, key); };
    HttpPayWindowsTrelvikSDK::Request(read("moneyFen"), read("productID"), read("roleID"), read("roleName"),
                                      read("serverID"), read("serverName"), read("callbackParam"),
                                      Guard(this, &UIPayGotoWindowsTrelvikSDK::OnPayGotoCallback));
    TweenOpen(m_frame.get());
}

void UIPayGotoWindowsTrelvikSDK::OnPayGotoCallback(std::optional<std::string> err,
                                                   std::optional<std::string> content) {
    Hide();
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        UITipWindowsTrelvikSDK::OpenWithProductName("充值跳转失败，请重试");
        return;
    }
    const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
    if (!envelope.succeeded()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(envelope.message);
        return;
    }
    // The page comes from the server: only an http or https address is handed to the browser.
    if (!KestroEngine::SystemBrowser::Open(envelope.DataString("url")))
        DebugWindowsTrelvikSDK::LogError("pay: the answer's page address is not an http or https address");
}
