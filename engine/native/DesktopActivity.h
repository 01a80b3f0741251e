#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/AndroidActivity.h"

namespace KestroEngine {

// The app's main activity on a desktop. It answers every call of the main activity's table and replies
// the way the phone's SDK does: by messages to the receiver scene object ("SDK"), posted through
// Engine::PostMessage, so they arrive at the start of the next frame.
//
// Default answers: battery 1.0 (full); brightness 1.0 until set (kept in 0..1); channel id the app
// setting "channelId", else "". Account, payment and report calls reply "OnSDK" with
// {"method":<name>,"code":0} (Login adds "uid":"desktop"); "Quit" ends the app. There is no gallery
// or camera: a pick or shot replies "Cancelled", unless a picture file is set (by a test, or by the app
// setting "desktopPicture", a path in the app package), whose fresh copy in the temporary cache folder is
// then returned (the bridge may delete a shot).
//
// Tests script it: fixed answers, replies queued for the next call of a method, messages posted at
// will, and the record of every call.
class DesktopActivity final : public AndroidActivity {
public:
    struct Call {
        std::string method;
        std::vector<NativeValue> args;
    };

    explicit DesktopActivity(std::string className, std::string receiverObject = "SDK");

    const std::string& receiverObject() const noexcept { return m_receiver; }

    // The answer of a value-returning method from now on; NativeCallError when the kind is not its result's.
    void SetAnswer(std::string_view method, NativeValue value);
    // The next call of `method` posts this message instead of its default reply (queued replies go in order).
    void QueueReply(std::string_view method, std::string message, std::string argument);
    // Off: calls without a queued reply post nothing and "Quit" does not end the app.
    void SetDefaultReplies(bool on);
    // The picture a pick or shot returns a copy of; empty: none.
    void SetPictureFile(std::string path);

    // Posts a message to the receiver now, as the native side does unasked.
    void Post(std::string message, std::string argument) const;

    std::vector<Call> calls() const;
    int CallCount(std::string_view method) const;
    void ClearCalls();

protected:
    NativeValue Invoke(std::string_view method, const std::vector<NativeValue>& args) override;

private:
    struct Reply {
        std::string message;
        std::string argument;
    };

    void DefaultReply(const std::string& method, const std::vector<NativeValue>& args);
    std::string CopyPicture();

    const std::string m_receiver;
    mutable std::mutex m_mutex;
    std::map<std::string, NativeValue, std::less<>> m_answers;
    std::map<std::string, std::deque<Reply>, std::less<>> m_replies;
    std::vector<Call> m_calls;
    std::string m_pictureFile;
    int m_pictureCopies = 0;
    bool m_defaultReplies = true;
};

}  // namespace KestroEngine
