#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The key that scrambles the app package's built-in packs, its local hash file and their file names.
// Without a key (none set, or an empty one) every operation hands its input back unchanged. With a key,
// the scrambler's mixing constant must be configured (EncryptTool::Configure), else std::logic_error.
class BuiltinResEncrypt {
public:
    static void SetKey(std::string_view key);
    static void Reset();  // tests

    static const std::optional<std::string>& dynamicKeyString();
    static const std::optional<std::vector<uint8_t>>& dynamicKeyBytes();
    static bool hasKey();

    // Folder part, "/", then the scrambled file name (Base64, which may itself hold '/').
    static std::string EncryptPath(std::string_view path);
    static std::string DecryptPath(std::string_view path);
    static std::span<uint8_t> EncryptBytes(std::span<uint8_t> bytes);
    static std::span<uint8_t> DecryptBytes(std::span<uint8_t> bytes);
};
