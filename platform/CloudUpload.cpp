/*
 * Builds the pieces of an upload request: a rounded timestamp, a signature, a file's SHA-1 and a
 * multipart body. The hash and the body share ReadChunks, which passes a file on in order and
 * throws if opening or reading fails. The body builder takes a JSON description, turns every value
 * into text with TextForm and checks header texts with RefuseIn before writing them. A failure
 * leaves by exception, so a caller never receives a half-built body.
 */
#include "platform/CloudUpload.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/Base64.h"
#include "tools/EvpDigest.h"
#include "tools/NumberText.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kFileChunk = 1024;

// The span only views the text's bytes, so the text must outlive it.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Lets unique_ptr close the file on every way out, including when a chunk receiver throws.
struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    return file;
}

// Calls `take` with each chunk of the file, in order.
template <class Take>
void ReadChunks(const std::string& path, size_t chunk, Take take) {
    File file = OpenForReading(path);
    std::vector<uint8_t> buffer(chunk);
    while (true) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n > 0) take(std::span<const uint8_t>(buffer.data(), n));
        // A short read ends the loop. A file of exactly 2048 bytes with chunk 1024 takes a third
        // read, which returns 0 and is not passed on.
        if (n < buffer.size()) break;
    }
    // A short read means either end of file or an error, and only ferror tells them apart; without
    // this test a broken read would pass for a shorter file.
    if (std::ferror(file.get()))
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
}

// The text form a form value takes: strings as they are, numbers in decimal, "True" and "False".
std::string TextForm(const Json& value, std::string_view what) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::number_integer:
            // Signed and unsigned integers are read separately, so values above the int64_t range
            // keep their digits.
            return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float:
            return NumberText::FormatDouble(value.get<double>());
        case Json::value_t::boolean:
            // The capital first letter is part of the form value; JSON's own spelling is lower
            // case.
            return value.get<bool>() ? "True" : "False";
        case Json::value_t::null:
            throw std::invalid_argument("CloudStorageBuildUploadContent: " + std::string(what) + " is null");
        // A null is refused, not sent as an empty value, and the message names the entry at fault.
        default:
            throw std::invalid_argument("CloudStorageBuildUploadContent: " + std::string(what) +
                                        " is not a text, number or boolean");
    }
}

void RefuseIn(std::string_view text, std::string_view refused, std::string_view what) {
    if (text.find_first_of(refused) != std::string_view::npos)
        throw std::invalid_argument("CloudStorageBuildUploadContent: " + std::string(what) +
                                    " holds a double quote, CR or LF");
}

void Append(std::vector<uint8_t>& body, std::string_view text) {
    body.insert(body.end(), text.begin(), text.end());
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // Keeps what follows the last slash: "a/b.png" gives "b.png", and a path without a slash is
    // returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string CloudUpload::GetTimeStamp() {
    return GetTimeStamp(std::chrono::system_clock::now());
}

std::string CloudUpload::GetTimeStamp(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const int64_t ns = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    constexpr int64_t kSecond = 1'000'000'000;
    int64_t seconds = ns / kSecond;
    int64_t rest = ns % kSecond;
    // Division truncates towards zero, so times before 1970 need a floor. For -1.5 s, seconds is
    // -1 and rest is -500000000; this turns them into -2 and +500000000.
    if (rest < 0) {
        rest += kSecond;
        --seconds;
    }
    // An exact half goes to the even second: 2.5 s stays 2, while 3.5 s becomes 4. Testing for !=
    // 0 also catches negative odd seconds, whose remainder is -1.
    if (rest > kSecond / 2 || (rest == kSecond / 2 && seconds % 2 != 0)) ++seconds;
    return std::to_string(seconds);
}

std::string CloudUpload::CloudStorageSignature(const std::string& source, const std::string& key) {
    std::vector<uint8_t> signed_ = EvpDigest::Hmac(EvpDigest::Algorithm::Sha1, Bytes(key), Bytes(source));
    // The 20 raw digest bytes come first and the source follows without a separator, so a reader
    // splits them by that fixed length.
    Append(signed_, source);
    return Base64::Encode(signed_);
}

std::string CloudUpload::CloudStorageComputeFileSHA1(const std::string& localFile) {
    EvpDigest::Stream sha1(EvpDigest::Algorithm::Sha1);
    // Hashing chunk by chunk keeps memory use at one buffer whatever the file's size.
    ReadChunks(localFile, 64 * 1024, [&](std::span<const uint8_t> chunk) { sha1.Update(chunk); });
    return EvpDigest::ToHex(sha1.Finish());
}

std::vector<uint8_t> CloudUpload::CloudStorageBuildUploadContent(const std::string& jsonData) {
    // The ordered JSON type keeps the fields in the order of the text; the plain type would sort
    // them by name.
    Json description;
    try {
        description = Json::parse(jsonData);
    } catch (const Json::parse_error& e) {
        throw std::invalid_argument(std::string("CloudStorageBuildUploadContent: jsonData is not JSON: ") +
                                    e.what());
    }
    if (!description.is_object())
        throw std::invalid_argument("CloudStorageBuildUploadContent: jsonData is not a JSON object");
    auto boundaryValue = description.find("boundary");
    if (boundaryValue == description.end())
        throw std::invalid_argument("CloudStorageBuildUploadContent: \"boundary\" is missing");
    // The boundary goes through TextForm too, so a number such as 123 works as "123", while null,
    // an array or an object throws.
    const std::string boundary = TextForm(*boundaryValue, "\"boundary\"");
    RefuseIn(boundary, "\r\n", "the boundary");

    std::vector<uint8_t> body;
    if (auto fields = description.find("contentDispositions"); fields != description.end()) {
        if (!fields->is_object())
            throw std::invalid_argument(
                "CloudStorageBuildUploadContent: \"contentDispositions\" is not an object");
        for (const auto& [name, value] : fields->items()) {
            // The name goes inside quotes in a header line, so it is checked before anything of
            // this part is written.
            RefuseIn(name, "\"\r\n", "the field name \"" + name + "\"");
            const std::string text = TextForm(value, "the field \"" + name + "\"");
            // The leading CRLF belongs to the delimiter and ends the previous part's content, so
            // values are appended without a line end of their own.
            Append(body, "\r\n--" + boundary + "\r\n");
            Append(body, "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n");
            Append(body, text);
        }
    }
    if (auto localFile = description.find("localFile"); localFile != description.end()) {
        const std::string path = TextForm(*localFile, "\"localFile\"");
        // Only the file name goes into the header; the full local path is used for reading alone.
        const std::string fileName = FileNameOf(path);
        RefuseIn(fileName, "\"\r\n", "the file name");
        Append(body, "\r\n--" + boundary + "\r\n");
        Append(body, "Content-Disposition: form-data; name=\"fileContent\"; filename=\"" + fileName +
                         "\"\r\nContent-Type: application/octet-stream\r\n\r\n");
        ReadChunks(path, kFileChunk, [&](std::span<const uint8_t> chunk) {
            body.insert(body.end(), chunk.begin(), chunk.end());
        });
    }
    // The closing delimiter has two more dashes and is written even without parts: boundary "b"
    // alone gives CRLF, "--b--", CRLF.
    Append(body, "\r\n--" + boundary + "--\r\n");
    return body;
}
