#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/SocketOperation.h"

namespace GameNet {

// The frame format both ways: a 16-bit big-endian body length, then the body. The reader works on a
// receive operation's window: first the 2 length bytes, then the body, read into the buffer's start.
class Framing {
public:
    static constexpr size_t MsgHeadSize = 2;
    static constexpr size_t MaxBodySize = 0xFFFF;

    enum class Step {
        ReadMore,        // the window now shows what to receive next
        Body,            // a whole body: the buffer's first `length` bytes
        PeerClosed,      // nothing arrived for a window that wanted bytes
        LengthOverflow,  // the length read (`length`) exceeds the buffer
        CountMismatch,   // more bytes arrived than the window asked for
    };
    struct Result {
        Step step;
        size_t length = 0;
    };

    // The window for the next frame's length.
    static void ExpectHead(KestroEngine::SocketOperation& op, bool& isHead) {
        op.SetWindow(0, MsgHeadSize);
        isHead = true;
    }
    // Judges `received` bytes that arrived into op's window and moves the window on.
    static Result Received(KestroEngine::SocketOperation& op, bool& isHead, size_t received);

    // Writes the frame of body at the start of buffer; returns its size. The frame must fit.
    static size_t WriteFrame(std::span<uint8_t> buffer, std::span<const uint8_t> body);
};

}  // namespace GameNet
