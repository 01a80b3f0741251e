#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "bridge/Delegate.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/native/VoiceEngine.h"
#include "platform/AppOwnedFile.h"
#include "platform/SDKBase.h"

using KestroEngine::Log;
using KestroEngine::VoiceEngine;

namespace {

namespace fs = std::filesystem;

constexpr int kAuthKeyTimeoutMs = 15000;
constexpr int kLoginKeyTimeoutMs = 6000;
constexpr int kSpeechTimeoutMs = 6000;
constexpr int kTransferTimeoutMs = 60000;
constexpr int kDefaultMode = 2;

}  // namespace

void SDKBase::ResetVoice() {
    m_voiceengine = nullptr;
    s_voiceOwner = nullptr;
    fileIDPathDict.clear();
    m_idList.clear();
    VoiceEngine::Reset();
}

const std::string& SDKBase::rootPath() {
    if (_rootPath.empty()) _rootPath = KestroEngine::Application::persistentDataPath() + "/voice";
    return _rootPath;
}

VoiceEngine& SDKBase::Engine(const char* operation) const {
    if (!m_voiceengine)
        throw std::logic_error(std::string(operation) + ": the voice engine needs Voice_Login first");
    return *m_voiceengine;
}

void SDKBase::Msg(const std::string& res, const std::string& param1) const {
    // A copy: the receiver may replace the callback while it runs.
    const VoiceEvent receiver = msgCallback;
    if (receiver) receiver(res, param1);
}

void SDKBase::Notify(const std::string& res, const std::string& param1) const {
    // A copy: the receiver may replace the callback while it runs.
    const VoiceEvent receiver = msgCallback;
    if (receiver) KestroLua::RaiseLogged("SDKBase msgCallback: ", receiver, res, param1);
}

void SDKBase::Voice_SetServerInfo(const std::string& serverurl, const std::string& serverid,
                                  const std::string& serverkey) {
    voiceServer_url = serverurl;
    voiceServer_id = serverid;
    voiceServer_key = serverkey;
}

void SDKBase::SetUpVoiceEngine() {
    m_voiceengine = VoiceEngine::GetEngine();
    if (!m_voiceengine) {
        Log::Warning("Init:m_voiceengine is null");
        return;
    }
    Log::Info("------init voice------");
    std::error_code ec;
    fs::remove_all(rootPath(), ec);
    if (ec) Log::Warning("SDKBase_voice Voice_DeleteDirectory: Exception" + ec.message());
    fs::create_directories(rootPath(), ec);
    VoiceEngine::Events& events = m_voiceengine->events;
    events.onApplyMessageKey = [](int code) {
        if (s_voiceOwner) s_voiceOwner->OnApplyMessageKey(code);
    };
    events.onUpload = [](int code, const std::string& path, const std::string& fileid) {
        if (s_voiceOwner) s_voiceOwner->OnUpload(code, path, fileid);
    };
    events.onDownload = [](int code, const std::string& path, const std::string& fileid) {
        if (s_voiceOwner) s_voiceOwner->OnDownload(code, path, fileid);
    };
    events.onPlayingComplete = [](int code, const std::string& path) {
        if (s_voiceOwner) s_voiceOwner->OnPlayingComplete(code, path);
    };
    events.onSpeechToText = [](int code, const std::string& fileid, const std::string& text) {
        if (s_voiceOwner) s_voiceOwner->OnSpeechToText(code, fileid, text);
    };
}

void SDKBase::Voice_Login(const std::string& userID, int mode) {
    s_voiceOwner = KestroEngine::Ref<SDKBase>(this);
    if (!m_voiceengine) {
        SetUpVoiceEngine();
        if (!m_voiceengine) return;
    }
    // The codes of these steps are not looked at: the key's result arrives as "key_suc" or "key_fail".
    m_voiceengine->SetAppInfo(voiceServer_id, voiceServer_key, userID);
    m_voiceengine->SetServerInfo(voiceServer_url);
    m_voiceengine->Init();
    m_voiceengine->SetMode(mode < 0 ? kDefaultMode : mode);
    m_voiceengine->ApplyMessageKey(kLoginKeyTimeoutMs);
}

int SDKBase::Voice_ReqAuthKey() {
    const int code = Engine("Voice_ReqAuthKey").ApplyMessageKey(kAuthKeyTimeoutMs);
    if (code != 0) Log::Warning("ReqAuthKey:ApplyMessageKey error" + std::to_string(code));
    return code;
}

std::string SDKBase::NewRecordPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // 12-hour hours: recordings an even twelve hours apart share a name.
    std::strftime(stamp, sizeof stamp, "%Y%m%d%I%M%S", &local);
    return rootPath() + "/" + stamp + ".dat";
}

int SDKBase::Voice_Record() {
    m_curPlayFileID.clear();
    try {
        m_curRecordPath = NewRecordPath();
        const int code = Engine("Voice_Record").StartRecording(m_curRecordPath);
        if (code == 0)
            Msg("record_start", "0");
        else
            Msg("record_fail", std::to_string(code));
        return code;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Record: error Exception") + e.what());
        return 0;
    }
}

std::string SDKBase::Voice_StopRecord() {
    VoiceEngine& engine = Engine("Voice_StopRecord");
    const int code = engine.StopRecording();
    if (code != 0) {
        Msg("stop_record_fail", std::to_string(code));
        return std::to_string(code);
    }
    if (m_curRecordPath.empty()) {
        Log::Warning("StopRecord:curRecordPath error");
        return m_curRecordPath;
    }
    Msg("stop_record_suc", m_curRecordPath);
    const int upload = engine.UploadRecordedFile(m_curRecordPath, kTransferTimeoutMs);
    if (upload == 0) return m_curRecordPath;
    Msg("upload_fail", std::to_string(upload));
    return std::to_string(upload);
}

