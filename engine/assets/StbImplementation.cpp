// The one translation unit that holds the stb image implementations; every other file includes the headers
// only.
#include <cstring>

// stb copies zero-length PNG chunks into a buffer it has not allocated yet (memcpy with a null target and
// no bytes): harmless in practice, undefined by the standard, and fatal under the sanitizers. Route its
// copies through a version that skips empty ones.
namespace {
inline void* CopyUnlessEmpty(void* target, const void* source, size_t size) {
    return size == 0 ? target : std::memcpy(target, source, size);
}
}  // namespace
#define memcpy CopyUnlessEmpty

#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#undef memcpy
