/*
 * Gives tests blocking TCP helpers built on asio's asynchronous calls, plus a recorder of engine
 * log lines. The server accepts a connection and hands its socket to a peer, which moves raw bytes
 * or length-prefixed frames. No background thread runs the io_context: a timed wait starts an
 * operation, runs the context itself until the handler stores a result or the limit passes, and on
 * expiry cancels and runs again. A peer keeps a reference to its server's context, so the server
 * must outlive it. The recorder and its subscriber share the lines and their mutex.
 */
#include "tests/net/FramePeer.h"

#include <asio/connect.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <algorithm>

namespace NetTest {

Body BodyOf(std::string_view text) {
    return Body(text.begin(), text.end());
}

Body PatternBody(size_t n, uint8_t seed) {
    Body body(n);
    // The sum wraps at 256: with seed 250 the first bytes are 250, 1 and 8.
    for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(seed + i * 7);
    return body;
}

Body FrameOf(const Body& body) {
    Body frame(2 + body.size());
    // Two bytes hold the length, so a body may have at most 65535 bytes. A body of 300 bytes gets
    // the prefix 1, 44.
    frame[0] = static_cast<uint8_t>(body.size() >> 8);
    frame[1] = static_cast<uint8_t>(body.size() & 0xFF);
    std::copy(body.begin(), body.end(), frame.begin() + 2);
    return frame;
}

FramePeer::FramePeer(asio::io_context& context, asio::ip::tcp::socket socket)
    : m_context(context), m_socket(std::move(socket)) {}

bool FramePeer::Write(const Body& bytes) {
    std::error_code error;
    asio::write(m_socket, asio::buffer(bytes), error);
    return !error;
}

std::optional<Body> FramePeer::Read(size_t n, std::chrono::seconds limit) {
    Body bytes(n);
    std::optional<std::error_code> result;
    asio::async_read(m_socket, asio::buffer(bytes), [&](const std::error_code& e, size_t) { result = e; });
    // A context that ran out of work stays stopped, and without the restart run_for would return
    // at once.
    m_context.restart();
    m_context.run_for(limit);
    if (!result) {
        // The handler and the pending read refer to locals of this call. Cancelling completes the
        // read with an error, and the second run lets that handler finish before the locals go.
        m_socket.cancel();
        m_context.restart();
        m_context.run();
        return std::nullopt;
    }
    if (*result) return std::nullopt;
    return bytes;
}

std::optional<Body> FramePeer::ReadFrame(std::chrono::seconds limit) {
    const auto head = Read(2, limit);
    if (!head) return std::nullopt;
    // A head of 1, 44 gives 256 + 44 = 300 bytes to read. The limit applies to the head and the
    // body separately, so a frame may take up to twice as long.
    return Read((size_t{(*head)[0]} << 8) | (*head)[1], limit);
}

bool FramePeer::WaitForClose(std::chrono::seconds limit, std::error_code* how) {
    // Whatever the client still sends is read and dropped until the stream ends.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<uint8_t> sink(4096);
    for (;;) {
        std::optional<std::error_code> result;
        m_socket.async_read_some(asio::buffer(sink), [&](const std::error_code& e, size_t) { result = e; });
        m_context.restart();
        // The deadline is fixed before the loop, so a client that keeps sending can't extend the
        // wait.
        m_context.run_until(deadline);
        if (!result) {
            m_socket.cancel();
            m_context.restart();
            m_context.run();
            return false;
        }
        // An error of any kind ends the wait as a close; a caller that must tell a reset from an
        // orderly end looks at how.
        if (*result) {
            if (how) *how = *result;
            return true;
        }
    }
}

void FramePeer::Close() {
    std::error_code ignored;
    m_socket.shutdown(asio::socket_base::shutdown_both, ignored);
    m_socket.close(ignored);
}

void FramePeer::HalfClose() {
    std::error_code ignored;
    m_socket.shutdown(asio::socket_base::shutdown_send, ignored);
}

void FramePeer::Reset() {
    std::error_code ignored;
    // Must come before the close: with zero linger the close discards unsent data and resets the
    // connection.
    m_socket.set_option(asio::socket_base::linger(true, 0), ignored);
    m_socket.close(ignored);
}

size_t FramePeer::Available() {
    std::error_code ignored;
    return m_socket.available(ignored);
}

FrameServer::FrameServer(const std::string& address)
    : m_acceptor(m_context, asio::ip::tcp::endpoint(asio::ip::make_address(address), 0)) {
    // Binding to port 0 lets the system choose, so the real number has to be read back from the
    // bound socket.
    m_port = m_acceptor.local_endpoint().port();
}

std::unique_ptr<FramePeer> FrameServer::Accept(std::chrono::seconds limit) {
    asio::ip::tcp::socket socket(m_context);
    std::optional<std::error_code> result;
    m_acceptor.async_accept(socket, [&](const std::error_code& e) { result = e; });
    m_context.restart();
    m_context.run_for(limit);
    if (!result) {
        m_acceptor.cancel();
        m_context.restart();
        m_context.run();
        return nullptr;
    }
    if (*result) return nullptr;
    return std::make_unique<FramePeer>(m_context, std::move(socket));
}

int ClosedPort() {
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor(context,
                                     asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    // The acceptor closes on return, which is what leaves the port without a listener.
    return acceptor.local_endpoint().port();
}

struct SharedLog::Lines_ {
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, KestroEngine::LogType>> entries;
};

SharedLog::SharedLog() : m_lines(std::make_shared<Lines_>()) {
    // The subscriber owns the lines, so a worker that logs after this recorder is gone writes nowhere.
    m_id = KestroEngine::Log::Subscribe(
        [lines = m_lines](const std::string& text, const std::string&, KestroEngine::LogType type) {
            std::lock_guard lock(lines->mutex);
            lines->entries.emplace_back(text, type);
        });
}

SharedLog::~SharedLog() {
    KestroEngine::Log::Unsubscribe(m_id);
}

bool SharedLog::Has(const std::string& text, KestroEngine::LogType type) const {
    std::lock_guard lock(m_lines->mutex);
    return std::any_of(m_lines->entries.begin(), m_lines->entries.end(),
                       [&](const auto& e) { return e.first == text && e.second == type; });
}

bool SharedLog::Contains(const std::string& piece) const {
    return Count(piece) > 0;
}

size_t SharedLog::Count(const std::string& piece) const {
    std::lock_guard lock(m_lines->mutex);
    // Counts lines, not occurrences: a line holding the piece twice counts once, and an empty
    // piece matches every line.
    return static_cast<size_t>(
        std::count_if(m_lines->entries.begin(), m_lines->entries.end(),
                      [&](const auto& e) { return e.first.find(piece) != std::string::npos; }));
}

std::vector<std::string> SharedLog::Lines() const {
    std::lock_guard lock(m_lines->mutex);
    std::vector<std::string> out;
    for (const auto& e : m_lines->entries) out.push_back(e.first);
    return out;
}

}  // namespace NetTest
