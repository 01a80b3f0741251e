#include "platform/SDKImplWrap.h"

#include <string>

#include "bridge/Bridge.h"
#include "bridge/engine/StackBytes.h"
#include "engine/core/ScriptComponent.h"
#include "platform/SDKImpl.h"

void SDKImplWrap::Register(KestroLua::Registrar& reg) {
    // SDKBase has no class of its own for scripts (its module holds only the callback constructors), so
    // the bridge derives from the engine's script component as scripts know it.
    auto cls = reg.Class<SDKImpl, KestroEngine::ScriptComponent>("SDKImpl");
    cls.Method("GetBattery", &SDKBase::GetBattery)
        .Method("GetBrightness", &SDKBase::GetBrightness)
        .Method("SetBrightness", &SDKBase::SetBrightness)
        .Method("GetPlatformName", &SDKBase::GetPlatformName)
        .Method("GetChannelID", &SDKBase::GetChannelID)
        .Method("Initialize", &SDKBase::Initialize)
        .Method("Login", &SDKBase::Login)
        .Method("LoginOut", &SDKBase::LoginOut)
        .Method("Pay", &SDKBase::Pay)
        .Method("Quit", &SDKBase::Quit)
        .Method("UploadRoleInfo", &SDKBase::UploadRoleInfo)
        .Method("Query", &SDKBase::Query)
        .Method("OpenMap", &SDKBase::OpenMap)
        .Method("PickImageFromGallery", &SDKBase::PickImageFromGallery)
        .Method("TakeCameraShot", &SDKBase::TakeCameraShot)
        .Method("GetWifiStrength", &SDKBase::GetWifiStrength)
        .Method("GetDeviceId", &SDKBase::GetDeviceId)
        .Method("GetDeviceModel", &SDKBase::GetDeviceModel)
        .Method("GetAndroidId", &SDKBase::GetAndroidId)
        .Method("GetSystemVersion", &SDKBase::GetSystemVersion)
        .Method("OpenModule", &SDKBase::OpenModule)
        .Static<&SDKBase::GetTimeStamp>("GetTimeStamp")
        .Method("CloudStorageSignature", &SDKBase::CloudStorageSignature)
        .Method("CloudStorageComputeFileSHA1", &SDKBase::CloudStorageComputeFileSHA1)
        // The body is a byte array: one Lua string, not a table of numbers.
        .Method("CloudStorageBuildUploadContent",
                [](const SDKImpl& sdk, const std::string& jsonData) {
                    return KestroLua::Bytes(sdk.CloudStorageBuildUploadContent(jsonData));
                })
        .Method("Voice_SetServerInfo", &SDKBase::Voice_SetServerInfo)
        .Method("Voice_Login", &SDKBase::Voice_Login)
        .Method("Voice_AddUploadCallback", &SDKBase::Voice_AddUploadCallback)
        .Method("Voice_AddDownloadCallback", &SDKBase::Voice_AddDownloadCallback)
        .Method("Voice_AddTranslateCallback", &SDKBase::Voice_AddTranslateCallback)
        .Method("Voice_AddMsgCallback", &SDKBase::Voice_AddMsgCallback)
        .Method("Voice_ReqAuthKey", &SDKBase::Voice_ReqAuthKey)
        .Method("Voice_GetRecFileLength", &SDKBase::Voice_GetRecFileLength)
        .Method("Voice_Record", &SDKBase::Voice_Record)
        .Method("Voice_StopRecord", &SDKBase::Voice_StopRecord)
        .Method("Voice_BreakRecord", &SDKBase::Voice_BreakRecord)
        .Method("Voice_Play", &SDKBase::Voice_Play)
        .Method("Voice_StopPlay", &SDKBase::Voice_StopPlay)
        .Method("SpeechToText", &SDKBase::SpeechToText)
        .Method("Voice_Upload", &SDKBase::Voice_Upload)
        .Method("Voice_Download", &SDKBase::Voice_Download)
        .Method("GetMicLevel", &SDKBase::GetMicLevel)
        .Method("Voice_GetPath", &SDKBase::Voice_GetPath)
        .Property(
            "sdkCallback", [](const SDKImpl& sdk) { return sdk.sdkCallback; },
            [](SDKImpl& sdk, SDKBase::SDKCallback callback) { sdk.sdkCallback = std::move(callback); })
        .StaticProperty("instance", &SDKImpl::instance)
        // A component's own name is empty; scripts know the bridge by its object, "SDK".
        .ToString([](const SDKImpl& sdk) { return sdk.objectName() + " (SDKImpl)"; });
}
