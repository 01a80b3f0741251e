/*
 * Builds the scene that the tests of a unit's shadow, effects, head info and talk bubble run in,
 * and takes it down again. Setup writes the shadow asset to a temporary folder, points the
 * application at it, creates camera, effect manager and floating layer, and then runs one frame.
 * The managers and several shadow settings are static and would leak into the next test, so
 * teardown resets them. A derived fixture that overrides either step has to call the one here.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/EffectManager.h"
#include "tests/scene/UnitFixture.h"
#include "tests/tools/LogRecorder.h"
#include "ui/UIFloatManager.h"

namespace UnitTestSupport {

// Units with a 1 × 2 × 1 box, a main camera ten metres in front of them, the floating layer with a
// head-info panel (every block with its own height) and a talk bubble, an effect manager that spawns
// placeholders named after the effect, and the built-in "simpleShadow".
class UnitPresentationFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // The folder and the shadow file have to exist before Configure names the folder as the
        // application's root.
        std::filesystem::create_directories(std::filesystem::path(dir.path()) / "app/Resources");
        std::ofstream(dir / "app/Resources/simpleShadow.json")
            << R"({"name": "simpleShadow", "active": true, "components": [{"type": "Renderer"}]})";
        KestroEngine::Application::Configure({dir / "app", dir / "data"});
        // A fixed resolution keeps screen positions computed through the camera the same on every
        // machine.
        KestroEngine::Screen::SetResolution(1280, 720);
        log = std::make_unique<KestroTest::LogRecorder>();

        cameraObject = KestroEngine::SceneObject::Create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->transform().setPosition({0.0f, 1.0f, -10.0f});
        cameraObject->AddComponent<KestroEngine::Camera>();

        effectObject = KestroEngine::SceneObject::Create("EffectManager");
        // Set straight after creation, before the first frame, so that no effect can be played
        // without it.
        effectObject->AddComponent<EffectManager>()->hideEffects = true;
        MakeFloatLayer();
        // One frame passes here so that a test body starts with a scene that has already been
        // updated once.
        harness.Step();
    }
    void TearDown() override {
        EffectManager::ResetInstance();
        UIFloatManager::ResetStatics();
        // Tests switch these static flags and the shadow quality; the values set here are the ones
        // the next test expects to start with.
        Unit::setRealShadow(true);
        Unit::setRealShadowPlayer(true);
        KestroEngine::Light::shadowQuality = KestroEngine::Light::ShadowQuality::All;
        log.reset();
        UnitFixture::TearDown();
        // Comes last, after the base fixture has finished its own teardown, so the configured
        // paths stay valid until then.
        KestroEngine::Application::Reset();
    }

    // A visible unit with its box collider.
    Unit* MakeShownUnit(const std::string& name = "Hero") {
        Unit* unit = MakeUnit(name, false);
        auto* box = unit->sceneObject()->AddComponent<KestroEngine::BoxCollider>();
        box->setSize({1.0f, 2.0f, 1.0f});
        // With a height of 2, a centre at y = 1 puts the bottom of the box at the unit's origin
        // and its top at y = 2.
        box->setCenter({0.0f, 1.0f, 0.0f});
        // Called directly, so the unit counts as visible without waiting for rendering to report
        // it.
        unit->OnBecameVisible();
        return unit;
    }

    static float Height(const KestroEngine::Ref<KestroEngine::RectTransform>& rect) {
        return rect->sizeDelta().y;
    }
    static KestroEngine::Vector2 At(const KestroEngine::Ref<KestroEngine::RectTransform>& rect) {
        return rect->anchoredPosition();
    }
    // Hidden means parked at exactly this far-off position. The object's active flag is not looked
    // at, so a deactivated block still standing at its normal place counts as shown.
    static bool Hidden(const KestroEngine::Ref<KestroEngine::RectTransform>& rect) {
        return rect->anchoredPosition() == KestroEngine::Vector2(99999.0f, 99999.0f);
    }

    // Holds the folders passed to Configure, so it has to live until the application has been
    // reset.
    KestroTest::TempDir dir;
    std::unique_ptr<KestroTest::LogRecorder> log;
    KestroEngine::Ref<KestroEngine::SceneObject> cameraObject;
    KestroEngine::Ref<KestroEngine::SceneObject> effectObject;
    KestroEngine::Ref<KestroEngine::SceneObject> floatObject;

private:
    // Statics are reset first so that no earlier manager is still registered. The manager's object
    // then stays inactive while canvases and templates are assigned, and is activated in the last
    // statement, so it is never active with half of its fields empty.
    void MakeFloatLayer() {
        using namespace KestroEngine;
        UIFloatManager::ResetStatics();
        floatObject = SceneObject::Create("UIFloatManager");
        floatObject->SetActive(false);
        auto canvas = [&](const char* name) {
            Ref<SceneObject> object = CreateUiObject(name, &floatObject->transform());
            return Ref<Canvas>(object->AddComponent<Canvas>());
        };
        auto* manager = floatObject->AddComponent<UIFloatManager>();
        manager->canvasTop = canvas("Top");
        manager->canvasTalk = canvas("Talk");
        manager->canvasNum = canvas("Num");
        manager->canvasHeadInfo = canvas("HeadInfo");
        manager->canvasFight = canvas("Fight");

        Ref<SceneObject> talk = CreateUiObject("TalkItem", &floatObject->transform());
        talk->AddComponent<CanvasGroup>();
        Ref<SceneObject> words = CreateUiObject("Words", &talk->transform());
        words->AddComponent<Text>();
        // The talk item and the head-info panel are templates, so they stay inactive themselves.
        talk->SetActive(false);
        manager->talkTemplate = talk;

        Ref<SceneObject> panel = CreateUiObject("Panel", &floatObject->transform());
        auto* info = panel->AddComponent<UIHeadInfo>();
        info->transRoot = Ref(panel->GetComponent<RectTransform>());
        // A null parent puts the block directly under the panel. The two front bars pass their
        // background instead and so move with it.
        auto block = [&](const char* name, float height, Transform* parent) {
            Ref<SceneObject> object = CreateUiObject(name, parent ? parent : &panel->transform());
            auto* rect = object->GetComponent<RectTransform>();
            // The width is 100 throughout. The six blocks directly under the panel have the
            // heights 30, 10, 6, 20, 24 and 40, so a wrong offset can be traced to the block that
            // caused it.
            rect->setSizeDelta({100.0f, height});
            return object;
        };
        Ref<SceneObject> nameBlock = block("Name", 30.0f, nullptr);
        info->transName = Ref(nameBlock->GetComponent<RectTransform>());
        info->textNameTitle = Ref(nameBlock->AddComponent<Text>());
        Ref<SceneObject> hpBg = block("HpBg", 10.0f, nullptr);
        info->transHpBg = Ref(hpBg->GetComponent<RectTransform>());
        Ref<SceneObject> hpFront = block("HpFront", 10.0f, &hpBg->transform());
        info->transHpFront = Ref(hpFront->GetComponent<RectTransform>());
        auto* hpImage = hpFront->AddComponent<Image>();
        // The health bar is a filled image while the mana bar below is a simple one, so the
        // template covers both ways of showing a fraction.
        hpImage->setType(Image::Type::Filled);
        info->imageHp = Ref(hpImage);
        Ref<SceneObject> mpBg = block("MpBg", 6.0f, nullptr);
        info->transMpBg = Ref(mpBg->GetComponent<RectTransform>());
        Ref<SceneObject> mpFront = block("MpFront", 6.0f, &mpBg->transform());
        info->transMpFront = Ref(mpFront->GetComponent<RectTransform>());
        info->imageMp = Ref(mpFront->AddComponent<Image>());  // a simple image: scaled, not filled
        Ref<SceneObject> logos = block("Logos", 20.0f, nullptr);
        info->transLogos = Ref(logos->GetComponent<RectTransform>());
        info->aniLogos = Ref(logos->AddComponent<ImageAnimation>());
        info->transBuffs = Ref(block("Buffs", 24.0f, nullptr)->GetComponent<RectTransform>());
        Ref<SceneObject> status = block("Status", 40.0f, nullptr);
        info->transStatus = Ref(status->GetComponent<RectTransform>());
        info->aniStatus = Ref(status->AddComponent<ImageAnimation>());
        panel->SetActive(false);
        manager->headInfoTemplate = panel;
        floatObject->SetActive(true);
    }
};

}  // namespace UnitTestSupport
