/*
 * Runs the occlusion effect on a camera that draws into an 8 x 4 target, and checks the second
 * camera it creates, the depth map that camera fills and the copy that ends the frame. The fixture
 * adds the effect but steps no frame afterwards, so a test must call Step before the hidden
 * camera, the depth map or a copy can be looked at. Results are read from the effect's accessors,
 * from the blit records and from the pixels of the target. The temporary texture pool and the blit
 * records are static, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Camera.h"
#include "scene/ImageEffectOcclusion.h"
#include "startup/HostTypes.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;

namespace {

// A camera drawing into a small target, with the effect set up as a template would.
struct ImageEffectOcclusionTest : ::testing::Test {
    ImageEffectOcclusionTest() {
        RenderTexture::ResetTemporaryPool();
        Graphics::ResetRecords();
        harness.Step();
        object = SceneObject::Create("Main Camera");
        object->setTag("MainCamera");
        object->transform().setPosition({1, 2, 3});
        camera = object->AddComponent<Camera>();
        target = RenderTexture::Create(8, 4);
        camera->setTargetTexture(target.get());
        camera->setClearFlags(CameraClearFlags::SolidColor);
        // Opaque blue differs from the hidden camera's clear colour of all zeros, so a pixel shows
        // which camera's picture it came from.
        camera->setBackgroundColor(Color(0, 0, 1, 1));
        // The field of view and clip planes set here are the numbers the first test expects to
        // find again on the hidden camera.
        camera->setFieldOfView(40);
        camera->setNearClipPlane(0.5f);
        camera->setFarClipPlane(50);
        camera->setDepthTextureMode(DepthTextureMode::Depth);
        effect = object->AddComponent<ImageEffectOcclusion>();
        material = MakeRef<Material>("Hidden/OcclusionBlend");
        effect->occlusionMaterial = material;
        effect->depthOnlyShader = Shader::Find("Hidden/DepthOnly");
        // Layer 9 alone, which is 512 as a plain number; the template test writes the mask in that
        // form.
        effect->cullingMask = 1 << 9;
    }
    // This body runs before the members are destroyed, so the pool and the records are reset while
    // the fixture still holds its scene.
    ~ImageEffectOcclusionTest() override {
        RenderTexture::ResetTemporaryPool();
        Graphics::ResetRecords();
    }

    // Needs at least one recorded blit, so call it only after a frame that has copied something,
    // and call it again after each further Step.
    const Graphics::BlitRecord& LastBlit() { return Graphics::recentBlits().back(); }

    // Declared first so that it is destroyed last: the references below are released while the
    // harness still exists.
    KestroTest::EngineHarness harness{1.0 / 60.0};
    Ref<SceneObject> object;
    // Plain pointer to a component of the object above; it must not be used once that object is
    // destroyed, and the same goes for the effect pointer.
    Camera* camera = nullptr;
    Ref<RenderTexture> target;
    ImageEffectOcclusion* effect = nullptr;
    Ref<Material> material;
};

TEST_F(ImageEffectOcclusionTest, TheHiddenCameraSharesTheViewAndRendersTheLayersIntoTheDepthMap) {
    harness.Step();
    ASSERT_NE(effect->cacheCamera(), nullptr);
    EXPECT_EQ(effect->cacheCamera(), camera);
    EXPECT_TRUE(effect->enableDepthTexture());
    Camera* hidden = effect->occlusionCamera();
    ASSERT_NE(hidden, nullptr);
    SceneObject* hiddenObject = hidden->sceneObject();
    EXPECT_EQ(hiddenObject->name(), "Image Occlusion Camera");
    EXPECT_EQ(hiddenObject->parentObject(), object.get());
    // No offset and unit scale under the parent put the hidden camera at the parent's own world
    // position, (1, 2, 3).
    EXPECT_EQ(hiddenObject->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(hiddenObject->transform().localScale(), Vector3::one());
    EXPECT_EQ(hiddenObject->transform().position(), Vector3(1, 2, 3));
    EXPECT_FALSE(hidden->enabled());
    EXPECT_EQ(hidden->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(hidden->backgroundColor(), Color(0, 0, 0, 0));
    EXPECT_EQ(hidden->renderingPath(), RenderingPath::VertexLit);
    EXPECT_FALSE(hidden->allowHDR());
    EXPECT_FALSE(hidden->useOcclusionCulling());
    EXPECT_EQ(hidden->replacementShader(), Shader::Find("Hidden/DepthOnly").get());
    EXPECT_EQ(hidden->replacementTag(), "RenderType");
    EXPECT_FLOAT_EQ(hidden->fieldOfView(), 40);
    EXPECT_FLOAT_EQ(hidden->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(hidden->farClipPlane(), 50);
    // The mask comes from the effect's own field, unlike the lens values above, which follow the
    // main camera.
    EXPECT_EQ(hidden->cullingMask(), 1 << 9);

    RenderTexture* depth = effect->depthMap();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(hidden->targetTexture(), depth);
    // The main camera covers its whole 8 x 4 target, so the depth map has that same size.
    EXPECT_EQ(depth->width(), 8);
    EXPECT_EQ(depth->height(), 4);
    EXPECT_EQ(depth->depth(), 16);
    EXPECT_EQ(depth->format(), RenderTextureFormat::Depth);
    EXPECT_TRUE(depth->isTemporaryInUse());
    // Once a frame, only when the effect asks: the hidden camera is not among the enabled cameras.
    EXPECT_EQ(hidden->renderCount(), 1);
    // Nothing stands in the scene, so the pixel holds just the hidden camera's clear colour.
    EXPECT_EQ(depth->GetPixel(0, 0), (Texture2D::Pixel{0, 0, 0, 0}));
    // One render from the first step and two more here make three; the camera and the texture are
    // kept from frame to frame, not made anew.
    harness.Step(2);
    EXPECT_EQ(hidden->renderCount(), 3);
    EXPECT_EQ(effect->occlusionCamera(), hidden);
    EXPECT_EQ(effect->depthMap(), depth);
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().size(), 1u);

    // An orthographic view follows too.
    camera->setOrthographic(true);
    // Changed after the hidden camera was made, so this passes only if the view is copied again on
    // later frames.
    camera->setOrthographicSize(3);
    harness.Step();
    EXPECT_TRUE(hidden->orthographic());
    EXPECT_FLOAT_EQ(hidden->orthographicSize(), 3);
}

TEST_F(ImageEffectOcclusionTest, TheFinalCopyGoesThroughTheMaterialWithTheDepthMap) {
    harness.Step();
    const Graphics::BlitRecord& blit = LastBlit();
    EXPECT_EQ(blit.material, material);
    EXPECT_EQ(blit.destination, target);
    ASSERT_NE(effect->depthMap(), nullptr);
    EXPECT_EQ(material->GetTexture("_DepthMap").get(), effect->depthMap());
    // The record lists the textures by name, so both are searched for wherever they stand in the
    // list.
    bool sawDepth = false, sawSource = false;
    for (const auto& [name, texture] : blit.textures) {
        sawDepth |= name == "_DepthMap" && texture.get() == effect->depthMap();
        sawSource |= name == "_MainTex" && texture == blit.source;
    }
    EXPECT_TRUE(sawDepth);
    EXPECT_TRUE(sawSource);
    // The camera's picture reaches its target.
    EXPECT_EQ(target->GetPixel(7, 3), (Texture2D::Pixel{0, 0, 255, 255}));

    // Without a material the copy is plain.
    effect->occlusionMaterial = nullptr;
    // A new colour keeps the pixel check below from passing on blue left over from the first
    // frame.
    camera->setBackgroundColor(Color(1, 0, 0, 1));
    harness.Step();
    EXPECT_FALSE(LastBlit().material.holds());
    EXPECT_EQ(LastBlit().destination, target);
    EXPECT_EQ(target->GetPixel(0, 0), (Texture2D::Pixel{255, 0, 0, 255}));
}

TEST_F(ImageEffectOcclusionTest, SwitchingDepthTexturesOffFreesBothAndOnMakesNewOnes) {
    harness.Step();
    // Held by reference because the camera is about to be destroyed: the reference then tests
    // false, where a plain pointer would dangle.
    Ref<Camera> oldHidden(effect->occlusionCamera());
    // The texture ends differently from the camera: it goes back to the pool but can still be
    // asked whether it is in use.
    Ref<RenderTexture> oldDepth(effect->depthMap());
    ASSERT_TRUE(oldHidden && oldDepth);

    camera->setDepthTextureMode(DepthTextureMode::None);
    // The answer follows the camera's mode at once, while the camera and the texture are checked
    // only after the next step.
    EXPECT_FALSE(effect->enableDepthTexture());
    harness.Step();
    EXPECT_FALSE(oldHidden);  // its object was destroyed
    EXPECT_EQ(object->transform().childCount(), 0);
    EXPECT_EQ(effect->depthMap(), nullptr);
    EXPECT_FALSE(oldDepth->isTemporaryInUse());
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
    EXPECT_FALSE(LastBlit().material.holds());
    EXPECT_EQ(target->GetPixel(0, 0), (Texture2D::Pixel{0, 0, 255, 255}));

    // The mode is a set of flags, and Depth together with another flag still turns the effect on.
    camera->setDepthTextureMode(DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    harness.Step();
    Camera* newHidden = effect->occlusionCamera();
    ASSERT_NE(newHidden, nullptr);
    EXPECT_NE(newHidden, oldHidden.get());
    ASSERT_NE(effect->depthMap(), nullptr);
    EXPECT_TRUE(effect->depthMap()->isTemporaryInUse());
    // The new camera counts from zero, so one render means it already drew in the frame that
    // created it.
    EXPECT_EQ(newHidden->renderCount(), 1);
    EXPECT_EQ(LastBlit().material, material);
}

TEST_F(ImageEffectOcclusionTest, DisablingOrDestroyingGivesEverythingBack) {
    harness.Step();
    Ref<Camera> hidden(effect->occlusionCamera());
    effect->setEnabled(false);
    harness.Step();
    EXPECT_FALSE(hidden);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
    // A disabled effect hears no render, so the camera's own picture goes straight to the target.
    EXPECT_EQ(Graphics::blitCount(), 1);
    EXPECT_EQ(target->GetPixel(0, 0), (Texture2D::Pixel{0, 0, 255, 255}));

    effect->setEnabled(true);
    harness.Step();
    hidden = Ref<Camera>(effect->occlusionCamera());
    EXPECT_TRUE(effect->depthMap());
    // Destroying the whole object, not just switching off the effect, must also give back the
    // hidden camera and the temporary texture.
    Destroy(object.get());
    harness.Step();
    EXPECT_FALSE(hidden);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
}

TEST_F(ImageEffectOcclusionTest, AnEmptyViewDegradesToAPlainCopy) {
    Screen::SetResolution(16, 8);
    camera->setTargetTexture(nullptr);
    // A rectangle without width or height covers no pixels, so there is no size to make a depth
    // map from.
    camera->setRect(Rect(0, 0, 0, 0));
    harness.Step();
    EXPECT_EQ(effect->depthMap(), nullptr);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
    // With a view again, a depth map of its pixel size.
    camera->setRect(Rect(0, 0, 0.5f, 1));
    harness.Step();
    ASSERT_NE(effect->depthMap(), nullptr);
    // Half the width and the full height of the 16 x 8 screen give 8 x 8.
    EXPECT_EQ(effect->depthMap()->width(), 8);
    EXPECT_EQ(effect->depthMap()->height(), 8);
    EXPECT_FALSE(LastBlit().destination.holds());  // the screen
    EXPECT_EQ(LastBlit().material, material);
}

TEST_F(ImageEffectOcclusionTest, TemplatesCarryTheSettings) {
    RegisterHostTypes();
    const Ref<Material> blend = MakeRef<Material>("Hidden/OcclusionBlend");
    // Stands in for the asset store: name and type must both match, and anything else resolves to
    // null.
    auto assets = [&](const std::string& name, const std::string& type) -> Ref<Object> {
        if (name == "occlusion_blend" && type == "Material") return Ref<Object>(blend);
        if (name == "depth_only" && type == "Shader") return Ref<Object>(Shader::Find("Hidden/DepthOnly"));
        return nullptr;
    };
    Ref<SceneObject> prefab = LoadTemplateText(R"({"name": "Cam", "components": [
        {"type": "Camera", "fields": {"depthTextureMode": 1}},
        {"type": "ImageEffectOcclusion", "fields": {
            "occlusionMaterial": {"asset": "occlusion_blend", "type": "Material"},
            "depthOnlyShader": {"asset": "depth_only", "type": "Shader"},
            "cullingMask": 512}}]})",
                                               "cam.json", assets);
    ASSERT_TRUE(prefab);
    auto* loaded = prefab->GetComponent<ImageEffectOcclusion>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->occlusionMaterial, blend);
    EXPECT_EQ(loaded->depthOnlyShader, Shader::Find("Hidden/DepthOnly"));
    EXPECT_EQ(loaded->cullingMask, 512);
    // The template wrote the mode as the number 1, which must arrive as Depth.
    EXPECT_EQ(prefab->GetComponent<Camera>()->depthTextureMode(), DepthTextureMode::Depth);
    // The loaded object is not a member of the fixture, so the test removes it itself.
    DestroyImmediate(prefab.get());
}

}  // namespace
