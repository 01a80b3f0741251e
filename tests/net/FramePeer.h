#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace NetTest {

using Body = std::vector<uint8_t>;

Body BodyOf(std::string_view text);
// A body of n bytes counting up from seed.
Body PatternBody(size_t n, uint8_t seed = 0);
// The wire form of a body: 2-byte big-endian length, then the body.
Body FrameOf(const Body& body);

// The server end of one accepted connection. Every wait has a generous limit and reports failure
// instead of hanging.
class FramePeer {
public:
    FramePeer(asio::io_context& context, asio::ip::tcp::socket socket);
    // False when the client has gone.
    bool Write(const Body& bytes);
    bool WriteFrame(const Body& body) { return Write(FrameOf(body)); }
    // Exactly n bytes; none on a close or after the limit.
    std::optional<Body> Read(size_t n, std::chrono::seconds limit = std::chrono::seconds(15));
    std::optional<Body> ReadFrame(std::chrono::seconds limit = std::chrono::seconds(15));
    // True once the client closed its side (how: the end of the stream or a reset); what it still sends
    // is dropped.
    bool WaitForClose(std::chrono::seconds limit = std::chrono::seconds(15), std::error_code* how = nullptr);
    // Closes this side in order (the client reads the end of the stream).
    void Close();
    // Ends only the sending side: the client reads the end of the stream, this side can still read.
    void HalfClose();
    // Closes with a zero linger time: the client sees a reset.
    void Reset();
    // Bytes received and not read yet.
    size_t Available();

private:
    asio::io_context& m_context;
    asio::ip::tcp::socket m_socket;
};

// A TCP listener on a loopback address, port chosen by the system.
class FrameServer {
public:
    explicit FrameServer(const std::string& address = "127.0.0.1");
    int port() const { return m_port; }
    // The next connection; none after the limit.
    std::unique_ptr<FramePeer> Accept(std::chrono::seconds limit = std::chrono::seconds(15));

private:
    asio::io_context m_context;
    asio::ip::tcp::acceptor m_acceptor;
    int m_port = 0;
};

// A loopback port with nobody listening (a listener bound and closed again).
int ClosedPort();

// Engine log lines, recorded from any thread; safe to drop while socket workers still log.
class SharedLog {
public:
    SharedLog();
    ~SharedLog();
    SharedLog(const SharedLog&) = delete;
    SharedLog& operator=(const SharedLog&) = delete;

    bool Has(const std::string& text, KestroEngine::LogType type) const;
    bool Contains(const std::string& piece) const;
    size_t Count(const std::string& piece) const;
    std::vector<std::string> Lines() const;

private:
    struct Lines_;
    std::shared_ptr<Lines_> m_lines;
    int m_id;
};

}  // namespace NetTest
