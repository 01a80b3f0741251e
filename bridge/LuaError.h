#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace KestroLua {

// A Lua failure seen by the host: the Lua message, the Lua stack trace at the point of failure, and,
// when a host function called from Lua threw, that exception as the cause.
class LuaError : public std::runtime_error, public KestroEngine::TracedError {
public:
    explicit LuaError(std::string message, std::string traceback = {}, std::exception_ptr cause = nullptr);

    std::string_view errorText() const noexcept override { return m_message; }
    std::string_view stackTrace() const noexcept override { return m_traceback; }

    // Splits the text an error handler produced ("message\nstack traceback:\n...") into its parts.
    static LuaError FromHandlerText(std::string_view text, std::exception_ptr cause = nullptr);

    const std::string& message() const noexcept { return m_message; }
    const std::string& traceback() const noexcept { return m_traceback; }
    const std::exception_ptr& cause() const noexcept { return m_cause; }

private:
    std::string m_message;
    std::string m_traceback;
    std::exception_ptr m_cause;
};

// Misuse from a script that is not about one argument (writing a read-only property, using a
// destroyed object): raised as a Lua error with the script's position, not recorded as a host fault.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bad argument (or bad value read from Lua), raised by the stack checks and turned into Lua's
// standard "bad argument #n to 'f' (...)" error at the function boundary.
class ArgError : public std::exception {
public:
    ArgError(int index, std::string detail) : m_index(index), m_detail(std::move(detail)) {}
    int index() const noexcept { return m_index; }
    const std::string& detail() const noexcept { return m_detail; }
    const char* what() const noexcept override { return m_detail.c_str(); }

private:
    int m_index;
    std::string m_detail;
};

// Too many arguments for a bound function with a fixed signature.
class ArgCountError : public std::exception {
public:
    ArgCountError(int expectedMin, int expectedMax, int got)
        : m_min(expectedMin), m_max(expectedMax), m_got(got) {}
    int expectedMin() const noexcept { return m_min; }
    int expectedMax() const noexcept { return m_max; }
    int got() const noexcept { return m_got; }
    const char* what() const noexcept override { return "wrong number of arguments"; }

private:
    int m_min, m_max, m_got;
};

}  // namespace KestroLua
