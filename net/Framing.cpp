/*
 * Cuts received bytes into length-prefixed frames and builds such frames for sending. The state
 * between calls is isHead and the operation's window. Received leaves both alone after a body, so
 * ExpectHead must run before the next frame.
 */
#include "net/Framing.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "net/ReadByteStream.h"
#include "net/WriteByteStream.h"

namespace GameNet {

Framing::Result Framing::Received(KestroEngine::SocketOperation& op, bool& isHead, size_t received) {
    // Tested before the zero case: an empty body has a window of 0 bytes, so 0 received then
    // completes it and does not mean a closed peer.
    if (received == op.count) {
        // Partial reads moved the offset on: a 10-byte body arriving as 4 and 6 gives 4 + 6 = 10.
        if (!isHead) return {Step::Body, op.offset + received};
        // ReadInt16 is signed; the cast turns -25536 back into a length of 40000.
        const auto length = static_cast<uint16_t>(ReadByteStream::ReadInt16(op.buffer, 0));
        if (length > op.buffer.size()) return {Step::LengthOverflow, length};
        op.SetWindow(0, length);
        isHead = false;
        return {Step::ReadMore};
    }
    if (received == 0) return {Step::PeerClosed};
    if (received < op.count) {
        op.SetWindow(op.offset + received, op.count - received);
        return {Step::ReadMore};
    }
    return {Step::CountMismatch, received};
}

size_t Framing::WriteFrame(std::span<uint8_t> buffer, std::span<const uint8_t> body) {
    if (body.size() > MaxBodySize || buffer.size() < MsgHeadSize + body.size())
        throw std::out_of_range("frame of " + std::to_string(body.size()) + " body bytes does not fit " +
                                std::to_string(buffer.size()));
    WriteByteStream::WriteInt16(buffer, static_cast<int16_t>(static_cast<uint16_t>(body.size())), 0);
    if (!body.empty()) std::memcpy(buffer.data() + MsgHeadSize, body.data(), body.size());
    return MsgHeadSize + body.size();
}

}  // namespace GameNet
