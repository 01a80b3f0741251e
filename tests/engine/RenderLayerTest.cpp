/*
 * Checks how cameras, render textures and blits behave, comparing exact pixel bytes and the order
 * of hook calls. The fixture steps an engine harness and makes cameras, and RenderHookRecorder
 * components on those cameras append to one shared log and mark the images they copy. A render
 * therefore shows in the log, in the recorder's saved source and destination, and in the target's
 * pixels. The temporary texture pool and the blit records are static, so the fixture empties both
 * before and after each test. Tests that count temporaries or blits depend on that empty start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetTypeRegistry.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderHandlers.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Camera.h"
#include "tests/support/EngineHarness.h"

using namespace KestroEngine;
using Pixel = Texture2D::Pixel;

namespace {

// Writes down each render hook it hears; as an image effect it tints what it copies.
class RenderHookRecorder : public ScriptComponent, public IRenderHandler, public IImageEffect {
    KESTRO_COMPONENT(RenderHookRecorder)

public:
    // It has to be set before the first hook runs, since all three hooks write through it;
    // AddRecorder points it at the fixture's log.
    std::vector<std::string>* log = nullptr;
    std::string label = "hook";
    bool blit = true;
    Pixel sourceCorner;
    int sourceWidth = 0, sourceHeight = 0;
    RenderTexture* lastDestination = nullptr;

    void OnPreRender() override { log->push_back(label + ":pre"); }
    void OnPostRender() override { log->push_back(label + ":post"); }
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        log->push_back(label + ":image");
        sourceCorner = source.GetPixel(0, 0);
        sourceWidth = source.width();
        sourceHeight = source.height();
        lastDestination = destination;
        if (!blit) return;
        Graphics::Blit(&source, destination);
        // Adds 1 to the red byte of pixel (0, 0), so the corner counts the effects an image passed
        // through: red 0 becomes 1 after one effect and 2 after two. A null destination is the
        // screen, which has no pixels to mark here.
        if (destination) destination->pixels()[0] = uint8_t(destination->pixels()[0] + 1);
    }
};
KESTRO_DEFINE_TYPE(RenderHookRecorder, &ScriptComponent::StaticType(), [](auto&) {})

struct RenderLayerTest : ::testing::Test {
    // Clears the static state first, then steps once, so the harness has already run a frame when
    // a test body begins.
    RenderLayerTest() {
        RenderTexture::ResetTemporaryPool();
        Graphics::ResetRecords();
        harness.Step();
    }
    // This body runs before the members are destroyed, so the pool is emptied while the harness
    // still exists.
    ~RenderLayerTest() override {
        RenderTexture::ResetTemporaryPool();
        Graphics::ResetRecords();
    }

    // Returns a plain pointer; the reference stored in objects keeps hold of the camera's scene
    // object until the test ends.
    Camera* MakeCamera(const std::string& name) {
        Ref<SceneObject> object = SceneObject::Create(name);
        objects.push_back(object);
        return object->AddComponent<Camera>();
    }
    RenderHookRecorder* AddRecorder(Camera* camera, std::string label) {
        auto* recorder = camera->sceneObject()->AddComponent<RenderHookRecorder>();
        recorder->log = &log;
        recorder->label = std::move(label);
        return recorder;
    }

    // Declared first and so destroyed last, after the references in objects and the log are gone.
    KestroTest::EngineHarness harness{1.0 / 60.0};
    std::vector<Ref<SceneObject>> objects;
    std::vector<std::string> log;
};

// Goes through Color32 to turn bytes into the Color that Clear takes; tests rely on the bytes
// coming back unchanged, as with {10, 20, 30, 40} in the blit test.
void Fill(RenderTexture& texture, Pixel p) {
    texture.Clear(Color(Color32(p.r, p.g, p.b, p.a)));
}

TEST_F(RenderLayerTest, PixelsComeOnFirstUseAndAResizeDropsThem) {
    Ref<RenderTexture> texture = RenderTexture::Create(4, 2, 24, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(texture->GetPixel(1, 1), Pixel{});
    texture->Clear(Color(1, 0, 0, 1));
    ASSERT_TRUE(texture->IsCreated());
    EXPECT_EQ(texture->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(texture->GetPixel(3, 1), (Pixel{255, 0, 0, 255}));
    // The new size is stored but storage is not made yet. IsCreated has to be checked before the
    // pixels() call below, because that call creates the 3 x 3 x 4 = 36 bytes.
    EXPECT_TRUE(texture->Resize(3, 3));
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->pixels().size(), 3u * 3u * 4u);
    EXPECT_EQ(texture->GetPixel(2, 2), Pixel{});
    EXPECT_FALSE(texture->Resize(0, 3));
    EXPECT_THROW(RenderTexture(0, 1), std::invalid_argument);
}

TEST_F(RenderLayerTest, PacksDescribeRenderTexturesInJson) {
    const auto type = AssetTypeRegistry::Find("RenderTexture");
    ASSERT_TRUE(type);
    EXPECT_TRUE(AssetTypeRegistry::IsA("RenderTexture", "Texture"));
    const std::string json = R"({"width": 64, "height": 32, "depth": 24, "format": 0})";
    std::string error;
    Ref<Object> made = type->factory(
        AssetSource{
            "pack", "rt", "RenderTexture", AssetBytes(std::vector<uint8_t>(json.begin(), json.end())), {}},
        error);
    auto texture = RefCast<RenderTexture>(made);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    EXPECT_EQ(texture->depth(), 24);
    EXPECT_EQ(texture->format(), RenderTextureFormat::ARGB32);
    EXPECT_FALSE(texture->IsCreated());
    // In turn: not an object, no height, height as a string, a depth of 8, a width that is too
    // large, a fractional format, and text that is not JSON.
    for (const char* bad : {"[]", "{\"width\": 4}", R"({"width": 4, "height": "4"})",
                            R"({"width": 4, "height": 4, "depth": 8})", R"({"width": 99999, "height": 4})",
                            R"({"width": 4, "height": 4, "format": 1.5})", "not json"}) {
        // Emptied each time so that a message left by the previous case cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(RenderTexture::FromJson(bad, &error)) << bad;
        EXPECT_NE(error, "") << bad;
    }
}

TEST_F(RenderLayerTest, TemporariesAreReusedOnlyWhenGivenBackAndMatching) {
    Ref<RenderTexture> a = RenderTexture::GetTemporary(8, 8, 16, RenderTextureFormat::Depth);
    Ref<RenderTexture> b = RenderTexture::GetTemporary(8, 8, 16, RenderTextureFormat::Depth);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 2);
    RenderTexture::ReleaseTemporary(a.get());
    RenderTexture::ReleaseTemporary(a.get());  // twice: no effect
    EXPECT_FALSE(a->isTemporaryInUse());
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 1);
    // The idle texture a is 8 x 8 with depth 16, so a request differing in depth or height alone
    // must not get it. These two stay in use, and the fixture's pool reset clears them away.
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 24, RenderTextureFormat::Depth), a);
    EXPECT_NE(RenderTexture::GetTemporary(8, 4, 16, RenderTextureFormat::Depth), a);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 16, RenderTextureFormat::Depth), a);
    EXPECT_TRUE(a->isTemporaryInUse());
    EXPECT_FALSE(RenderTexture::GetTemporary(0, 8));
    // A texture that is not a temporary is left alone.
    Ref<RenderTexture> own = RenderTexture::Create(2, 2);
    RenderTexture::ReleaseTemporary(own.get());
    EXPECT_FALSE(own->IsDestroyed());
}

TEST_F(RenderLayerTest, ThePoolKeepsABoundedNumberOfIdleTemporaries) {
    std::vector<Ref<RenderTexture>> taken;
    // Widths 1 to 12 make each texture the only match for its own request, so the last check can
    // name the exact texture that comes back. Twelve is more than the pool keeps idle.
    for (int i = 1; i <= 12; ++i) taken.push_back(RenderTexture::GetTemporary(i, 1));
    for (auto& t : taken) RenderTexture::ReleaseTemporary(t.get());
    // The oldest idle ones are destroyed, the newest kept for reuse.
    EXPECT_TRUE(taken.front()->IsDestroyed());
    EXPECT_FALSE(taken.back()->IsDestroyed());
    EXPECT_EQ(RenderTexture::GetTemporary(12, 1), taken.back());
}

TEST_F(RenderLayerTest, ReadPixelsCopiesFromTheActiveTextureClippedToBoth) {
    Ref<RenderTexture> source = RenderTexture::Create(4, 4);
    source->pixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each pixel carries its own coordinates in red and green, so a copied pixel tells
            // where it came from. Pixel (3, 1) starts at byte (1 * 4 + 3) * 4 = 28.
            uint8_t* p = &source->pixels()[size_t(y * 4 + x) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[3] = 255;
        }
    Ref<Texture2D> picture = Texture2D::Create(3, 3);
    std::string error;
    RenderTexture::setActive(nullptr);
    EXPECT_FALSE(picture->ReadPixels(Rect(0, 0, 3, 3), 0, 0, &error));
    EXPECT_NE(error, "");

    RenderTexture::setActive(source.get());
    EXPECT_EQ(RenderTexture::active(), source.get());
    // From (2, 1), 3 x 3: only two columns and rows 1..3 exist in the source; put at (1, 0).
    ASSERT_TRUE(picture->ReadPixels(Rect(2, 1, 3, 3), 1, 0));
    // Source (2, 1) lands on (1, 0) and source (3, 3) on (2, 2), an offset of (-1, -1). Column 0
    // lies left of the destination point and keeps its default.
    EXPECT_EQ(picture->GetPixel(0, 0), Pixel{});
    EXPECT_EQ(picture->GetPixel(1, 0), (Pixel{2, 1, 0, 255}));
    EXPECT_EQ(picture->GetPixel(2, 0), (Pixel{3, 1, 0, 255}));
    EXPECT_EQ(picture->GetPixel(2, 2), (Pixel{3, 3, 0, 255}));
    // Fully outside: nothing copied, no crash.
    EXPECT_TRUE(picture->ReadPixels(Rect(-10, -10, 3, 3), 0, 0));
    // After Apply(true) the picture can no longer be written from the active texture, though the
    // source is still active.
    picture->Apply(true);
    EXPECT_FALSE(picture->ReadPixels(Rect(0, 0, 3, 3), 0, 0, &error));
    // A destroyed active texture reads as none.
    source->DestroyAsset();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderLayerTest, BlitCopiesStretchesAndRecordsTheMaterial) {
    Ref<RenderTexture> source = RenderTexture::Create(2, 2);
    Fill(*source, {10, 20, 30, 40});
    source->pixels()[0] = 99;  // pixel (0, 0)
    Ref<RenderTexture> same = RenderTexture::Create(2, 2), big = RenderTexture::Create(4, 4);
    Graphics::Blit(source.get(), same.get());
    EXPECT_EQ(same->GetPixel(0, 0), (Pixel{99, 20, 30, 40}));
    EXPECT_EQ(same->GetPixel(1, 1), (Pixel{10, 20, 30, 40}));
    EXPECT_EQ(RenderTexture::active(), same.get());

    Ref<Material> material = MakeRef<Material>("Hidden/Occlusion");
    Ref<RenderTexture> depth = RenderTexture::Create(2, 2, 16, RenderTextureFormat::Depth);
    material->SetTexture("_DepthMap", Ref<Object>(depth));
    Graphics::Blit(source.get(), big.get(), material.get());
    // Stretching 2 x 2 to 4 x 4 takes the source pixel at position * 2 / 4 rounded down: (1, 1)
    // reads (0, 0) with its 99, and (2, 2) reads (1, 1). The two are not blended.
    EXPECT_EQ(big->GetPixel(1, 1), (Pixel{99, 20, 30, 40}));
    EXPECT_EQ(big->GetPixel(2, 2), (Pixel{10, 20, 30, 40}));
    // Blit puts its source into the material's _MainTex, which is also why the record below lists
    // two textures though the test set one.
    EXPECT_EQ(material->GetTexture("_MainTex"), Ref<Object>(source));

    ASSERT_EQ(Graphics::recentBlits().size(), 2u);
    EXPECT_EQ(Graphics::blitCount(), 2);
    const Graphics::BlitRecord& plain = Graphics::recentBlits().front();
    EXPECT_FALSE(plain.material.holds());
    EXPECT_TRUE(plain.textures.empty());
    const Graphics::BlitRecord& through = Graphics::recentBlits().back();
    EXPECT_EQ(through.material, material);
    EXPECT_EQ(through.shaderName, "Hidden/Occlusion");
    EXPECT_EQ(through.destination, big);
    std::vector<std::pair<std::string, Ref<Object>>> expected{{"_DepthMap", Ref<Object>(depth)},
                                                              {"_MainTex", Ref<Object>(source)}};
    EXPECT_EQ(through.textures, expected);

    // A 2D texture as source, and the screen as destination.
    Ref<Texture2D> picture = Texture2D::Create(1, 1);
    picture->SetPixel(0, 0, {1, 2, 3, 4});
    Graphics::Blit(picture.get(), same.get());
    EXPECT_EQ(same->GetPixel(1, 0), (Pixel{1, 2, 3, 4}));
    // A null destination means the screen, so afterwards no texture is active and the record holds
    // no destination.
    Graphics::Blit(source.get(), nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_FALSE(Graphics::recentBlits().back().destination.holds());
}

TEST_F(RenderLayerTest, RenderRunsHooksInOrderAndClearsTheTarget) {
    Camera* camera = MakeCamera("view");
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color(0, 1, 0, 1));
    Ref<RenderTexture> target = RenderTexture::Create(6, 4);
    camera->setTargetTexture(target.get());
    RenderHookRecorder* first = AddRecorder(camera, "a");
    RenderHookRecorder* second = AddRecorder(camera, "b");

    camera->Render();
    // Each phase runs over both recorders before the next phase begins, and image effects come
    // last.
    EXPECT_EQ(log, (std::vector<std::string>{"a:pre", "b:pre", "a:post", "b:post", "a:image", "b:image"}));
    // The picture is drawn into a temporary of the camera's size, cleared to the background.
    EXPECT_EQ(first->sourceWidth, 6);
    EXPECT_EQ(first->sourceHeight, 4);
    EXPECT_EQ(first->sourceCorner, (Pixel{0, 255, 0, 255}));
    // The first effect writes to a temporary the second reads; the second writes to the target.
    EXPECT_NE(first->lastDestination, target.get());
    // Red is 1 because the first effect marked the corner of the temporary; the second effect's
    // own mark makes it 2 in the target. Pixel (5, 3) carries no mark and shows the plain
    // background.
    EXPECT_EQ(second->sourceCorner, (Pixel{1, 255, 0, 255}));
    EXPECT_EQ(second->lastDestination, target.get());
    EXPECT_EQ(target->GetPixel(0, 0), (Pixel{2, 255, 0, 255}));
    EXPECT_EQ(target->GetPixel(5, 3), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
    EXPECT_EQ(camera->renderCount(), 1);

    // A disabled hook is skipped; without effects the target itself is cleared.
    second->setEnabled(false);
    first->setEnabled(false);
    log.clear();
    camera->setBackgroundColor(Color(0, 0, 1, 0));
    camera->Render();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target->GetPixel(0, 0), (Pixel{0, 0, 255, 0}));
    // Clear flags that keep colour leave the picture.
    camera->setClearFlags(CameraClearFlags::Depth);
    Fill(*target, {5, 6, 7, 8});
    camera->Render();
    EXPECT_EQ(target->GetPixel(3, 3), (Pixel{5, 6, 7, 8}));
}

// A skybox-clearing camera clears to the render settings' skybox tint, or to its background without one.
TEST_F(RenderLayerTest, SkyboxCamerasClearToTheSkyboxTint) {
    // The clear flags are left alone, so this also relies on a new camera using the skybox.
    Camera* camera = MakeCamera("sky view");
    camera->setBackgroundColor(Color(0, 1, 0, 1));
    Ref<RenderTexture> target = RenderTexture::Create(2, 2);
    camera->setTargetTexture(target.get());
    Ref<Material> sky = Material::Create(Shader::Find("Skybox/Procedural"));
    const struct {
        Ref<Material> skybox;
        Pixel expected;
    } cases[] = {
        {nullptr, {0, 255, 0, 255}}, {sky, {0, 255, 0, 255}},  // no "_Tint" on it yet
    };
    for (const auto& c : cases) {
        // Both cases come out green: without a skybox, and with one whose material has no _Tint,
        // the camera falls back to its background.
        RenderSettings::setSkybox(c.skybox);
        camera->Render();
        EXPECT_EQ(target->GetPixel(1, 1), c.expected);
    }
    // The material is still installed, so changing it is enough for the next render to pick up the
    // tint.
    sky->SetColor("_Tint", Color(1, 0, 0, 1));
    camera->Render();
    EXPECT_EQ(target->GetPixel(1, 1), (Pixel{255, 0, 0, 255}));
    // Removes the skybox, which is global and would otherwise reach later tests.
    RenderSettings::Reset();
    camera->Render();
    EXPECT_EQ(target->GetPixel(1, 1), (Pixel{0, 255, 0, 255}));
}

TEST_F(RenderLayerTest, AnImageEffectOnTheScreenGetsNoDestination) {
    Camera* camera = MakeCamera("screen");
    RenderHookRecorder* effect = AddRecorder(camera, "e");
    Ref<RenderTexture> sentinel = RenderTexture::Create(1, 1);
    effect->lastDestination = sentinel.get();  // must be overwritten
    camera->Render();
    EXPECT_EQ(effect->lastDestination, nullptr);
    EXPECT_EQ(effect->sourceWidth, camera->pixelWidth());
    EXPECT_EQ(RenderTexture::temporaryInUseCount(), 0);
}

// Renders itself from its own pre-render hook.
class SelfRenderer : public ScriptComponent, public IRenderHandler {
    KESTRO_COMPONENT(SelfRenderer)

public:
    int pre = 0;
    void OnPreRender() override {
        ++pre;
        // This call has to return without running hooks, or it would recurse without end.
        sceneObject()->GetComponent<Camera>()->Render();
    }
    void OnPostRender() override {}
};
KESTRO_DEFINE_TYPE(SelfRenderer, &ScriptComponent::StaticType(), [](auto&) {})

TEST_F(RenderLayerTest, ACameraCannotRenderFromInsideItsOwnRender) {
    Camera* camera = MakeCamera("loop");
    auto* hook = camera->sceneObject()->AddComponent<SelfRenderer>();
    camera->Render();
    EXPECT_EQ(hook->pre, 1);
    EXPECT_EQ(camera->renderCount(), 1);
}

TEST_F(RenderLayerTest, TheFramePassRendersOnlyCamerasWithATargetOrAHook) {
    Camera* plain = MakeCamera("plain");
    Camera* targeted = MakeCamera("targeted");
    Camera* hooked = MakeCamera("hooked");
    Camera* off = MakeCamera("off");
    Ref<RenderTexture> target = RenderTexture::Create(2, 2);
    targeted->setTargetTexture(target.get());
    targeted->setDepth(5);
    // Its recorder alone makes this camera worth rendering, without a target.
    AddRecorder(hooked, "h")->blit = false;
    hooked->setDepth(-1);
    off->setTargetTexture(target.get());
    off->setEnabled(false);
    harness.Step(3);
    EXPECT_EQ(plain->renderCount(), 0);
    EXPECT_EQ(targeted->renderCount(), 3);
    EXPECT_EQ(hooked->renderCount(), 3);
    EXPECT_EQ(off->renderCount(), 0);
    EXPECT_TRUE(target->IsCreated());
    // Depth order: the hooked camera (-1) before the targeted one (5) in each frame.
    log.clear();
    AddRecorder(targeted, "t")->blit = false;
    harness.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"h:pre", "h:post", "h:image", "t:pre", "t:post", "t:image"}));
}

TEST_F(RenderLayerTest, ATargetGivesTheCameraItsPixelSize) {
    Camera* camera = MakeCamera("rt");
    // Half the width of the 200 x 100 target below is 100 x 100, so the aspect becomes 1.
    camera->setRect(Rect(0, 0, 0.5f, 1));
    const float screenAspect = camera->aspect();
    Ref<RenderTexture> target = RenderTexture::Create(200, 100);
    camera->setTargetTexture(target.get());
    EXPECT_EQ(camera->pixelWidth(), 100);
    EXPECT_EQ(camera->pixelHeight(), 100);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // The centre of the target's pixels looks straight ahead.
    const Ray ray = camera->ScreenPointToRay({50, 50, 0});
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.y, 0.0f, 1e-5f);
    camera->setTargetTexture(nullptr);
    EXPECT_FLOAT_EQ(camera->aspect(), screenAspect);
}

TEST_F(RenderLayerTest, CameraRenderSettingsTravelThroughTemplates) {
    Camera* camera = MakeCamera("saved");
    camera->setDepthTextureMode(DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    camera->setRenderingPath(RenderingPath::VertexLit);
    camera->setAllowHDR(false);
    camera->setUseOcclusionCulling(false);
    SaveContext save(*camera->sceneObject());
    const TypeInfo& type = Camera::StaticType();
    Ref<Camera> copy = MakeRef<Camera>();
    LoadContext load("test");
    for (const char* field : {"depthTextureMode", "renderingPath", "allowHDR", "useOcclusionCulling"}) {
        const FieldInfo* info = type.FindField(field);
        ASSERT_NE(info, nullptr) << field;
        // The saved value goes straight into the copy, so both directions of each field are tested
        // together.
        info->load(*copy, info->save(*camera, save), load);
    }
    // Depth and DepthNormals combine as bits to 3, and both must survive.
    EXPECT_EQ(copy->depthTextureMode(), DepthTextureMode(3));
    EXPECT_EQ(copy->renderingPath(), RenderingPath::VertexLit);
    EXPECT_FALSE(copy->allowHDR());
    EXPECT_FALSE(copy->useOcclusionCulling());
}

}  // namespace
