#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/Delegate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "platform/CloudUpload.h"

namespace KestroEngine {
class VoiceEngine;
}

// The native SDK bridge's state, its answer handling and picture post-processing, and every platform
// operation with the behaviour of a platform without a native SDK (nothing, zero or an empty text).
// The Android bridge, SDKImpl, overrides the platform operations.
class SDKBase : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(SDKBase)

public:
    struct SDKCallbackTag;
    struct CallBackNativeCameraTag;
    struct VoiceEventTag;
    // One answer text of the native SDK.
    using SDKCallback = KestroLua::Delegate<void(std::string), SDKCallbackTag>;
    // The picture as a texture and the path of its JPEG copy; both null when there is none.
    using CallBackNativeCamera =
        KestroLua::Delegate<void(KestroEngine::Ref<KestroEngine::Texture2D>, std::optional<std::string>),
                            CallBackNativeCameraTag>;
    // Voice-message events: a file id with its path or text, or an event name with its parameter.
    using VoiceEvent = KestroLua::Delegate<void(std::string, std::string), VoiceEventTag>;

    SDKBase();

    // Receiver of every answer; empty: answers are only logged.
    SDKCallback sdkCallback;

    virtual float GetBattery() { return 0.0f; }
    virtual float GetBrightness() { return 0.0f; }
    virtual void SetBrightness(float /*val*/) {}
    virtual float GetWifiStrength();
    virtual std::string GetPlatformName() { return "EditorTest"; }
    virtual std::string GetChannelID() { return ""; }
    virtual std::string GetDeviceId() { return ""; }
    virtual std::string GetDeviceModel() { return ""; }
    virtual std::string GetAndroidId() { return ""; }
    virtual std::string GetSystemVersion() { return ""; }
    virtual void Initialize(const std::string& /*initJson*/) {}
    virtual void Login(const std::string& /*loginJson*/) {}
    virtual void LoginOut(const std::string& /*outJson*/) {}
    virtual void Pay(const std::string& /*payJson*/) {}
    virtual void Quit(const std::string& /*quitJson*/) {}
    virtual void UploadRoleInfo(const std::string& /*roleJson*/) {}
    virtual void Query(const std::string& /*queryJson*/) {}
    virtual void OpenModule(const std::string& /*paramJson*/) {}
    virtual void OpenMap(const std::string& /*mapJson*/) {}
    // The base stores the limits only: without a native SDK no picture ever comes back.
    virtual void PickImageFromGallery(CallBackNativeCamera callback, int widthMax, int heightMax,
                                      int imageQuality);
    virtual void TakeCameraShot(CallBackNativeCamera callback, int widthMax, int heightMax, int imageQuality);

    // Cloud-storage upload helpers.
    static std::string GetTimeStamp() { return CloudUpload::GetTimeStamp(); }
    std::string CloudStorageSignature(const std::string& source, const std::string& key) const {
        return CloudUpload::CloudStorageSignature(source, key);
    }
    std::string CloudStorageComputeFileSHA1(const std::string& localFile) const {
        return CloudUpload::CloudStorageComputeFileSHA1(localFile);
    }
    std::vector<uint8_t> CloudStorageBuildUploadContent(const std::string& jsonData) const {
        return CloudUpload::CloudStorageBuildUploadContent(jsonData);
    }

    // Voice messages: record, upload for a file id, download, play, speech to text (through the voice
    // SDK, polled each frame). Calls that need the SDK before the first Voice_Login throw
    // std::logic_error; SDK failures come back as codes and as status events to msgCallback.
    static constexpr int MAXFILECOUNT = 30;
    std::string voiceServer_url;
    std::string voiceServer_id;
    std::string voiceServer_key;
    void Voice_SetServerInfo(const std::string& serverurl, const std::string& serverid,
                             const std::string& serverkey);
    void Voice_Login(const std::string& userID, int mode);
    void Voice_AddUploadCallback(VoiceEvent fun) { uploadCallback = std::move(fun); }
    void Voice_AddDownloadCallback(VoiceEvent fun) { downloadCallback = std::move(fun); }
    void Voice_AddTranslateCallback(VoiceEvent fun) { translateCallback = std::move(fun); }
    void Voice_AddMsgCallback(VoiceEvent fun) { msgCallback = std::move(fun); }
    int Voice_ReqAuthKey();
    float Voice_GetRecFileLength(const std::string& fileid);
    int Voice_Record();
    std::string Voice_StopRecord();
    int Voice_BreakRecord();
    int Voice_Play(const std::string& fileid);
    void Voice_StopPlay();
    int SpeechToText(const std::string& fileid);
    int Voice_Upload(const std::string& filepath);
    int Voice_Download(const std::string& fileid, const std::string& downloadpath);
    int GetMicLevel(bool isFadeOut);
    std::optional<std::string> Voice_GetPath(const std::string& fileid) const;
    // The recordings folder: <persistent data>/voice.
    const std::string& rootPath();
    const std::string& curPlayFileID() const noexcept { return m_curPlayFileID; }
    const std::string& curRecordPath() const noexcept { return m_curRecordPath; }
    const std::vector<std::string>& idList() const noexcept { return m_idList; }
    // Tests: the voice state of a new process.
    static void ResetVoice();

    // Picture limits shared by picks and shots: the last request's apply to the next result.
    static inline int s_WidthMax = 512;
    static inline int s_HeightMax = 512;
    static inline int s_Quality = 75;
    // Tests: the limits before any request.
    static void ResetLimits() noexcept;

    // The size a decoded picture is scaled to under the current limits.
    static void ScaledSize(int width, int height, int& outWidth, int& outHeight) noexcept;

