#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

namespace KestroEngine {

// Drawing commands. Nothing is rasterised: a blit copies pixels, and what a material's shader would do
// with them is only recorded (the material and the textures it held at the time).
class Graphics {
public:
    struct BlitRecord {
        Ref<Texture> source;
        Ref<RenderTexture> destination;  // null: the screen
        Ref<Material> material;
        std::string shaderName;
        // The material's texture properties as they were set for this blit ("_MainTex" is the source).
        std::vector<std::pair<std::string, Ref<Object>>> textures;
        int pass = -1;
    };

    // Copies `source` (a render texture or a readable 2D texture) into `destination`, stretching when
    // the sizes differ; a null destination is the screen, which keeps no picture. With a material, the
    // source is set as its "_MainTex" first. The destination becomes the active render texture.
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr,
                     int pass = -1);

    // The most recent blits, oldest first, a bounded number of them.
    static const std::deque<BlitRecord>& recentBlits();
    static int64_t blitCount();
    // Tests: forgets the records.
    static void ResetRecords();
};

}  // namespace KestroEngine
