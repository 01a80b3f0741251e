/*
 * Publishes the texture bindings to scripts as static functions of one class. GetTexture2D and
 * UnloadUnusedAssets are bound directly; the rest go through lambdas that unwrap ObjectArg
 * parameters and pass the held objects on. The lambdas check nothing themselves: null images, null
 * rectangles and scale sizes below 1 are dealt with in Texture2DReferenceBind.
 */
#include "resources/Texture2DReferenceBindWrap.h"

#include <string_view>

#include "bridge/Bridge.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "resources/Texture2DReferenceBind.h"

using KestroEngine::Image;
using KestroEngine::RawImage;
using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroEngine::Texture2D;
using KestroLua::ObjectArg;

// Textures, images and rectangles are taken by dynamic type: their classes register in the engine module,
// after this one, and some may not be registered at all.
void Texture2DReferenceBindWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<Texture2DReferenceBind>("Texture2DReferenceBind")
        .Static<&Texture2DReferenceBind::GetTexture2D>("GetTexture2D")
        .Static("Check",
                [](Ref<SceneObject> go, std::string_view fileName, ObjectArg<Texture2D> texture2d) {
                    // Without a texture this returns the one already bound and lists the object as
                    // its user.
                    return Texture2DReferenceBind::Check(go, fileName, texture2d.value);
                })
        .Static<&Texture2DReferenceBind::UnloadUnusedAssets>("UnloadUnusedAssets")
        .Static("SetImage",
                [](ObjectArg<Image> image, std::string_view fileName, ObjectArg<Texture2D> texture2d,
                   int scaleSize) {
                    // The image goes on as a raw pointer; the argument that holds it lives until
                    // the call returns.
                    Texture2DReferenceBind::SetImage(image.value.get(), fileName, texture2d.value, scaleSize);
                })
        .Static("SetRawImage",
                [](ObjectArg<RawImage> image, std::string_view fileName, ObjectArg<Texture2D> texture2d,
                   int scaleSize) {
                    Texture2DReferenceBind::SetRawImage(image.value.get(), fileName, texture2d.value,
                                                        scaleSize);
                })
        .Static("ScaleImageRatio", [](ObjectArg<RectTransform> trans, int width, int height, int scaleSize) {
            // Also usable alone: width and height come from the script and need not match a
            // texture.
            Texture2DReferenceBind::ScaleImageRatio(trans.value.get(), width, height, scaleSize);
        });
}
