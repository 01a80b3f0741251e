/*
 * Checks which clicks on a button in a built-in window play its sound, and how the sound effects
 * volume governs that. The fixture shows the window and gives the button a clip; the tests click
 * at screen points and read the play count of the audio source behind UIPlaySound. That source is
 * reached through a static call, so counts are compared with a value taken beforehand, not with
 * zero.
 */
#include <gtest/gtest.h>

#include "engine/assets/AudioClip.h"
#include "scene/AudioManager.h"
#include "tests/support/WindowTestScene.h"

using namespace KestroEngine;
using KestroTest::WindowSpec;
using KestroTest::WindowTestScene;

namespace {

struct UIPlaySoundTest : ::testing::Test {
    UIPlaySoundTest() {
        scene.WriteBuiltinWindow(
            "Panel", {.children = nlohmann::json::array(
                          {{{"name", "Btn"},
                            {"components", nlohmann::json::array({{{"type", "RectTransform"},
                                                                   {"fields", {{"sizeDelta", {100, 100}}}}},
                                                                  {{"type", "Image"}},
                                                                  {{"type", "UIPlaySound"}}})}}})});
        (void)UIManager::ShowAsync("Panel");
        button = UIManager::Find("Panel")->transform()->Find("Btn");
        // Members are initialised in declaration order before this body runs, so the scene and the
        // clip are both ready here.
        button->sceneObject()->GetComponent<UIPlaySound>()->m_audioClip = clip;
    }
    int Plays() { return UIPlaySound::audioSource()->playCount(); }

    WindowTestScene scene;
    Ref<AudioClip> clip = AudioClip::Create("click", 22050, 1, 44100);
    Transform* button = nullptr;
};

TEST_F(UIPlaySoundTest, AClickPlaysOnlyInsideTheSizeAsCreated) {
    const int before = Plays();
    // The button is 100 wide around x = 640 and reaches from 590 to 690, so 685 is inside.
    scene.Click({640 + 45, 360});
    EXPECT_EQ(Plays(), before + 1);
    AudioSource* source = UIPlaySound::audioSource();
    EXPECT_EQ(source->clip(), clip);
    EXPECT_EQ(source->sceneObject()->name(), "se_ui_internal");
    EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);

    // Grown by a press animation: a hit in the grown margin is no click of the button as created.
    button->setLocalScale({1.2f, 1.2f, 1.0f});
    // At scale 1.2 the half width grows from 50 to 60: an offset of 55 hits the drawn button but
    // lies outside the created one.
    scene.Click({640 + 55, 360});
    EXPECT_EQ(Plays(), before + 1);
    scene.Click({640 + 45, 360});
    EXPECT_EQ(Plays(), before + 2);

    // The half-second clip runs on the simulated clock and stops at its end.
    EXPECT_TRUE(source->isPlaying());
    scene.harness().StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(UIPlaySoundTest, SoundEffectsOffSilenceClicksButNotWindowShows) {
    Ref<SceneObject> managerObject = SceneObject::Create("AudioManager");
    managerObject->AddComponent<AudioManager>()->setSeVolume(0.0f);
    const int before = Plays();
    scene.Click({640, 360});
    EXPECT_EQ(Plays(), before);
    EXPECT_FALSE(UIPlaySound::seEnable());

    // A direct Play does not ask seEnable: it still counts as a play, at volume 0.
    UIPlaySound::Play(clip);
    EXPECT_EQ(Plays(), before + 1);
    EXPECT_FLOAT_EQ(UIPlaySound::audioSource()->volume(), 0.0f);

    // Any volume above the smallest positive float, a denormal one too, counts as on.
    AudioManager::instance()->setSeVolume(1e-39f);
    EXPECT_TRUE(UIPlaySound::seEnable());
    AudioManager::ResetInstance();
}

}  // namespace
