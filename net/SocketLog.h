#pragma once

#include <string>

namespace GameNet {

// Where a TCP socket logs; every line names the socket's current tag.
class ILog {
public:
    virtual ~ILog() = default;
    virtual void Log(int socketHashCode, const std::string& msg) = 0;
    virtual void LogWarn(int socketHashCode, const std::string& msg) = 0;
    virtual void LogError(int socketHashCode, const std::string& msg) = 0;
};

// The token of each socket operation: the tag of its socket, and for the receive whether the window
// covers a frame's length (true) or its body.
struct SocketUserToken {
    int socketHashCode = 0;
    bool isHead = true;
};

}  // namespace GameNet
