#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "tools/Base64.h"
#include "tools/CodePages.h"
#include "tools/EncryptTool.h"
#include "tools/Utf8Text.h"

namespace {

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) iconv_close(m_handle);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_handle; }

private:
    iconv_t m_handle;
};

// Looks up both code pages; an error text on failure.
std::string LookUp(int sourceCodePage, int destCodePage, std::optional<IconvHandle>& handle) {
    const auto from = CodePages::IconvName(sourceCodePage);
    if (!from) return "unsupported code page " + std::to_string(sourceCodePage);
    const auto to = CodePages::IconvName(destCodePage);
    if (!to) return "unsupported code page " + std::to_string(destCodePage);
    handle.emplace(std::string(*to).c_str(), std::string(*from).c_str());
    if (!handle->valid())
        return "iconv_open(" + std::string(*to) + ", " + std::string(*from) + "): " + std::strerror(errno);
    return {};
}

EncryptTool::Bytes Convert(iconv_t cd, std::span<const uint8_t> source, int sourceCodePage) {
    EncryptTool::Bytes out(source.size() * 2 + 16);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(source.data()));
    size_t inLeft = source.size();
    size_t produced = 0;
    bool flushing = false;
    for (;;) {
        char* dst = reinterpret_cast<char*>(out.data() + produced);
        size_t dstLeft = out.size() - produced;
        const size_t r =
            flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft) : iconv(cd, &in, &inLeft, &dst, &dstLeft);
        const int err = errno;
        produced = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) {
            if (flushing) break;
            flushing = true;  // shift sequences of stateful encodings
            continue;
        }
        if (err == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        const size_t offset = source.size() - inLeft;
        throw std::runtime_error("EncodingConvert: bytes at offset " + std::to_string(offset) +
                                 " are not valid in code page " + std::to_string(sourceCodePage));
    }
    out.resize(produced);
    return out;
}

}  // namespace

EncryptTool::Bytes EncryptTool::EncodingConvert(std::span<const uint8_t> source, int sourceCodePage,
                                                int destCodePage) {
    std::optional<IconvHandle> handle;
    const std::string error = LookUp(sourceCodePage, destCodePage, handle);
    if (!error.empty()) {
        KestroEngine::Log::Error(
            "EncodingConvert failed: source code page=" + std::to_string(sourceCodePage) +
            ", dest code page=" + std::to_string(destCodePage) + " \n" + error);
        return Bytes(source.begin(), source.end());
    }
    return Convert(handle->get(), source, sourceCodePage);
}

EncryptTool::Bytes EncryptTool::ToUtf8Bytes(std::string_view source) {
    return Bytes(source.begin(), source.end());
}

std::string EncryptTool::FromUtf8Bytes(std::span<const uint8_t> source) {
    return Utf8Text::Sanitize(source);
}

std::string EncryptTool::ToBase64(std::string_view source) {
    return Base64::Encode({reinterpret_cast<const uint8_t*>(source.data()), source.size()});
}

std::string EncryptTool::FromBase64(std::string_view source) {
    const auto bytes = Base64::Decode(source);
    if (!bytes) throw std::invalid_argument("FromBase64: the text is not valid Base64");
    return FromUtf8Bytes(*bytes);
}
