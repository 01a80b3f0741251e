/*
 * Builds request bodies for form uploads in two encodings. The url-encoded form joins escaped name
 * and value pairs, while the multipart form frames each part with a boundary line and returns the
 * bytes together with the Content-Type value that names that boundary, so the two have to be sent
 * as a pair. When no boundary is given, random ones are drawn until one is absent from the data of
 * the parts, and the overload that takes a boundary then does the encoding.
 */
#include "engine/io/WebForm.h"

#include <algorithm>
#include <random>

namespace KestroEngine {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Quotes and line breaks would end the disposition header early; browsers send them percent-encoded.
std::string QuoteParameter(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

// Dropping CR and LF keeps the value on its own line, so "text/plain\r\nX: 1" becomes
// "text/plainX: 1" and not a second header.
std::string HeaderValue(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

void Append(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

bool Contains(const std::vector<uint8_t>& data, std::string_view needle) {
    return std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end();
}

std::string RandomBoundary() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once per thread, so concurrent callers share no generator state and need no lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // The upper bound is inclusive and sizeof counts the closing NUL: 62 characters give a size of
    // 63, so the last index is 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string boundary = "KestroFormBoundary";
    for (int i = 0; i < 24; ++i) boundary += kAlphabet[pick(random)];
    return boundary;
}

}  // namespace

std::string UrlEncodeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters for bytes above 127: 0xE9 shifts to 14 and masks to 9, giving
    // "%E9", whereas a negative char would index outside the table.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlEncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so even an empty first pair is followed by a separator:
        // ("", "") and ("a", "1") give "=&a=1".
        if (!out.empty()) out += '&';
        out += UrlEncodeComponent(name);
        out += '=';
        out += UrlEncodeComponent(value);
    }
    return out;
}

MultipartSection MultipartSection::Field(std::string name, std::string_view value) {
    return {std::move(name), std::vector<uint8_t>(value.begin(), value.end()), {}, {}};
}

MultipartSection MultipartSection::File(std::string name, std::vector<uint8_t> data, std::string fileName,
                                        std::string contentType) {
    return {std::move(name), std::move(data), std::move(fileName), std::move(contentType)};
}

MultipartBody EncodeMultipart(const std::vector<MultipartSection>& sections, std::string_view boundary) {
    MultipartBody body;
    for (const auto& section : sections) {
        Append(body.bytes, "--");
        Append(body.bytes, boundary);
        Append(body.bytes, "\r\nContent-Disposition: form-data");
        if (!section.name.empty()) Append(body.bytes, "; name=\"" + QuoteParameter(section.name) + "\"");
        if (!section.fileName.empty())
            Append(body.bytes, "; filename=\"" + QuoteParameter(section.fileName) + "\"");
        Append(body.bytes, "\r\n");
        std::string type = section.contentType;
        if (type.empty() && !section.fileName.empty()) type = "application/octet-stream";
        if (!type.empty()) Append(body.bytes, "Content-Type: " + HeaderValue(type) + "\r\n");
        // The empty line ends the part's headers, so it is written even when there is no
        // Content-Type.
        Append(body.bytes, "\r\n");
        body.bytes.insert(body.bytes.end(), section.data.begin(), section.data.end());
        // This line break belongs to the next delimiter and not to the data, so a receiver gets
        // the part's bytes back unchanged.
        Append(body.bytes, "\r\n");
    }
    // The trailing "--" marks the last delimiter. With no sections the body is this closing line
    // alone.
    Append(body.bytes, "--");
    Append(body.bytes, boundary);
    Append(body.bytes, "--\r\n");
    body.contentType = "multipart/form-data; boundary=" + std::string(boundary);
    return body;
}

MultipartBody EncodeMultipart(const std::vector<MultipartSection>& sections) {
    for (;;) {
        const std::string boundary = RandomBoundary();
        const bool clash = std::any_of(sections.begin(), sections.end(),
                                       [&](const MultipartSection& s) { return Contains(s.data, boundary); });
        if (!clash) return EncodeMultipart(sections, boundary);
    }
}

}  // namespace KestroEngine
