#include "platform/SDKImpl.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(SDKImpl, &SDKBase::StaticType(), [](auto&) {})

SDKImpl* SDKImpl::instance() {
    if (!_instance) {
        auto object = SceneObject::Create("SDK");
        _instance = Ref<SDKImpl>(object->AddComponent<SDKImpl>());
        DontDestroyOnLoad(object.get());
    }
    return _instance.get();
}

void SDKImpl::Awake() {
    SDKBase::Awake();
    // A bridge placed in a scene serves as the one bridge when none was made yet.
    if (!_instance) _instance = Ref<SDKImpl>(this);
}

void SDKImpl::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
    SDKBase::OnDestroy();
}

AndroidActivity* SDKImpl::Native() {
    if (Application::platform() != "Android") return nullptr;
    if (!m_activity) m_activity = AndroidActivity::FindClass(GetAndroidMainActivityName());
    return m_activity.get();
}

float SDKImpl::GetBattery() {
    if (auto* native = Native()) return native->CallStatic<float>("GetBattery");
    return SDKBase::GetBattery();
}

float SDKImpl::GetBrightness() {
    if (auto* native = Native()) return native->CallStatic<float>("GetBrightness");
    return SDKBase::GetBrightness();
}

void SDKImpl::SetBrightness(float val) {
    if (auto* native = Native())
        native->CallStatic("SetBrightness", val);
    else
        SDKBase::SetBrightness(val);
}

std::string SDKImpl::GetPlatformName() {
    if (Application::platform() == "Android") return "Android_paskin_drevo";
    return SDKBase::GetPlatformName();
}

std::string SDKImpl::GetChannelID() {
    if (auto* native = Native()) return native->CallStatic<std::string>("GetChannelID");
    return SDKBase::GetChannelID();
}

bool SDKImpl::CallNative(std::string_view method, const std::string& json) {
    auto* native = Native();
    if (!native) return false;
    native->CallStatic(method, json);
    return true;
}

void SDKImpl::SetAccountSdkObject(SceneObject* object) {
    s_accountSdk = Ref<SceneObject>(object);
}

bool SDKImpl::CallAccount(std::string_view method, const std::string& json) {
    if (CallNative(method, json)) return true;
    if (Application::platform() != "Windows") return false;
    // A destroyed facade reads as none, like one never made.
    if (!s_accountSdk) {
        Log::Warning("SDKImpl: no PC account SDK to take " + std::string(method));
        return false;
    }
    if (!s_accountSdk->SendMessage(std::string(method), json))
        Log::Warning("SDKImpl: the PC account SDK does not take " + std::string(method));
    return true;
}

void SDKImpl::Initialize(const std::string& initJson) {
    if (!CallAccount("Initialize", initJson)) SDKBase::Initialize(initJson);
}

void SDKImpl::Login(const std::string& loginJson) {
    if (!CallAccount("Login", loginJson)) SDKBase::Login(loginJson);
}

void SDKImpl::LoginOut(const std::string& outJson) {
    if (!CallAccount("LoginOut", outJson)) SDKBase::LoginOut(outJson);
}

void SDKImpl::Pay(const std::string& payJson) {
    if (!CallAccount("Pay", payJson)) SDKBase::Pay(payJson);
}

void SDKImpl::Quit(const std::string& quitJson) {
    if (!CallAccount("Quit", quitJson)) SDKBase::Quit(quitJson);
}

void SDKImpl::UploadRoleInfo(const std::string& roleJson) {
    if (!CallAccount("UploadRoleInfo", roleJson)) SDKBase::UploadRoleInfo(roleJson);
}

void SDKImpl::Query(const std::string& queryJson) {
    if (!CallNative("Query", queryJson)) SDKBase::Query(queryJson);
}

void SDKImpl::OpenModule(const std::string& paramJson) {
    if (!CallNative("OpenModule", paramJson)) SDKBase::OpenModule(paramJson);
}

void SDKImpl::OpenMap(const std::string& mapJson) {
    if (!CallNative("OpenMap", mapJson)) SDKBase::OpenMap(mapJson);
}

void SDKImpl::PickImageFromGallery(CallBackNativeCamera callback, int widthMax, int heightMax,
                                   int imageQuality) {
    auto* native = Native();
    if (!native) return SDKBase::PickImageFromGallery(std::move(callback), widthMax, heightMax, imageQuality);
    StoreLimits(widthMax, heightMax, imageQuality);
    pickImageFinished = std::move(callback);
    native->CallStatic("PickImageFromGallery");
}

void SDKImpl::TakeCameraShot(CallBackNativeCamera callback, int widthMax, int heightMax, int imageQuality) {
    auto* native = Native();
    if (!native) return SDKBase::TakeCameraShot(std::move(callback), widthMax, heightMax, imageQuality);
    StoreLimits(widthMax, heightMax, imageQuality);
    cameraShotFinished = std::move(callback);
    native->CallStatic("TakeCameraShot");
}
