#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Text and byte transforms: code pages, UTF-8, Base64, URI escaping, MD5, the single-key-byte XOR
// scrambler and the 16-round big-endian TEA. Stateless apart from the scrambler's mixing constant,
// which comes from the app's settings. Functions taking bytes as a span work in place on the caller's
// buffer and hand the same buffer back.
class EncryptTool {
public:
    using Bytes = std::vector<uint8_t>;

    // Reads "scramblerConstant" (a non-negative 32-bit integer, or its decimal text) from the app
    // settings. A missing key leaves the scrambler unconfigured; a malformed one throws
    // std::invalid_argument naming the key, never the value.
    static void Configure(const nlohmann::json& settings);
    static void SetMixingConstant(std::optional<int32_t> constant);
    static std::optional<int32_t> mixingConstant();
    static void Reset();  // tests

    // Windows code page numbers (65001 UTF-8, 936 GBK, 54936 GB18030, 950 Big5, 932 Shift_JIS, 1200 and
    // 1201 UTF-16, 1252, 28591, 20127, ...). An unknown code page is logged and the input returned;
    // bytes that do not convert throw std::runtime_error.
    static Bytes EncodingConvert(std::span<const uint8_t> source, int sourceCodePage, int destCodePage);
    static Bytes ToUtf8Bytes(std::string_view source);
    // Malformed sequences become U+FFFD.
    static std::string FromUtf8Bytes(std::span<const uint8_t> source);
    static std::string ToBase64(std::string_view source);
    // Throws std::invalid_argument on malformed Base64 (white space is skipped, padding is required).
    static std::string FromBase64(std::string_view source);
    static std::string ToUriString(std::string_view source, bool ignoreSlash);
    static std::string FromeUriString(std::string_view source);
    // "" on any failure: an empty key, malformed Base64, no mixing constant configured.
    static std::string EncryptString(std::string_view source, std::string_view key);
    static std::string DecryptString(std::string_view source, std::string_view key);

    // XORs one key byte, chosen from count, the key length and corrected, into data[offset, offset+count).
    // Throws std::invalid_argument for an empty key and std::out_of_range for a range outside data.
    static std::span<uint8_t> Encrypt(std::span<uint8_t> data, std::span<const uint8_t> key, int offset,
                                      int count, int32_t corrected);

    static std::string GenerateBytesMD5(std::span<const uint8_t> bytes);
    static std::string GenerateStringMD5(std::string_view str);
    // "" (and an error logged) when the file cannot be read.
    static std::string GenerateFileMD5(const std::string& path);

    static std::span<uint8_t> TeaEncrypt(std::span<uint8_t> data, std::span<const uint8_t> key);
    static std::span<uint8_t> TeaDecrypt(std::span<uint8_t> data, std::span<const uint8_t> key);

    // Big-endian word at inputOffset; bytes at or past inputLen (or outside input) read as 0.
    static uint32_t ReadFixedUInt32(std::span<const uint8_t> input, int inputOffset, int inputLen);
    // Bytes at or past outputLen (or outside output) are skipped.
    static void WriteFixedUInt32(uint32_t input, std::span<uint8_t> output, int outputOffset, int outputLen);
};
