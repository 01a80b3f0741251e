#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace KestroTest {

// Records engine log entries for as long as it lives.
class LogRecorder {
public:
    struct Entry {
        std::string text;
        KestroEngine::LogType type;
    };

    LogRecorder() {
        m_id = KestroEngine::Log::Subscribe(
            [this](const std::string& text, const std::string&, KestroEngine::LogType type) {
                entries.push_back({text, type});
            });
    }
    ~LogRecorder() { KestroEngine::Log::Unsubscribe(m_id); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool Has(const std::string& text, KestroEngine::LogType type) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.text == text && e.type == type; });
    }
    bool Contains(const std::string& piece) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const Entry& e) { return e.text.find(piece) != std::string::npos; });
    }

    std::vector<Entry> entries;

private:
    int m_id;
};

}  // namespace KestroTest
