/*
 * Each call goes through Invoke, which records it, takes the result from m_answers and then
 * replies: with a queued reply if the method has one, else with the default reply while those are
 * on. A single mutex guards the answers, queued replies, call record and picture settings, and it
 * is released before anything is posted, logged or copied. The receiver name is const, so Post
 * reads it without the lock.
 */
#include "engine/native/DesktopActivity.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace KestroEngine {

namespace fs = std::filesystem;

namespace {

std::string MessageForPicture(std::string_view method) {
    return method == "TakeCameraShot" ? "OnCameraShotFinished" : "OnPickImageFinished";
}

}  // namespace

DesktopActivity::DesktopActivity(std::string className, std::string receiverObject)
    : AndroidActivity(std::move(className), MainActivityMethods()), m_receiver(std::move(receiverObject)) {
    // Filled without the lock, since no other thread can know the object yet. Invoke overwrites
    // the brightness answer on SetBrightness.
    m_answers["GetBattery"] = 1.0f;
    m_answers["GetBrightness"] = 1.0f;
    m_answers["GetChannelID"] = Application::Setting("channelId");
    // The photo the desktop's "gallery" and "camera" hold, a file of the app package unless absolute.
    if (const std::string picture = Application::Setting("desktopPicture"); !picture.empty())
        m_pictureFile = fs::path(picture).is_absolute()
                            ? picture
                            : (fs::path(Application::appPackagePath()) / picture).string();
}

// Kinds are compared exactly, with no conversion: an int given for a method declared to return a
// float throws, and the stored answers stay as they were.
void DesktopActivity::SetAnswer(std::string_view method, NativeValue value) {
    auto it = MainActivityMethods().find(method);
    if (it == MainActivityMethods().end() || it->second.result != KindOf(value))
        throw NativeCallError("no static method " + std::string(method) + " answering a " +
                              std::string(KindName(KindOf(value))) + " in class " + className());
    std::lock_guard lock(m_mutex);
    m_answers[std::string(method)] = std::move(value);
}

// Unlike SetAnswer, this does not look the method up in the table, so a reply under a name that is
// never called just stays queued.
void DesktopActivity::QueueReply(std::string_view method, std::string message, std::string argument) {
    std::lock_guard lock(m_mutex);
    m_replies[std::string(method)].push_back({std::move(message), std::move(argument)});
}

void DesktopActivity::SetDefaultReplies(bool on) {
    std::lock_guard lock(m_mutex);
    m_defaultReplies = on;
}

void DesktopActivity::SetPictureFile(std::string path) {
    std::lock_guard lock(m_mutex);
    m_pictureFile = std::move(path);
}

// Without a current engine the message is dropped with a warning, not kept for later.
void DesktopActivity::Post(std::string message, std::string argument) const {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::Warning("DesktopActivity: no engine to deliver " + message + " to " + m_receiver);
        return;
    }
    engine->PostMessage(m_receiver, std::move(message), std::move(argument));
}

std::vector<DesktopActivity::Call> DesktopActivity::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

int DesktopActivity::CallCount(std::string_view method) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.method == method; }));
}

void DesktopActivity::ClearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

// State is read and changed in one locked step, then the reply is sent from local copies. The
// reply goes out before the result is returned to the caller.
NativeValue DesktopActivity::Invoke(std::string_view method, const std::vector<NativeValue>& args) {
    const std::string name(method);
    std::optional<Reply> queued;
    NativeValue result;
    bool defaults = false;
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back({name, args});
        // Done before the lookup below, so later GetBrightness calls see the new value:
        // SetBrightness(1.7) makes them answer 1.0. The first argument must hold a float, or
        // std::get throws.
        if (name == "SetBrightness")
            m_answers["GetBrightness"] = std::clamp(std::get<float>(args[0]), 0.0f, 1.0f);
        // A method with no answer returns the empty NativeValue, whose kind is Void.
        if (auto it = m_answers.find(method); it != m_answers.end()) result = it->second;
        // A used-up queue stays in the map as an empty deque, so finding the key is not enough
        // before calling front().
        if (auto it = m_replies.find(method); it != m_replies.end() && !it->second.empty()) {
            queued = std::move(it->second.front());
            it->second.pop_front();
        }
        defaults = m_defaultReplies;
    }
    // Posted outside the lock: the engine's queue has its own.
    if (queued)
        Post(std::move(queued->message), std::move(queued->argument));
    else if (defaults)
        DefaultReply(name, args);
    return result;
}

// The order matters: the picture calls and Quit are settled by name first, and what remains is
// told apart by the shape of its arguments.
void DesktopActivity::DefaultReply(const std::string& method, const std::vector<NativeValue>& args) {
    if (method == "PickImageFromGallery" || method == "TakeCameraShot") {
        Post(MessageForPicture(method), CopyPicture());
        return;
    }
    if (method == "Quit") {
        Log::Info("DesktopActivity: the native SDK quits the app");
        Application::Quit();
        return;
    }
    if (args.size() != 1 || KindOf(args[0]) != NativeKind::String) return;  // the value calls reply nothing
    nlohmann::json answer = {{"method", method}, {"code", 0}};
    if (method == "Login") answer["uid"] = "desktop";
    // Keys come out in alphabetical order, so a Login replies
    // {"code":0,"method":"Login","uid":"desktop"}.
    Post("OnSDK", answer.dump());
}

// A fresh copy per request, so a shot the bridge deletes never takes the source with it.
std::string DesktopActivity::CopyPicture() {
    std::string source;
    int sequence = 0;
    {
        std::lock_guard lock(m_mutex);
        source = m_pictureFile;
        // Counted under the lock, so two requests at the same time get different file names.
        sequence = ++m_pictureCopies;
    }
    if (source.empty()) return "Cancelled";
    // The error_code overloads report failure here instead of throwing. A folder that could not be
    // made shows up as a failed copy below.
    std::error_code ec;
    const fs::path folder = Application::temporaryCachePath();
    fs::create_directories(folder, ec);
    // The sequence starts again at 1 with each new object, so files of an earlier run may hold the
    // name. With desktop_picture_1_0.png present, the next try is desktop_picture_1_1.png. Errors
    // other than an existing file end the loop at once.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path copy = folder / ("desktop_picture_" + std::to_string(sequence) + "_" +
                                        std::to_string(attempt) + fs::path(source).extension().string());
        ec.clear();
        if (fs::copy_file(source, copy, fs::copy_options::none, ec)) return copy.string();
        if (ec != std::errc::file_exists) break;
    }
    Log::Warning("DesktopActivity: cannot copy the picture " + source + ": " + ec.message());
    // A failed copy gives an empty argument, which the receiver can tell from "Cancelled", the
    // answer when no picture is set.
    return "";
}

}  // namespace KestroEngine
