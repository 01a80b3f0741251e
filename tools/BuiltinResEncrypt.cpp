/*
 * Holds one process-wide key and runs file names and byte buffers through EncryptTool with it. The
 * key is kept as text for names and as bytes for data; both are set and cleared together, so
 * hasKey, which tests the text, also vouches for the bytes. The state is plain statics without a
 * lock, so changing the key must not overlap other calls.
 */
#include "tools/BuiltinResEncrypt.h"

#include <cstdint>
#include <stdexcept>

#include "tools/EncryptTool.h"

namespace {

std::optional<std::string> s_dynamicKeyString;
std::optional<std::vector<uint8_t>> s_dynamicKeyBytes;

int32_t RequireMixingConstant() {
    const auto constant = EncryptTool::mixingConstant();
    if (!constant) throw std::logic_error("BuiltinResEncrypt: the scrambler constant is not configured");
    return *constant;
}

using NameTransform = std::string (*)(std::string_view, std::string_view);

std::string TransformFileName(std::string_view path, NameTransform transform) {
    if (!BuiltinResEncrypt::hasKey()) return std::string(path);
    // Called only for its throw when the constant is missing; the value is not used here.
    RequireMixingConstant();
    // "a/b/c.txt" splits into folder "a/b" and name "c.txt"; only the name is transformed.
    const size_t slash = path.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(folder) + "/" + transform(name, *s_dynamicKeyString);
}

}  // namespace

void BuiltinResEncrypt::SetKey(std::string_view key) {
    s_dynamicKeyString = std::string(key);
    s_dynamicKeyBytes = std::vector<uint8_t>(key.begin(), key.end());
}

void BuiltinResEncrypt::Reset() {
    s_dynamicKeyString.reset();
    s_dynamicKeyBytes.reset();
}

const std::optional<std::string>& BuiltinResEncrypt::dynamicKeyString() {
    return s_dynamicKeyString;
}

const std::optional<std::vector<uint8_t>>& BuiltinResEncrypt::dynamicKeyBytes() {
    return s_dynamicKeyBytes;
}

bool BuiltinResEncrypt::hasKey() {
    return s_dynamicKeyString && !s_dynamicKeyString->empty();
}

std::string BuiltinResEncrypt::EncryptPath(std::string_view path) {
    return TransformFileName(path, &EncryptTool::EncryptString);
}

std::string BuiltinResEncrypt::DecryptPath(std::string_view path) {
    return TransformFileName(path, &EncryptTool::DecryptString);
}

std::span<uint8_t> BuiltinResEncrypt::EncryptBytes(std::span<uint8_t> bytes) {
    if (!hasKey()) return bytes;
    // The length is passed on as an int, so a larger size would not survive the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("BuiltinResEncrypt: data too large");
    return EncryptTool::Encrypt(bytes, *s_dynamicKeyBytes, 0, static_cast<int>(bytes.size()),
                                RequireMixingConstant());
}

// Relies on EncryptTool::Encrypt undoing itself when run again with the same key and constant.
std::span<uint8_t> BuiltinResEncrypt::DecryptBytes(std::span<uint8_t> bytes) {
    return EncryptBytes(bytes);
}
