#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace KestroEngine {

// The voice-message service SDK as the host sees it: record to a file, upload it for a file id, download
// a file id, play, speech to text, with completions delivered from inside Poll on the calling thread.
// Calls return 0 or an error code; completions carry the codes below.
//
// This build's engine is local: the "service" is a folder (by default under the temporary cache), file
// ids are counters, recordings are silent 8 kHz mono WAV files as long as the recording lasted, playing
// takes the file's length in real time, and speech to text answers the text stored for the file id
// (SetTranscript), or nothing. What the player "says" comes from the app setting "desktopTranscripts", an
// array of texts: the n-th recording of the process speaks the n-th (nothing past the end), and its
// upload keeps the text for the new file id. Tests script it: failures of the next call or completion of
// an operation.
class VoiceEngine {
public:
    VoiceEngine();

    // Completion codes.
    static constexpr int kMessageKeyApplied = 7;
    static constexpr int kMessageKeyFailed = 8;
    static constexpr int kUploadDone = 11;
    static constexpr int kUploadFailed = 12;
    static constexpr int kDownloadDone = 13;
    static constexpr int kDownloadFailed = 14;
    static constexpr int kSpeechToTextDone = 15;
    static constexpr int kSpeechToTextFailed = 16;
    static constexpr int kTimedOut = 18;
    static constexpr int kPlayDone = 21;
    static constexpr int kPlayFailed = 22;
    // Immediate error codes.
    static constexpr int kNotInitialised = 4097;
    static constexpr int kBadParameter = 4098;
    static constexpr int kFileNotFound = 4099;
    static constexpr int kBusy = 4100;

    struct Events {
        std::function<void(int code)> onApplyMessageKey;
        std::function<void(int code, const std::string& path, const std::string& fileId)> onUpload;
        std::function<void(int code, const std::string& path, const std::string& fileId)> onDownload;
        std::function<void(int code, const std::string& path)> onPlayingComplete;
        std::function<void(int code, const std::string& fileId, const std::string& text)> onSpeechToText;
    };

    // The process's engine, made on first call; null while tests say the SDK gives none.
    static VoiceEngine* GetEngine();
    // Tests: forget the engine (the next GetEngine makes a fresh one) and whether one is given.
    static void Reset(bool available = true);
    // The name of a completion or error code, as the SDK spells it; "Code<n>" for others.
    static std::string CodeName(int code);

    Events events;

    int SetAppInfo(const std::string& appId, const std::string& appKey, const std::string& userId);
    int SetServerInfo(const std::string& url);
    int Init();
    int SetMode(int mode);
    int ApplyMessageKey(int timeoutMs);
    // Delivers the completions that are due.
    int Poll();
    int StartRecording(const std::string& path);
    int StopRecording();
    int UploadRecordedFile(const std::string& path, int timeoutMs);
    int DownloadRecordedFile(const std::string& fileId, const std::string& path, int timeoutMs);
    int PlayRecordedFile(const std::string& path);
    int StopPlayFile();
    int SpeechToText(const std::string& fileId, int language, int timeoutMs);
    int GetFileParameters(const std::string& path, unsigned& bytes, float& seconds);
    int GetMicLevel(bool fadeOut);

    // What the last calls set (tests read them).
    const std::string& appId() const noexcept { return m_appId; }
    const std::string& userId() const noexcept { return m_userId; }
    const std::string& serverUrl() const noexcept { return m_serverUrl; }
    int mode() const noexcept { return m_mode; }
    bool initialised() const noexcept { return m_initialised; }
    bool recording() const noexcept { return !m_recordPath.empty(); }
    const std::string& playing() const noexcept { return m_playPath; }
    int lastTimeoutMs() const noexcept { return m_lastTimeoutMs; }

    // The service's store; set before the first upload to keep it elsewhere.
    void SetStoreFolder(std::string folder) { m_store = std::move(folder); }
    const std::string& storeFolder();
    void SetTranscript(const std::string& fileId, const std::string& text) { m_transcripts[fileId] = text; }
    void SetMicLevel(int level) noexcept { m_micLevel = level; }
    // The next call of the named operation ("StartRecording", "UploadRecordedFile", ...) returns code.
    void FailNextCall(const std::string& operation, int code) { m_failCall[operation] = code; }
    // The next completion of the named operation ("ApplyMessageKey", "Upload", "Download", "Play",
    // "SpeechToText") carries code.
    void FailNextCompletion(const std::string& operation, int code) { m_failCompletion[operation] = code; }

private:
    struct Pending {
        double dueAt;  // real seconds
        std::function<void()> deliver;
    };

    bool Failing(const std::string& operation, int& code);
    int CompletionCode(const std::string& operation, int success);
    void Queue(double delaySeconds, std::function<void()> deliver);
    static double Now();

    std::string m_appId, m_appKey, m_userId, m_serverUrl, m_store;
    int m_mode = 0;
    bool m_initialised = false;
    std::string m_recordPath;
    double m_recordStart = 0;
    std::string m_playPath;
    uint64_t m_playGeneration = 0;
    int m_lastTimeoutMs = 0;
    int m_micLevel = 0;
    uint64_t m_nextFileId = 1;
    std::map<std::string, std::string> m_transcripts;
    std::deque<std::string> m_spoken;                     // what the next recordings say
    std::map<std::string, std::string> m_recordedSpeech;  // recording path -> what it says
    std::map<std::string, int> m_failCall, m_failCompletion;
    std::deque<Pending> m_pending;
};

}  // namespace KestroEngine
