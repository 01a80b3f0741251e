#pragma once

#include <functional>

#include "engine/assets/Texture2D.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// Bilinear scaling of 2D textures on the helper's own worker threads, in bands of rows. The result is
// the same, pixel for pixel, as Texture2D::ScaleBilinear. Workers only read: the blocking scale reads the
// texture while its caller waits, the asynchronous one a copy taken on the calling thread.
class ImageResizer {
public:
    // Scales in place and returns when the texture is done. False, with the texture unchanged, for a
    // bad size or a texture that is not readable.
    static bool Bilinear(Texture2D& texture, int width, int height);

    // Returns at once; the texture changes and `done` runs on the main thread, through the main-thread
    // queue, at the start of a later frame. `done(false)` for a bad size, a texture that is not
    // readable, or one destroyed meanwhile. The texture must not change size before then.
    static void BilinearAsync(Ref<Texture2D> texture, int width, int height, std::function<void(bool)> done);

    static int workerCount();
    // Joins the workers; scaling not finished by then never completes. Used at quit.
    static void Shutdown();
};

}  // namespace KestroEngine
