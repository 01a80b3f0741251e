#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The pieces of a cloud-storage upload that are awkward in Lua. No state: the key and every form value
// come from the caller. Failures throw (std::invalid_argument for bad input, std::runtime_error for
// files), which the binding turns into script errors.
class CloudUpload {
public:
    // The current Unix time in whole seconds, rounded half to even, as decimal digits.
    static std::string GetTimeStamp();
    static std::string GetTimeStamp(std::chrono::system_clock::time_point now);

    // Base64 of HMAC-SHA1(key, source) followed directly by the bytes of source.
    static std::string CloudStorageSignature(const std::string& source, const std::string& key);

    // 40 lower-case hexadecimal digits.
    static std::string CloudStorageComputeFileSHA1(const std::string& localFile);

    // A whole multipart/form-data body from {"boundary", "contentDispositions"?, "localFile"?}. Field
    // names and the file name must not hold a double quote, CR or LF, and the boundary no CR or LF:
    // either would let a value rewrite the part headers.
    static std::vector<uint8_t> CloudStorageBuildUploadContent(const std::string& jsonData);
};
