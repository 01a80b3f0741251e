#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/native/AndroidActivity.h"
#include "platform/SDKBase.h"

// The native SDK bridge: one component on the scene object "SDK", which the native side addresses by
// name. On Android each platform operation is a static call on the app's main activity class; on
// every other platform the base behaviour stays.
class SDKImpl : public SDKBase {
    KESTRO_COMPONENT(SDKImpl)

public:
    // The one bridge; made on first use, on a new scene object "SDK" kept across scene loads.
    static SDKImpl* instance();
    // Tests: forget the bridge without touching its object.
    static void ResetInstance() noexcept { _instance = nullptr; }
    // The PC edition's account SDK: the scene object of its facade, which takes the six account
    // operations as engine messages by name. Set by the facade when it is created.
    static void SetAccountSdkObject(KestroEngine::SceneObject* object);
    // None when none was set or it has been destroyed.
    static KestroEngine::SceneObject* accountSdkObject() noexcept {
        return s_accountSdk ? s_accountSdk.get() : nullptr;
    }

    float GetBattery() override;
    float GetBrightness() override;
    void SetBrightness(float val) override;
    std::string GetPlatformName() override;
    std::string GetChannelID() override;
    void Initialize(const std::string& initJson) override;
    void Login(const std::string& loginJson) override;
    void LoginOut(const std::string& outJson) override;
    void Pay(const std::string& payJson) override;
    void Quit(const std::string& quitJson) override;
    void UploadRoleInfo(const std::string& roleJson) override;
    void Query(const std::string& queryJson) override;
    void OpenModule(const std::string& paramJson) override;
    void OpenMap(const std::string& mapJson) override;
    void PickImageFromGallery(CallBackNativeCamera callback, int widthMax, int heightMax,
                              int imageQuality) override;
    void TakeCameraShot(CallBackNativeCamera callback, int widthMax, int heightMax,
                        int imageQuality) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The activity class on Android, looked up on the first call and kept; nullptr elsewhere.
    KestroEngine::AndroidActivity* Native();
    // False off Android, where the caller keeps the base behaviour.
    bool CallNative(std::string_view method, const std::string& json);
    // Android: the native call; Windows: the account SDK's message; elsewhere false (base behaviour).
    bool CallAccount(std::string_view method, const std::string& json);

    std::shared_ptr<KestroEngine::AndroidActivity> m_activity;
    static inline KestroEngine::Ref<SDKImpl> _instance;
    static inline KestroEngine::Ref<KestroEngine::SceneObject> s_accountSdk;
};
