/*
 * Shared support for widget tests that load sprites from atlas packs. A test writes packs through
 * the fixture, creates images, then steps the scene frame by frame and reads which sprite is
 * shown. A separate log collector counts engine messages while it is alive.
 */
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WindowTestScene.h"
#include "widgets/BuiltinSprite.h"
#include "widgets/ImageAnimation.h"

namespace WidgetTest {

// Engine log lines, from whichever thread logs them.
class LockedLog {
public:
    // The subscription captures this object's address, which is why copying is deleted and the
    // destructor unsubscribes by the stored id.
    LockedLog() {
        m_id = KestroEngine::Log::Subscribe(
            [this](const std::string& text, const std::string&, KestroEngine::LogType) {
                std::lock_guard lock(m_mutex);
                m_lines.push_back(text);
            });
    }
    ~LockedLog() { KestroEngine::Log::Unsubscribe(m_id); }
    LockedLog(const LockedLog&) = delete;
    LockedLog& operator=(const LockedLog&) = delete;

    // Counts lines, not occurrences: a line holding the text twice adds one, and an empty text
    // matches every line.
    int CountContaining(const std::string& part) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& line : m_lines) n += line.find(part) != std::string::npos;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    int m_id = 0;
};

// Built from the iterator range rather than from a C string, because PNG data contains zero bytes.
inline std::string PngBytes(int width, int height) {
    const std::vector<uint8_t> png = KestroEngine::Texture2D::Create(width, height)->EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// A frame-stepped engine with the pack manager on persistent packs, frames of `frameSeconds`, the
// built-in sprite "empty" in the app package, and atlas packs written by the test: one texture "atlas"
// and sprites cut from it, each 8 pixels high and (its index + 1) * 4 wide.
class AtlasPackScene : public ::testing::Test {
protected:
    // The cached built-in sprite is reset before its file is written, so a sprite from an earlier
    // test is not carried over; the first frame runs after the file exists.
    explicit AtlasPackScene(double frameSeconds = 0.1) : scene(frameSeconds, false) {
        KestroEngine::Log::SetEcho(false);
        BuiltinSprite::Reset();
        KestroTest::WriteFile(scene.dir() / "app/Resources/empty.png", PngBytes(2, 2));
        scene.Step();
    }
    ~AtlasPackScene() override {
        // The objects are released while the scene is still alive and before the built-in sprite
        // is reset.
        objects.clear();
        BuiltinSprite::Reset();
        KestroEngine::Log::SetEcho(true);
    }

    // Sprites are stacked in rows: index 2 gives the rect {0, 16, 12, 8}. The differing widths let
    // a test tell sprites apart by size.
    static nlohmann::json SpriteJson(int index) {
        return {{"texture", "atlas"}, {"rect", {0, index * 8, (index + 1) * 4, 8}}};
    }
    void WriteAtlasPack(const std::string& packName, const std::vector<std::string>& sprites,
                        std::vector<KestroTest::WindowTestScene::PackAsset> extra = {}) {
        // The counter gives each pack its own folder, so two packs may hold sprites of the same
        // name without sharing asset paths.
        const std::string folder = "assets/ui/atlas/" + std::to_string(packCount++) + "/";
        extra.push_back(
            {folder + "atlas.png", "Texture2D", PngBytes(64, 8 * static_cast<int>(sprites.size()))});
        // The texture has one 8-pixel row per sprite and is 64 wide, so rects fit for up to 16
        // sprites; the 16th is 16 * 4 = 64 wide.
        for (size_t i = 0; i < sprites.size(); ++i)
            extra.push_back(
                {folder + sprites[i] + ".asset", "Sprite", SpriteJson(static_cast<int>(i)).dump()});
        scene.WritePack(packName, extra);
    }

    // The returned pointer is borrowed: the reference kept in the objects list holds the owner
    // until the fixture is torn down.
    KestroEngine::Image* NewImage(const std::string& name = "icon") {
        objects.push_back(KestroEngine::CreateUiObject(name));
        return objects.back()->AddComponent<KestroEngine::Image>();
    }
    static std::string Shown(const KestroEngine::Image* image) {
        return image->sprite() ? image->sprite()->name() : "<none>";
    }
    // Every frame is dereferenced, so an animation with a null frame must not be passed.
    static std::vector<std::string> FrameNames(const ImageAnimation& ani) {
        std::vector<std::string> names;
        for (int i = 0; i < ani.spriteCount(); ++i) names.push_back(ani.sprites()[i]->name());
        return names;
    }
    // The sprite shown after each of `frames` steps.
    std::vector<std::string> Watch(const KestroEngine::Image* image, int frames) {
        // Steps before reading, so the first entry is the sprite after one frame, not the one
        // shown at the call.
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            scene.Step();
            shown.push_back(Shown(image));
        }
        return shown;
    }
    // Passes on the result of StepUntil, so wrap it in an assertion before relying on the loaded
    // frames.
    bool Loaded(ImageAnimation* ani) {
        return scene.StepUntil([&] { return ani->asyncDone; });
    }

    KestroTest::WindowTestScene scene;
    std::vector<KestroEngine::Ref<KestroEngine::SceneObject>> objects;
    int packCount = 0;
};

}  // namespace WidgetTest
