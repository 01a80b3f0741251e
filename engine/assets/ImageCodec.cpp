/*
 * Turns PNG and JPEG bytes into top-down RGBA8 pixels and back, with stb handling PNG and
 * turbojpeg handling JPEG. Decoding picks the codec from the leading bytes, reads the header,
 * checks the claimed size and only then allocates pixels. Encoding runs the same size check first,
 * then requires a buffer of exactly four bytes per pixel. Failures come back as false or an empty
 * vector, with a reason written when the caller passed a string for it. No state is kept between
 * calls: codec handles and buffers live within one call.
 */
#include "engine/assets/ImageCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace KestroEngine::ImageCodec {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The sides are tested before the product, so the multiplication only sees values up to 16384 and
// cannot overflow. Both limits matter: 16384x4096 is exactly 2^26 pixels and passes, while
// 16384x16384 has legal sides but four times too many pixels. At the limit an RGBA buffer takes
// 256 MiB.
bool SizeAllowed(int64_t width, int64_t height, std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "image has no pixels");
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        SetError(error, "image too large: " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    return true;
}

// Ties the turbojpeg handle to a scope so every early return destroys it. Error text is fetched
// through the handle, so it has to be read before that scope ends.
struct TjHandleDeleter {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

// The compressed buffer is allocated by turbojpeg and has to go back through tjFree, not delete or
// free.
struct TjBufferDeleter {
    void operator()(unsigned char* buffer) const noexcept { tjFree(buffer); }
};

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// stb allocates what a chunk header claims before it looks for the data, so a few bytes could ask for
// gigabytes: every chunk must lie inside the bytes we have.
bool ChunksFit(std::span<const uint8_t> bytes, std::string* error) {
    // Chunks start after the 8-byte signature, which Sniff has already matched. Each one has 12
    // bytes of framing (length, type, CRC) around its data: an IHDR at 8 with length 13 puts the
    // next chunk at 8 + 12 + 13 = 33.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = BigEndian32(&bytes[at]);
        // The loop condition guarantees 12 bytes from here on, so the subtraction cannot wrap.
        // Comparing against what remains, instead of adding length to the position, also avoids
        // overflow.
        if (length > bytes.size() - at - 12) break;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    // Reached when a chunk runs past the end or the bytes run out before an IEND chunk.
    SetError(error, "PNG: truncated or corrupt chunk");
    return false;
}

bool DecodePng(std::span<const uint8_t> bytes, Image& out, std::string* error) {
    if (!ChunksFit(bytes, error)) return false;
    // stb takes the length as an int, so larger inputs are capped instead of turning negative.
    const auto length = static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        SetError(error, std::string("PNG: ") + stbi_failure_reason());
        return false;
    }
    // Must come between the header read and the full load, since the load allocates for the size
    // the header claims.
    if (!SizeAllowed(width, height, error)) return false;
    // The final 4 asks stb for RGBA whatever the file stores; channels still reports the file's
    // own count, so it must not be used to size the copy.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        SetError(error, std::string("PNG: ") + stbi_failure_reason());
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels.get(), pixels.get() + size_t(width) * size_t(height) * 4);
    return true;
}

bool DecodeJpeg(std::span<const uint8_t> bytes, Image& out, std::string* error) {
    TjHandle handle(tjInitDecompress());
    if (!handle) {
        SetError(error, "JPEG: decoder unavailable");
        return false;
    }
    const auto length = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes.data(), length, &width, &height, &subsampling, &colorspace) !=
        0) {
        SetError(error, std::string("JPEG: ") + tjGetErrorStr2(handle.get()));
        return false;
    }
    if (!SizeAllowed(width, height, error)) return false;
    // Decoding goes into a local buffer, so a failed decode leaves the caller's image as it was.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    // Warnings (a truncated stream) count as failures: a half-grey picture is not a decoded one.
    if (tjDecompress2(handle.get(), bytes.data(), length, rgba.data(), width, 0, height, TJPF_RGBA, 0) != 0) {
        SetError(error, std::string("JPEG: ") + tjGetErrorStr2(handle.get()));
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba = std::move(rgba);
    return true;
}

// The encoders read width * height * 4 bytes through a bare pointer, so a view of any other length
// is refused here: 2x2 needs exactly 16 bytes.
bool Encodable(const ImageView& image, std::string* error) {
    if (!SizeAllowed(image.width, image.height, error)) return false;
    if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        SetError(error, "pixel buffer does not match the image size");
        return false;
    }
    return true;
}

// stb's write callback: context is the output vector passed to stbi_write_png_to_func, and each
// call adds its piece at the end.
void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    out.insert(out.end(), begin, begin + size);
}

}  // namespace

// Looks only at the signature, so a match does not mean the rest of the file is sound. Inputs too
// short for a signature give Unknown.
Format Sniff(std::span<const uint8_t> bytes) noexcept {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return Format::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

bool Decode(std::span<const uint8_t> bytes, Image& out, std::string* error) {
    switch (Sniff(bytes)) {
        case Format::Png:
            return DecodePng(bytes, out, error);
        case Format::Jpeg:
            return DecodeJpeg(bytes, out, error);
        case Format::Unknown:
            break;
    }
    SetError(error, bytes.empty() ? "no image data" : "not a PNG or JPEG image");
    return false;
}

std::vector<uint8_t> EncodePng(ImageView image, std::string* error) {
    std::vector<uint8_t> out;
    if (!Encodable(image, error)) return out;
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        SetError(error, "PNG: encoder failed");
        out.clear();
    }
    return out;
}

std::vector<uint8_t> EncodeJpeg(ImageView image, int quality, std::string* error) {
    std::vector<uint8_t> out;
    if (!Encodable(image, error)) return out;
    TjHandle handle(tjInitCompress());
    if (!handle) {
        SetError(error, "JPEG: encoder unavailable");
        return out;
    }
    // A null buffer with size 0 makes turbojpeg allocate the output itself.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int result =
        tjCompress2(handle.get(), image.rgba.data(), image.width, image.width * 4, image.height, TJPF_RGBA,
                    &buffer, &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
    // Ownership is taken before the result is checked, so a buffer allocated by a failed call is
    // freed too. JPEG has no alpha, so that channel is lost, and 4:2:0 sampling stores colour at
    // half resolution in both directions.
    std::unique_ptr<unsigned char, TjBufferDeleter> owned(buffer);
    if (result != 0) {
        SetError(error, std::string("JPEG: ") + tjGetErrorStr2(handle.get()));
        return out;
    }
    out.assign(owned.get(), owned.get() + size);
    return out;
}

}  // namespace KestroEngine::ImageCodec