protected:
    void Update() override;

    virtual void OnSDK(const std::string& resultJson);
    virtual std::string GetAndroidMainActivityName();

    void StoreLimits(int widthMax, int heightMax, int imageQuality) noexcept;

    CallBackNativeCamera pickImageFinished;
    CallBackNativeCamera cameraShotFinished;

    VoiceEvent uploadCallback;
    VoiceEvent downloadCallback;
    VoiceEvent translateCallback;
    VoiceEvent msgCallback;

private:
    struct Picture {
        KestroEngine::Ref<KestroEngine::Texture2D> texture;
        std::optional<std::string> path;
    };

    void OnPickImageFinished(const std::string& path);
    void OnCameraShotFinished(const std::string& path);
    // Decodes, scales and stores a JPEG copy; both null unless every step succeeded.
    static Picture LoadPicture(const std::string& path);
    static std::optional<std::string> WriteCopy(const std::vector<uint8_t>& jpeg, std::string& error);

    KestroEngine::VoiceEngine& Engine(const char* operation) const;
    void SetUpVoiceEngine();
    // Script calls: a failing receiver's error reaches the calling script.
    void Msg(const std::string& res, const std::string& param1) const;
    // Completions, raised from inside the frame's poll: a failing receiver is logged and the poll goes on.
    void Notify(const std::string& res, const std::string& param1) const;
    void RememberFile(const std::string& fileid, const std::string& path);
    std::string NewRecordPath();
    void OnApplyMessageKey(int code);
    void OnUpload(int code, const std::string& path, const std::string& fileid);
    void OnDownload(int code, const std::string& path, const std::string& fileid);
    void OnPlayingComplete(int code, const std::string& path);
    void OnSpeechToText(int code, const std::string& fileid, const std::string& text);

    // Process-wide, as the voice SDK's engine is: made once, by the first log-in.
    static inline KestroEngine::VoiceEngine* m_voiceengine = nullptr;
    // The bridge that logged in last hears the completions.
    static inline KestroEngine::Ref<SDKBase> s_voiceOwner;
    static inline std::map<std::string, std::string> fileIDPathDict;
    static inline std::vector<std::string> m_idList;
    std::string m_curPlayFileID;
    std::string m_curRecordPath;
    std::string _rootPath;
};
