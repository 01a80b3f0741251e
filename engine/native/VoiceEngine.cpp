/*
 * Simulates the voice service on the local disk. An operation checks its arguments and returns a
 * code at once, while its outcome goes into m_pending with a due time; nothing runs in the
 * background, so no completion arrives until Poll runs the due deliveries, which copy the files
 * and call the handlers in events. SetAppInfo has to come before Init, and Init before recording,
 * transfers, playing and speech to text. A recording's text travels with it: from m_spoken to
 * m_recordedSpeech by path, then at upload to m_transcripts by file id, where SpeechToText finds
 * it.
 */
#include "engine/native/VoiceEngine.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace KestroEngine {

namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 8000;
constexpr int kBytesPerSecond = kSampleRate * 2;
// The bytes WriteSilence puts before the samples: 12 of RIFF header, 24 of format chunk and 8 of
// data chunk header.
constexpr size_t kWavHeader = 44;

struct Slot {
    std::unique_ptr<VoiceEngine> engine;
    bool available = true;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

// Low byte first, as WAV wants it whatever the host's byte order: 16000 (0x3E80) becomes 80 3E 00
// 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A silent 16-bit mono recording of the given length.
bool WriteSilence(const std::string& path, double seconds) {
    // Cutting to whole samples before doubling keeps the byte count even: 1.5 s gives 12000
    // samples and 24000 bytes. A negative length counts as 0.
    const uint32_t data = static_cast<uint32_t>(std::max(0.0, seconds) * kSampleRate) * 2;
    std::vector<uint8_t> bytes;
    bytes.reserve(kWavHeader);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the samples.
    Put32(bytes, 36 + data);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, 1);
    Put32(bytes, kSampleRate);
    Put32(bytes, kBytesPerSecond);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Put32(bytes, data);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::vector<char> silence(data, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return static_cast<bool>(out);
}

// The length of a recording from its size; -1 when it is not one.
double LengthOf(const std::string& path) {
    // With an error code a missing file gives -1 instead of an exception. The contents are not
    // looked at: 44 bytes is a valid recording of 0 s, and 24044 bytes is one of 1.5 s.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size < kWavHeader) return -1;
    return static_cast<double>(size - kWavHeader) / kBytesPerSecond;
}

bool CopyInto(const std::string& from, const std::string& to) {
    std::error_code ec;
    const fs::path target(to);
    // An error here is overwritten by copy_file's own result, so a folder that could not be made
    // counts only if the copy then fails.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

// File ids name files of the store: nothing that could reach outside it.
bool SafeId(const std::string& id) {
    // Dots and slashes are refused, so "../x" cannot become part of a store path, while "voice1"
    // passes.
    if (id.empty() || id.size() > 128) return false;
    for (const char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

VoiceEngine::VoiceEngine() {
    const auto& texts = Application::settings().value("desktopTranscripts", nlohmann::json::array());
    // Entries that are not text are skipped and take no turn: with ["a", 5, "b"] the second
    // recording says "b".
    if (!texts.is_array()) return;
    for (const auto& text : texts)
        if (text.is_string()) m_spoken.push_back(text.get<std::string>());
}

VoiceEngine* VoiceEngine::GetEngine() {
    Slot& slot = TheSlot();
    if (!slot.available) return nullptr;
    if (!slot.engine) slot.engine = std::make_unique<VoiceEngine>();
    return slot.engine.get();
}

// Deliveries capture the engine's this pointer. They sit in its own queue, so those still waiting
// vanish with it, and pointers from earlier GetEngine calls are no longer valid.
void VoiceEngine::Reset(bool available) {
    Slot& slot = TheSlot();
    slot.engine.reset();
    slot.available = available;
}

std::string VoiceEngine::CodeName(int code) {
    switch (code) {
        case 0:
            return "Succeeded";
        case kMessageKeyApplied:
            return "MessageKeyApplied";
        case kMessageKeyFailed:
            return "MessageKeyFailed";
        case kUploadDone:
            return "UploadDone";
        case kUploadFailed:
            return "UploadFailed";
        case kDownloadDone:
            return "DownloadDone";
        case kDownloadFailed:
            return "DownloadFailed";
        case kSpeechToTextDone:
            return "SpeechToTextDone";
        case kSpeechToTextFailed:
            return "SpeechToTextFailed";
        case kTimedOut:
            return "TimedOut";
        case kPlayDone:
            return "PlayDone";
        case kPlayFailed:
            return "PlayFailed";
        case kNotInitialised:
            return "NotInitialised";
        case kBadParameter:
            return "BadParameter";
        case kFileNotFound:
            return "FileNotFound";
        case kBusy:
            return "Busy";
        default:
            return "Code" + std::to_string(code);
    }
}

// The two clocks need not share a zero point, so times compare only while the same one is in use.
double VoiceEngine::Now() {
    if (Engine::currentOrNull()) return Time::realtimeSinceStartupAsDouble();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The default is worked out on first need. Operations capture the full stored path when called, so
// a later SetStoreFolder does not move those already queued.
const std::string& VoiceEngine::storeFolder() {
    if (m_store.empty()) m_store = Application::temporaryCachePath() + "/voice-service";
    return m_store;
}

// Erasing the entry makes a scripted failure hit exactly one call; code stays untouched when there
// is none.
bool VoiceEngine::Failing(const std::string& operation, int& code) {
    auto it = m_failCall.find(operation);
    if (it == m_failCall.end()) return false;
    code = it->second;
    m_failCall.erase(it);
    return true;
}

// Asked when the operation is called, not when it is delivered: a failure scripted after the call
// waits for the next one. A call refused by its own checks does not use it up.
int VoiceEngine::CompletionCode(const std::string& operation, int success) {
    auto it = m_failCompletion.find(operation);
    if (it == m_failCompletion.end()) return success;
    const int code = it->second;
    m_failCompletion.erase(it);
    return code;
}

void VoiceEngine::Queue(double delaySeconds, std::function<void()> deliver) {
    m_pending.push_back({Now() + delaySeconds, std::move(deliver)});
}

int VoiceEngine::SetAppInfo(const std::string& appId, const std::string& appKey, const std::string& userId) {
    int code = 0;
    if (Failing("SetAppInfo", code)) return code;
    m_appId = appId;
    m_appKey = appKey;
    m_userId = userId;
    return 0;
}

int VoiceEngine::SetServerInfo(const std::string& url) {
    m_serverUrl = url;
    return 0;
}

int VoiceEngine::Init() {
    int code = 0;
    if (Failing("Init", code)) return code;
    // The user id may be empty. Once set, m_initialised stays true for the life of this engine.
    if (m_appId.empty() || m_appKey.empty()) return kBadParameter;
    m_initialised = true;
    return 0;
}

int VoiceEngine::SetMode(int mode) {
    if (!m_initialised) return kNotInitialised;
    m_mode = mode;
    return 0;
}

int VoiceEngine::ApplyMessageKey(int timeoutMs) {
    int code = 0;
    if (Failing("ApplyMessageKey", code)) return code;
    if (!m_initialised) return kNotInitialised;
    m_lastTimeoutMs = timeoutMs;
    const int done = CompletionCode("ApplyMessageKey", kMessageKeyApplied);
    Queue(0, [this, done] {
        if (events.onApplyMessageKey) events.onApplyMessageKey(done);
    });
    return 0;
}

int VoiceEngine::Poll() {
    // Deliveries may queue more (a download that plays at once); those wait for the next poll.
    const double now = Now();
    // Due entries leave m_pending before any handler runs, because a handler that queues more
    // would invalidate the iterators of this loop. Order is that of queueing, not of due time. A 2
    // s playing queued at 10.0 is left alone by a poll at 11.9.
    std::deque<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->dueAt <= now) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.deliver();
    return 0;
}

int VoiceEngine::StartRecording(const std::string& path) {
    int code = 0;
    if (Failing("StartRecording", code)) return code;
    if (!m_initialised) return kNotInitialised;
    if (path.empty()) return kBadParameter;
    // A non-empty m_recordPath is what marks a recording as running, so only one can run at a
    // time.
    if (!m_recordPath.empty()) return kBusy;
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Writing a header-only file now makes an unusable path fail here, before a text is taken from
    // m_spoken.
    if (!WriteSilence(path, 0)) return kFileNotFound;
    m_recordPath = path;
    m_recordStart = Now();
    if (!m_spoken.empty()) {
        m_recordedSpeech[path] = std::move(m_spoken.front());
        m_spoken.pop_front();
    } else {
        // The path may have been recorded to before; without this its old text would go with the
        // new recording.
        m_recordedSpeech.erase(path);
    }
    return 0;
}

int VoiceEngine::StopRecording() {
    int code = 0;
    if (Failing("StopRecording", code)) return code;
    if (!m_initialised) return kNotInitialised;
    // Also the answer when there is nothing to stop.
    if (m_recordPath.empty()) return kBusy;
    // Cleared before the write, so the recording is over even when writing fails. The file is then
    // rewritten with the elapsed time as its length.
    const std::string path = std::exchange(m_recordPath, {});
    return WriteSilence(path, Now() - m_recordStart) ? 0 : kFileNotFound;
}

int VoiceEngine::UploadRecordedFile(const std::string& path, int timeoutMs) {
    int code = 0;
    if (Failing("UploadRecordedFile", code)) return code;
    if (!m_initialised) return kNotInitialised;
    if (LengthOf(path) < 0) return kFileNotFound;
    m_lastTimeoutMs = timeoutMs;
    // The number is spent even if the upload later fails: after a failed "voice1" the next upload
    // is "voice2".
    const std::string fileId = "voice" + std::to_string(m_nextFileId++);
    const int done = CompletionCode("Upload", kUploadDone);
    const std::string stored = storeFolder() + "/" + fileId + ".dat";
    // The copy is made at delivery, so the store gets the file as it stands at that poll. A failed
    // copy turns success into kUploadFailed, while a scripted failure skips the copy.
    Queue(0, [this, done, path, fileId, stored] {
        const int result = done == kUploadDone && !CopyInto(path, stored) ? kUploadFailed : done;
        // emplace does not replace an existing entry, so a text given by SetTranscript for
        // "voice1" before its upload wins over the recorded one.
        if (result == kUploadDone)
            if (auto speech = m_recordedSpeech.find(path); speech != m_recordedSpeech.end())
                m_transcripts.emplace(fileId, speech->second);
        if (events.onUpload) events.onUpload(result, path, result == kUploadDone ? fileId : std::string());
    });
    return 0;
}

int VoiceEngine::DownloadRecordedFile(const std::string& fileId, const std::string& path, int timeoutMs) {
    int code = 0;
    if (Failing("DownloadRecordedFile", code)) return code;
    if (!m_initialised) return kNotInitialised;
    if (!SafeId(fileId) || path.empty()) return kBadParameter;
    m_lastTimeoutMs = timeoutMs;
    const int done = CompletionCode("Download", kDownloadDone);
    const std::string stored = storeFolder() + "/" + fileId + ".dat";
    Queue(0, [this, done, fileId, path, stored] {
        // Looked up at delivery: an upload of "voice1" queued just before this download is
        // delivered first, so both succeed in one poll.
        const bool found = LengthOf(stored) >= 0;
        const int result =
            done == kDownloadDone && !(found && CopyInto(stored, path)) ? kDownloadFailed : done;
        if (events.onDownload) events.onDownload(result, path, fileId);
    });
    return 0;
}

int VoiceEngine::PlayRecordedFile(const std::string& path) {
    int code = 0;
    if (Failing("PlayRecordedFile", code)) return code;
    if (!m_initialised) return kNotInitialised;
    const double length = LengthOf(path);
    if (length < 0) return kFileNotFound;
    m_playPath = path;
    // Each start or stop raises the number, which strands the older delivery: after a second play
    // the counter is 2, and the entry that captured 1 does nothing when due.
    const uint64_t generation = ++m_playGeneration;
    const int done = CompletionCode("Play", kPlayDone);
    Queue(length, [this, done, path, generation] {
        // Stopped or replaced meanwhile: that playing never completes.
        if (generation != m_playGeneration) return;
        // Cleared before the handler, which may start the next playing and set m_playPath again.
        m_playPath.clear();
        if (events.onPlayingComplete) events.onPlayingComplete(done, path);
    });
    return 0;
}

// Succeeds even when nothing plays. The stopped playing's entry stays queued until due, then is
// dropped by its number.
int VoiceEngine::StopPlayFile() {
    if (!m_initialised) return kNotInitialised;
    ++m_playGeneration;
    m_playPath.clear();
    return 0;
}

int VoiceEngine::SpeechToText(const std::string& fileId, int /*language*/, int timeoutMs) {
    int code = 0;
    if (Failing("SpeechToText", code)) return code;
    if (!m_initialised) return kNotInitialised;
    if (!SafeId(fileId)) return kBadParameter;
    m_lastTimeoutMs = timeoutMs;
    const int done = CompletionCode("SpeechToText", kSpeechToTextDone);
    const std::string stored = storeFolder() + "/" + fileId + ".dat";
    Queue(0, [this, done, fileId, stored] {
        // The stored file must exist even if a text was set for the id. A stored file without a
        // text is still a success, with an empty answer.
        const int result = done == kSpeechToTextDone && LengthOf(stored) < 0 ? kSpeechToTextFailed : done;
        const auto text = m_transcripts.find(fileId);
        if (events.onSpeechToText)
            events.onSpeechToText(
                result, fileId,
                result == kSpeechToTextDone && text != m_transcripts.end() ? text->second : "");
    });
    return 0;
}

// Works before Init and leaves both outputs alone on failure. The byte count includes the header:
// 24044 bytes go with 1.5 s.
int VoiceEngine::GetFileParameters(const std::string& path, unsigned& bytes, float& seconds) {
    const double length = LengthOf(path);
    if (length < 0) return kFileNotFound;
    std::error_code ec;
    bytes = static_cast<unsigned>(fs::file_size(path, ec));
    seconds = static_cast<float>(length);
    return 0;
}

int VoiceEngine::GetMicLevel(bool /*fadeOut*/) {
    return m_recordPath.empty() ? 0 : m_micLevel;
}

}  // namespace KestroEngine
