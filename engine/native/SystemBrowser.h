#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace KestroEngine {

// The desktop's "open this address in the browser". Only http and https addresses with no control
// bytes go out, as the one argument of the launcher, never through a shell. Tests switch to recording:
// addresses are kept instead of launched.
class SystemBrowser {
public:
    // True when the address was accepted (and launched or recorded).
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);

    // Record instead of launching; the record starts empty.
    static void RecordOnly();
    // Back to launching, record dropped.
    static void Launch();
    static std::vector<std::string> opened();

private:
    static bool Spawn(const std::string& url);
};

}  // namespace KestroEngine
