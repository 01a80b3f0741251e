/*
 * Checks a web address and then either hands it to xdg-open or, while recording is on, just adds
 * it to a list. The flag and the list share one mutex, which is released before a process is
 * started.
 */
#include "engine/native/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace KestroEngine {

namespace {

struct BrowserState {
    std::mutex mutex;
    bool recording = false;
    std::vector<std::string> opened;
};

BrowserState& state() {
    static BrowserState s;
    return s;
}

// Only the text is lowered, so the prefix must be given in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool SystemBrowser::IsOpenable(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f) return false;
    return true;
}

bool SystemBrowser::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("SystemBrowser refused an address that is not a plain http or https address");
        return false;
    }
    {
        BrowserState& s = state();
        std::lock_guard lock(s.mutex);
        if (s.recording) {
            s.opened.push_back(url);
            return true;
        }
    }
    return Spawn(url);
}

bool SystemBrowser::Spawn(const std::string& url) {
    // argv needs writable char pointers, hence the local copies. No shell is involved, so the
    // address arrives as one argument, unexpanded.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number rather than setting errno. Success means that the program was
    // started, not that a page opened.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("SystemBrowser could not start xdg-open");
        return false;
    }
    // Reaped in the background so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// Starts with an empty list, even if recording was already on.
void SystemBrowser::RecordOnly() {
    BrowserState& s = state();
    std::lock_guard lock(s.mutex);
    s.recording = true;
    s.opened.clear();
}

// Turns real opening back on and drops what was recorded, so read opened() first.
void SystemBrowser::Launch() {
    BrowserState& s = state();
    std::lock_guard lock(s.mutex);
    s.recording = false;
    s.opened.clear();
}

std::vector<std::string> SystemBrowser::opened() {
    BrowserState& s = state();
    std::lock_guard lock(s.mutex);
    return s.opened;
}

}  // namespace KestroEngine