int SDKBase::Voice_BreakRecord() {
    const int code = Engine("Voice_BreakRecord").StopRecording();
    if (code != 0) Msg("break_record_fail", std::to_string(code));
    return code;
}

int SDKBase::Voice_Play(const std::string& fileid) {
    VoiceEngine& engine = Engine("Voice_Play");
    m_curPlayFileID = fileid;
    if (const auto path = Voice_GetPath(fileid)) {
        const int code = engine.PlayRecordedFile(*path);
        if (code != 0) Msg("play_fail", std::to_string(code));
        return code;
    }
    return Voice_Download(fileid, NewRecordPath());
}

void SDKBase::Voice_StopPlay() {
    VoiceEngine& engine = Engine("Voice_StopPlay");
    m_curPlayFileID.clear();
    engine.StopPlayFile();
}

int SDKBase::SpeechToText(const std::string& fileid) {
    const int code = Engine("SpeechToText").SpeechToText(fileid, 0, kSpeechTimeoutMs);
    if (code != 0) Msg("to_text_fail", std::to_string(code));
    return code;
}

int SDKBase::Voice_Upload(const std::string& filepath) {
    const int code = Engine("Voice_Upload").UploadRecordedFile(filepath, kTransferTimeoutMs);
    if (code != 0) Msg("upload_fail", std::to_string(code));
    return code;
}

int SDKBase::Voice_Download(const std::string& fileid, const std::string& downloadpath) {
    const int code = Engine("Voice_Download").DownloadRecordedFile(fileid, downloadpath, kTransferTimeoutMs);
    if (code != 0) Msg("download_fail", std::to_string(code));
    return code;
}

int SDKBase::GetMicLevel(bool isFadeOut) {
    return Engine("GetMicLevel").GetMicLevel(isFadeOut);
}

std::optional<std::string> SDKBase::Voice_GetPath(const std::string& fileid) const {
    const auto it = fileIDPathDict.find(fileid);
    if (it == fileIDPathDict.end()) return std::nullopt;
    return it->second;
}

float SDKBase::Voice_GetRecFileLength(const std::string& fileid) {
    const auto path = Voice_GetPath(fileid);
    if (!path) return 0.0f;
    unsigned bytes = 0;
    float seconds = 0;
    return Engine("Voice_GetRecFileLength").GetFileParameters(*path, bytes, seconds) == 0 ? seconds : 0.0f;
}

void SDKBase::RememberFile(const std::string& fileid, const std::string& path) {
    fileIDPathDict.emplace(fileid, path);
    m_idList.push_back(fileid);
    if (static_cast<int>(m_idList.size()) <= MAXFILECOUNT) return;
    const std::string oldest = m_idList.front();
    m_idList.erase(m_idList.begin());
    // The entry stays: playing that id later finds its file gone and reports it.
    const auto old = Voice_GetPath(oldest);
    if (!old || old->empty()) return;
    std::string reason;
    // Only files of the app's own folders; a path a script gave may lie anywhere.
    if (AppOwnedFile::Delete(*old, &reason) == AppOwnedFile::Outcome::Refused)
        Log::Warning("Voice: kept " + *old + ": " + reason);
}

void SDKBase::OnApplyMessageKey(int code) {
    if (code == VoiceEngine::kMessageKeyApplied) {
        Notify("key_suc", "");
        return;
    }
    Log::Error("OnApplyMessageKeyComplete error");
    Notify("key_fail", VoiceEngine::CodeName(code));
}

void SDKBase::OnUpload(int code, const std::string& path, const std::string& fileid) {
    if (code != VoiceEngine::kUploadDone) {
        Notify("upload_fail", VoiceEngine::CodeName(code));
        return;
    }
    if (fileIDPathDict.count(fileid)) {
        Log::Error("Voice upload: file id " + fileid + " is known already");
        return;
    }
    RememberFile(fileid, path);
    const VoiceEvent receiver = uploadCallback;
    if (receiver) KestroLua::RaiseLogged("SDKBase uploadCallback: ", receiver, fileid, path);
}

void SDKBase::OnDownload(int code, const std::string& path, const std::string& fileid) {
    if (code != VoiceEngine::kDownloadDone) {
        Notify("download_fail", VoiceEngine::CodeName(code));
        return;
    }
    if (fileIDPathDict.count(fileid)) {
        Log::Error("Voice download: file id " + fileid + " is known already");
        return;
    }
    RememberFile(fileid, path);
    if (m_curPlayFileID == fileid) {
        try {
            Voice_Play(m_curPlayFileID);
        } catch (const std::exception& e) {
            KestroLua::Detail::LogRaiseError("SDKBase Voice_Play on download: ", e);
        }
    }
    const VoiceEvent receiver = downloadCallback;
    if (receiver) KestroLua::RaiseLogged("SDKBase downloadCallback: ", receiver, fileid, path);
}

void SDKBase::OnPlayingComplete(int code, const std::string& path) {
    if (code == VoiceEngine::kPlayDone)
        Notify("play_end", path);
    else
        Notify("play_fail", VoiceEngine::CodeName(code));
}

void SDKBase::OnSpeechToText(int code, const std::string& fileid, const std::string& text) {
    if (code != VoiceEngine::kSpeechToTextDone) {
        Notify("translate_fail", VoiceEngine::CodeName(code));
        return;
    }
    const VoiceEvent receiver = translateCallback;
    if (receiver) KestroLua::RaiseLogged("SDKBase translateCallback: ", receiver, fileid, text);
}
