#include "pcsdk/DebugWindowsTrelvikSDK.h"

#include <string>

#include "engine/core/Log.h"

namespace {

std::string Prefixed(std::string_view value) {
    std::string line(DebugWindowsTrelvikSDK::Prefix);
    line += value;
    return line;
}

}  // namespace

void DebugWindowsTrelvikSDK::Log(std::string_view /*value*/) {}

void DebugWindowsTrelvikSDK::LogWarning(std::string_view value) {
    KestroEngine::Log::Warning(Prefixed(value));
}

void DebugWindowsTrelvikSDK::LogError(std::string_view value) {
    KestroEngine::Log::Error(Prefixed(value));
}

void DebugWindowsTrelvikSDK::LogException(const std::exception& e) {
    KestroEngine::Log::Error(Prefixed(e.what()));
}
