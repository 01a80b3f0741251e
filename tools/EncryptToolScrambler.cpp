#include <nlohmann/json.hpp>

#include <stdexcept>

#include "tools/Base64.h"
#include "tools/EncryptTool.h"
#include "tools/NumberText.h"

namespace {

constexpr const char* kConstantKey = "scramblerConstant";

constexpr size_t kMaxCount = static_cast<size_t>(INT32_MAX);

std::optional<int32_t> s_mixingConstant;

std::optional<int32_t> ReadConstant(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n >= 0 && n <= INT32_MAX) return static_cast<int32_t>(n);
    } else if (value.is_string()) {
        const auto n = NumberText::ParseInt32(value.get_ref<const std::string&>());
        if (n && *n >= 0) return n;
    }
    return std::nullopt;
}

}  // namespace

void EncryptTool::Configure(const nlohmann::json& settings) {
    if (!settings.is_object()) return;
    const auto it = settings.find(kConstantKey);
    if (it == settings.end()) return;
    const auto constant = ReadConstant(*it);
    if (!constant)
        throw std::invalid_argument(std::string("setting \"") + kConstantKey +
                                    "\" must be a non-negative 32-bit integer");
    s_mixingConstant = constant;
}

void EncryptTool::SetMixingConstant(std::optional<int32_t> constant) {
    s_mixingConstant = constant;
}

std::optional<int32_t> EncryptTool::mixingConstant() {
    return s_mixingConstant;
}

void EncryptTool::Reset() {
    s_mixingConstant.reset();
}

std::span<uint8_t> EncryptTool::Encrypt(std::span<uint8_t> data, std::span<const uint8_t> key, int offset,
                                        int count, int32_t corrected) {
    if (count <= 0) return data;
    if (key.empty()) throw std::invalid_argument("Encrypt: the key is empty");
    if (offset < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > data.size())
        throw std::out_of_range("Encrypt: the range lies outside the data");
    const int64_t n = static_cast<int64_t>(key.size());
    // Signed 32-bit arithmetic, wrapping as the packaging tool's does; done unsigned so the wrap is
    // defined. The remainder is taken non-negative so a wrapped square cannot index before the key.
    const uint32_t a = static_cast<uint32_t>(count % n);
    const uint32_t base = static_cast<uint32_t>(corrected) + a;
    const int32_t square = static_cast<int32_t>(base * base);
    const int64_t index = ((square % n) + n) % n;
    const uint8_t mask = key[static_cast<size_t>(index)];
    for (uint8_t& b : data.subspan(static_cast<size_t>(offset), static_cast<size_t>(count))) b ^= mask;
    return data;
}

std::string EncryptTool::EncryptString(std::string_view source, std::string_view key) {
    if (key.empty() || !s_mixingConstant || source.size() > kMaxCount) return {};
    Bytes bytes(source.begin(), source.end());
    const Bytes keyBytes(key.begin(), key.end());
    Encrypt(bytes, keyBytes, 0, static_cast<int>(bytes.size()), *s_mixingConstant);
    return ToBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string EncryptTool::DecryptString(std::string_view source, std::string_view key) {
    if (key.empty() || !s_mixingConstant) return {};
    auto bytes = Base64::Decode(source);
    if (!bytes || bytes->size() > kMaxCount) return {};
    const Bytes keyBytes(key.begin(), key.end());
    Encrypt(*bytes, keyBytes, 0, static_cast<int>(bytes->size()), *s_mixingConstant);
    return FromUtf8Bytes(*bytes);
}
