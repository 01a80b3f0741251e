#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/WaitForSignal.h"
#include "startup/ProgressProcessor.h"
#include "ui/UIBase.h"

// The full-screen loading window: a main bar (x scale 0..1) with a tip and a running effect at its end,
// or a group of two bars (current file and total) with texts. Its progress comes from progress sources;
// the main bar never goes back until a reset that asks for it. Start-up drives it through patching,
// scripts afterwards. The static operations act on the one live window (made by its first show).
class UILoading : public UIBase {
    KESTRO_COMPONENT(UILoading)

public:
    UILoading() = default;

    static inline std::string inputTip;
    static inline bool inputResetProcess = true;
    static inline float inputRandomTipGap = 10.0f;
    static inline KestroEngine::Ref<UILoading> s_instance;

    // Template references.
    KestroEngine::Ref<KestroEngine::Image> m_background;
    KestroEngine::Ref<KestroEngine::SceneObject> m_groupMain;
    KestroEngine::Ref<KestroEngine::RectTransform> m_barMain;
    KestroEngine::Ref<KestroEngine::Text> m_textTip;
    KestroEngine::Ref<KestroEngine::Transform> m_effectRun;
    KestroEngine::Ref<KestroEngine::SceneObject> m_groupSub;
    KestroEngine::Ref<KestroEngine::RectTransform> m_barSubCurrent;
    KestroEngine::Ref<KestroEngine::RectTransform> m_barSubTotal;
    KestroEngine::Ref<KestroEngine::Text> m_textSubCurrent;
    KestroEngine::Ref<KestroEngine::Text> m_textSubTotal;

    static void ResetInput();
    // Resets a shown window, else shows it; the main source becomes the constant 0 with weight 0.
    static void StartProcessor(float startProgress, float startWeight);
    // The main source, weighted by the start weight × subWeight.
    static void SetProcessor(const KestroEngine::Ref<KestroEngine::Object>& processer, float subWeight);
    static void SetProcessor(float processer, float subWeight);
    // Switches to the two bars: the current file from `currentProcessor`, the total from totalProgress
    // plus the current progress × currentWeight.
    static void SetSubProcessor(const KestroEngine::Ref<KestroEngine::Object>& currentProcessor,
                                float totalProgress, float currentWeight,
                                std::optional<std::string> currentTip, std::optional<std::string> totalTip);
    static void SetSubProcessor(float currentProcessor, float totalProgress, float currentWeight,
                                std::optional<std::string> currentTip, std::optional<std::string> totalTip);
    static void SetTip(std::optional<std::string> tip);
    static void SetBackground(std::string_view atlasName, std::string_view spriteName);
    // Heads the bar for full, hides the window delayHide seconds of game time after it reaches 0.95 and
    // returns the window's signal; a window not shown gives the shared done signal.
    static KestroEngine::Ref<WaitForSignal> WaitForEndAsync(float delayHide);
    static void MakeAloneFromManager();
    static bool IsShowStatic();
    static void ResetProcessor();

    // The shown main progress target, for tests and tools.
    float simulateProgress() const noexcept { return m_curSimulateProgress; }
    // The main bar's current weight: the start weight times the sub-weight last given.
    float mainWeight() const noexcept { return m_curWeight; }
    const KestroEngine::Ref<WaitForSignal>& signal() const noexcept { return m_signal; }

    void Show() override;
    void Reset() override;
    void Hide() override;

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static UILoading* Live();
    void SetMainSource(const KestroEngine::Ref<KestroEngine::Object>& source, float weight);
    void SetMainSource(float source, float weight);
    void ShowMainGroup();
    void ShowSubGroup(std::optional<std::string> currentTip, std::optional<std::string> totalTip);
    void UpdateMain();
    void UpdateSub();
    void PlaceEffect(bool hide);
    KestroEngine::Routine EndRoutine(float delayHide);

    ProgressProcessor m_mainProcessor;
    float m_startProgress = 0.0f;
    float m_startWeight = 0.0f;
    float m_curWeight = 0.0f;
    float m_curSimulateProgress = 0.0f;
    ProgressProcessor m_subProcessor;
    float m_subStartProgress = 0.0f;
    float m_subCurWeight = 0.0f;
    KestroEngine::Ref<WaitForSignal> m_signal = KestroEngine::MakeRef<WaitForSignal>();
};
