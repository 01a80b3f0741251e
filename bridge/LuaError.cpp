#include "bridge/LuaError.h"

namespace KestroLua {

namespace {
std::string Join(const std::string& message, const std::string& traceback) {
    return traceback.empty() ? message : message + "\n" + traceback;
}
}  // namespace

LuaError::LuaError(std::string message, std::string traceback, std::exception_ptr cause)
    : std::runtime_error(Join(message, traceback)),
      m_message(std::move(message)),
      m_traceback(std::move(traceback)),
      m_cause(std::move(cause)) {}

LuaError LuaError::FromHandlerText(std::string_view text, std::exception_ptr cause) {
    // The last trace is the one of this failure; earlier ones belong to nested errors in the message.
    constexpr std::string_view kMarker = "\nstack traceback:";
    const size_t at = text.rfind(kMarker);
    if (at == std::string_view::npos) return LuaError(std::string(text), {}, std::move(cause));
    return LuaError(std::string(text.substr(0, at)), std::string(text.substr(at + 1)), std::move(cause));
}

}  // namespace KestroLua
