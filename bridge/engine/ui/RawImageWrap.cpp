#include "bridge/Bridge.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/RawImage.h"

namespace KestroLua {

using namespace KestroEngine;

void RawImageWrap::Register(Registrar& reg) {
    reg.Class<RawImage, Graphic>("RawImage")
        .Property("texture", &RawImage::texture,
                  [](RawImage& r, ObjectArg<Texture> t) { r.setTexture(std::move(t.value)); })
        .Property("uvRect", &RawImage::uvRect, &RawImage::setUvRect);
}

}  // namespace KestroLua
