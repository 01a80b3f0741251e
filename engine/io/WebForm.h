#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KestroEngine {

// Body encodings for form uploads.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded: "a=1&b=x+y", every byte outside A-Z a-z 0-9 - . _ ~ as %XX.
std::string UrlEncodeForm(const FormFields& fields);
std::string UrlEncodeComponent(std::string_view text);

// One part of a multipart/form-data body. A part without a name is sent with a bare "form-data"
// disposition; a part with a file name or content type carries a Content-Type line (files default to
// application/octet-stream).
struct MultipartSection {
    std::string name;
    std::vector<uint8_t> data;
    std::string fileName;
    std::string contentType;

    static MultipartSection Field(std::string name, std::string_view value);
    static MultipartSection File(std::string name, std::vector<uint8_t> data, std::string fileName,
                                 std::string contentType = {});
};

struct MultipartBody {
    std::vector<uint8_t> bytes;
    std::string contentType;  // "multipart/form-data; boundary=..."
};

// Picks a random boundary that occurs in none of the sections.
MultipartBody EncodeMultipart(const std::vector<MultipartSection>& sections);
// With a given boundary (tests); the caller guarantees it does not occur in the data.
MultipartBody EncodeMultipart(const std::vector<MultipartSection>& sections, std::string_view boundary);

}  // namespace KestroEngine
