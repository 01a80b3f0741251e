#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The completion signal an asynchronous host operation hands back. The producer marks it done when the
// work has ended (in success or failure); routines await it (isDone()), scripts poll it.
class WaitForSignal : public KestroEngine::Object {
public:
    WaitForSignal() = default;

    // One shared, already finished signal for operations with nothing to wait for. Writes to it are
    // ignored, so no caller can re-arm or fill what every other caller shares.
    static const KestroEngine::Ref<WaitForSignal>& done();
    // Lets the shared signal go (at quit); the next done() makes a new one.
    static void ReleaseDone();

    bool isDone() const noexcept { return m_isDone; }
    void setIsDone(bool value) noexcept {
        if (!m_shared) m_isDone = value;
    }

    // While running, the producer's routine; once done, the result where the operation has one.
    const KestroEngine::Ref<KestroEngine::Object>& Current() const noexcept { return m_current; }
    void setCurrent(KestroEngine::Ref<KestroEngine::Object> value) {
        if (m_shared) return;
        m_current = std::move(value);
        m_currentText.reset();
    }
    // A text result (a response body) held in place of an object; scripts read either as Current.
    const std::optional<std::string>& currentText() const noexcept { return m_currentText; }
    void setCurrentText(std::string value) {
        if (m_shared) return;
        m_currentText = std::move(value);
        m_current = nullptr;
    }

    // The error text of a finished operation; none until set.
    const std::optional<std::string>& error() const noexcept { return m_error; }
    void setError(std::optional<std::string> value) {
        if (!m_shared) m_error = std::move(value);
    }

    // The enumerator steps: true while running; Reset changes nothing (producers re-arm by clearing
    // isDone themselves).
    bool MoveNext() const noexcept { return !m_isDone; }
    void Reset() noexcept {}

    std::string_view typeName() const noexcept override { return "WaitForSignal"; }

private:
    struct SharedTag {};
    explicit WaitForSignal(SharedTag) : m_isDone(true), m_shared(true) {}

    bool m_isDone = false;
    bool m_shared = false;
    KestroEngine::Ref<KestroEngine::Object> m_current;
    std::optional<std::string> m_currentText;
    std::optional<std::string> m_error;
};
