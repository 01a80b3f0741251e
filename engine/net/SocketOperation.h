#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/net/IpEndPoint.h"
#include "engine/net/SocketError.h"

namespace KestroEngine {

// One reusable asynchronous socket operation (connect, receive or send): a buffer with the window the
// next operation reads into or sends from, the handler run on completion, the owner's token, and after
// completion the error and the bytes transferred. Held by shared pointer: a pending operation keeps it.
class SocketOperation {
public:
    using Completed = std::function<void(SocketOperation&)>;

    // A new buffer of that size, window (0, 0).
    void SetBuffer(size_t size) {
        buffer.assign(size, 0);
        offset = 0;
        count = 0;
    }
    // Moves the window; it must lie inside the buffer.
    void SetWindow(size_t newOffset, size_t newCount) {
        offset = newOffset;
        count = newCount;
    }

    std::vector<uint8_t> buffer;
    size_t offset = 0;
    size_t count = 0;
    Completed completed;
    std::any userToken;
    std::optional<IpEndPoint> remoteEndPoint;

    SocketError socketError;
    size_t bytesTransferred = 0;
};

}  // namespace KestroEngine
