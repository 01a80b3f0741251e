#include "startup/UILoading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "ui/UIManager.h"

using KestroEngine::Ref;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(UILoading, &UIBase::StaticType(), [](auto& t) {
    t.Field("m_background", &UILoading::m_background);
    t.Field("m_groupMain", &UILoading::m_groupMain);
    t.Field("m_barMain", &UILoading::m_barMain);
    t.Field("m_textTip", &UILoading::m_textTip);
    t.Field("m_effectRun", &UILoading::m_effectRun);
    t.Field("m_groupSub", &UILoading::m_groupSub);
    t.Field("m_barSubCurrent", &UILoading::m_barSubCurrent);
    t.Field("m_barSubTotal", &UILoading::m_barSubTotal);
    t.Field("m_textSubCurrent", &UILoading::m_textSubCurrent);
    t.Field("m_textSubTotal", &UILoading::m_textSubTotal);
})

namespace {

void SetActive(KestroEngine::SceneObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(KestroEngine::Text* text, std::optional<std::string> value) {
    if (text) text->setText(value ? std::move(*value) : std::string());
}

float BarX(const KestroEngine::Transform* bar) {
    return bar ? bar->localScale().x : 0.0f;
}

void SetBarX(KestroEngine::Transform* bar, float x) {
    if (bar) bar->setLocalScale({x, 1.0f, 1.0f});
}

// Bars ease with the unscaled frame time, so they move while the game's time scale is 0.
float EaseFraction() {
    return std::min(1.0f, KestroEngine::Time::unscaledDeltaTime() * 10.0f);
}

}  // namespace

UILoading* UILoading::Live() {
    if (s_instance) return s_instance.get();
    KestroEngine::Log::Error("UILoading: the loading window has not been created");
    return nullptr;
}

void UILoading::ResetInput() {
    inputTip.clear();
    inputResetProcess = true;
    inputRandomTipGap = 10.0f;
}

void UILoading::StartProcessor(float startProgress, float startWeight) {
    UILoading* ui = Live();
    if (!ui) return;
    if (ui->isShow())
        ui->Reset();
    else
        ui->Show();
    ui->m_startProgress = startProgress;
    ui->m_startWeight = startWeight;
    ui->SetMainSource(0.0f, 0.0f);
}

void UILoading::SetProcessor(const Ref<KestroEngine::Object>& processer, float subWeight) {
    if (UILoading* ui = Live()) ui->SetMainSource(processer, ui->m_startWeight * subWeight);
}

void UILoading::SetProcessor(float processer, float subWeight) {
    if (UILoading* ui = Live()) ui->SetMainSource(processer, ui->m_startWeight * subWeight);
}

void UILoading::SetSubProcessor(const Ref<KestroEngine::Object>& currentProcessor, float totalProgress,
                                float currentWeight, std::optional<std::string> currentTip,
                                std::optional<std::string> totalTip) {
    UILoading* ui = Live();
    if (!ui) return;
    ui->m_subProcessor.SetProcessor(currentProcessor);
    ui->m_subStartProgress = totalProgress;
    ui->m_subCurWeight = currentWeight;
    ui->ShowSubGroup(std::move(currentTip), std::move(totalTip));
}

void UILoading::SetSubProcessor(float currentProcessor, float totalProgress, float currentWeight,
                                std::optional<std::string> currentTip, std::optional<std::string> totalTip) {
    UILoading* ui = Live();
    if (!ui) return;
    ui->m_subProcessor.SetProcessor(currentProcessor);
    ui->m_subStartProgress = totalProgress;
    ui->m_subCurWeight = currentWeight;
    ui->ShowSubGroup(std::move(currentTip), std::move(totalTip));
}

void UILoading::SetTip(std::optional<std::string> tip) {
    if (UILoading* ui = Live()) SetText(ui->m_textTip.get(), std::move(tip));
}

void UILoading::SetBackground(std::string_view atlasName, std::string_view spriteName) {
    if (UILoading* ui = Live())
        (void)UIManager::SetSpriteAsync(ui->m_background.get(), atlasName, spriteName);
}

Ref<WaitForSignal> UILoading::WaitForEndAsync(float delayHide) {
    UILoading* ui = s_instance ? s_instance.get() : nullptr;
    if (!ui || !ui->isShow()) return WaitForSignal::done();
    ui->SetMainSource(1.0f, 1.0f);
    ui->m_signal->setCurrent(ui->StartRoutine(ui->EndRoutine(delayHide)));
    return ui->m_signal;
}

void UILoading::MakeAloneFromManager() {
    if (UILoading* ui = Live()) ui->MakeAlone();
}

bool UILoading::IsShowStatic() {
    return s_instance && s_instance->isShow();
}

void UILoading::ResetProcessor() {
    ResetInput();
    if (UILoading* ui = Live()) ui->Reset();
}

void UILoading::ResetStatics() {
    ResetInput();
    s_instance = nullptr;
}

void UILoading::Awake() {
    UIBase::Awake();
    s_instance = Ref(this);
    SetText(m_textTip.get(), std::string());
}

void UILoading::OnDestroy() {
    UIBase::OnDestroy();
    if (s_instance.get() == this) s_instance = nullptr;
}

void UILoading::Show() {
    UIBase::Show();
    StopAllRoutines();
    m_signal->setIsDone(false);
    m_signal->setCurrent(nullptr);
}

void UILoading::Hide() {
    UIBase::Hide();
    m_signal->setIsDone(true);
    m_signal->setCurrent(nullptr);
}

void UILoading::Reset() {
    UIBase::Reset();
    m_mainProcessor.Clear();
    m_subProcessor.Clear();
    if (inputResetProcess) {
        inputResetProcess = false;
        m_curSimulateProgress = 0.0f;
        SetBarX(m_barMain.get(), 0.0f);
        PlaceEffect(true);
        SetBarX(m_barSubCurrent.get(), 0.0f);
        SetBarX(m_barSubTotal.get(), 0.0f);
    }
    SetText(m_textTip.get(), inputTip);
}

void UILoading::SetMainSource(const Ref<KestroEngine::Object>& source, float weight) {
    m_mainProcessor.SetProcessor(source);
    m_curWeight = weight;
    ShowMainGroup();
}

void UILoading::SetMainSource(float source, float weight) {
    m_mainProcessor.SetProcessor(source);
    m_curWeight = weight;
    ShowMainGroup();
}

void UILoading::ShowMainGroup() {
    SetActive(m_groupMain.get(), true);
    SetActive(m_groupSub.get(), false);
}

void UILoading::ShowSubGroup(std::optional<std::string> currentTip, std::optional<std::string> totalTip) {
    SetActive(m_groupMain.get(), false);
    SetActive(m_groupSub.get(), true);
    SetText(m_textSubCurrent.get(), std::move(currentTip));
    SetText(m_textSubTotal.get(), std::move(totalTip));
    // The current-file bar starts from full and eases to the new source's progress.
    if (m_barSubCurrent) m_barSubCurrent->setLocalScale({1.0f, 0.0f, 0.0f});
    UpdateSub();
}

void UILoading::Update() {
    UIBase::Update();
    if (m_groupSub && m_groupSub->activeSelf())
        UpdateSub();
    else
        UpdateMain();
}

void UILoading::UpdateMain() {
    const float target = m_startProgress + m_mainProcessor.progress() * m_curWeight;
    if (target >= m_curSimulateProgress) m_curSimulateProgress = target;
    const float x = BarX(m_barMain.get());
    SetBarX(m_barMain.get(), KestroEngine::Mathf::Lerp(x, KestroEngine::Mathf::Clamp01(m_curSimulateProgress),
                                                       EaseFraction()));
    PlaceEffect(false);
}

void UILoading::UpdateSub() {
    const float progress = m_subProcessor.progress();
    const float f = EaseFraction();
    SetBarX(m_barSubCurrent.get(), KestroEngine::Mathf::Lerp(BarX(m_barSubCurrent.get()),
                                                             KestroEngine::Mathf::Clamp01(progress), f));
    SetBarX(m_barSubTotal.get(),
            KestroEngine::Mathf::Lerp(BarX(m_barSubTotal.get()),
                                      m_subStartProgress + progress * m_subCurWeight, f));
}

void UILoading::PlaceEffect(bool hide) {
    if (!m_effectRun || !m_effectRun->sceneObject()) return;
    KestroEngine::SceneObject* effect = m_effectRun->sceneObject();
    if (hide) SetActive(effect, false);
    const float width = m_barMain ? m_barMain->sizeDelta().x : 0.0f;
    const float x = KestroEngine::Mathf::Lerp(-width * 0.5f, width * 0.5f, BarX(m_barMain.get()));
    m_effectRun->setLocalPosition({x, -10.0f, 0.0f});
    if (!hide) SetActive(effect, true);
}

KestroEngine::Routine UILoading::EndRoutine(float delayHide) {
    // Without a bar there is nothing to wait for.
    while (m_barMain && BarX(m_barMain.get()) < 0.95f) co_await KestroEngine::NextFrame{};
    co_await KestroEngine::WaitForSeconds{delayHide};
    Hide();
}
