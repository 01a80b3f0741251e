/*
 * Fetches the SDK's settings and passes control to the login window. Showing the window starts the
 * clock measurement and sends the request; the answer closes the window, completes the measurement
 * and stores the switches in DataWindowsTrelvikSDK, where the login and float ball windows read
 * them.
 */
#include "pcsdk/UIInitializeWindowsTrelvikSDK.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "pcsdk/DataWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "pcsdk/HttpAccountWindowsTrelvikSDK.h"
#include "pcsdk/LoginWindowEntry.h"
#include "pcsdk/TrelvikEnvelope.h"
#include "pcsdk/UITipWindowsTrelvikSDK.h"
#include "tools/DictionaryReader.h"
#include "tools/TimeSync.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;

KESTRO_DEFINE_TYPE(UIInitializeWindowsTrelvikSDK, &UIBaseWindowsTrelvikSDK::StaticType(), [](auto&) {})

void UIInitializeWindowsTrelvikSDK::Open() {
    (void)UIManager::ShowAsync<UIInitializeWindowsTrelvikSDK>();
}

void UIInitializeWindowsTrelvikSDK::Awake() {
    UIBaseWindowsTrelvikSDK::Awake();
    MakeAlone();
    m_frame = Ref(FindGameObject("Frame"));
}

void UIInitializeWindowsTrelvikSDK::Show() {
    UIBaseWindowsTrelvikSDK::Show();
    // Must precede the request so that the measured interval covers the whole round trip.
    TimeSync::SyncStart();
    HttpInitializeWindowsTrelvikSDK::Request(
        Guard(this, &UIInitializeWindowsTrelvikSDK::OnInitializeCallback));
    TweenOpen(m_frame.get());
}

void UIInitializeWindowsTrelvikSDK::OnInitializeCallback(std::optional<std::string> err,
                                                         std::optional<std::string> content) {
    // Hidden before the outcome is examined, so failures close the window too.
    Hide();
    if (TrelvikEnvelope::IsTransportError(err)) {
        DebugWindowsTrelvikSDK::LogError(*err);
        UITipWindowsTrelvikSDK::OpenWithProductName("初始化失败，请重试");
        // Leaves before SyncEnd, since a failed transfer brings no server timestamp.
        return;
    }
    const TrelvikEnvelope envelope = TrelvikEnvelope::Read(content);
    // A refused answer still carries the server's clock.
    TimeSync::SyncEnd(static_cast<uint32_t>(DictionaryReader::GetValue(&envelope.root, "timestamp")));
    if (!envelope.succeeded()) {
        UITipWindowsTrelvikSDK::OpenWithProductName(envelope.message);
        return;
    }
    // These values are stored before the login window opens, because its register steps and button
    // labels depend on needRealAuth. Only the exact text "1" turns a switch on.
    DataWindowsTrelvikSDK::initSucc = true;
    DataWindowsTrelvikSDK::needRealAuth = envelope.DataString("real_auth") == "1";
    DataWindowsTrelvikSDK::showFloatBall = envelope.DataString("ball_switch") == "1";
    LoginWindowEntry::Open();
}
