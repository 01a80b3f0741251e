/*
 * Fills a unit's head-up panel with icons: logo sprites go to an ImageAnimation, buff icons are
 * laid out here in rows. A buff request takes one of two routes, at once when the bundle is
 * already loaded or through a coroutine that waits for it, and both end in the same layout step.
 * That step reuses the images of earlier calls, so m_buffImages grows to the largest buff count
 * seen and surplus icons are moved away instead of destroyed.
 */
#include "ui/UIHeadInfo.h"

#include <algorithm>

#include "engine/assets/ResourcePack.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManager.h"

using KestroEngine::Ref;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(UIHeadInfo, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("textNameTitle", &UIHeadInfo::textNameTitle);
    t.Field("imageHp", &UIHeadInfo::imageHp);
    t.Field("imageMp", &UIHeadInfo::imageMp);
    t.Field("aniLogos", &UIHeadInfo::aniLogos);
    t.Field("aniStatus", &UIHeadInfo::aniStatus);
    t.Field("transRoot", &UIHeadInfo::transRoot);
    t.Field("transName", &UIHeadInfo::transName);
    t.Field("transLogos", &UIHeadInfo::transLogos);
    t.Field("transHpBg", &UIHeadInfo::transHpBg);
    t.Field("transHpFront", &UIHeadInfo::transHpFront);
    t.Field("transMpBg", &UIHeadInfo::transMpBg);
    t.Field("transMpFront", &UIHeadInfo::transMpFront);
    t.Field("transBuffs", &UIHeadInfo::transBuffs);
    t.Field("transStatus", &UIHeadInfo::transStatus);
})

namespace {

// Coordinate for surplus icons, far outside any panel; a later call with more names moves them
// back.
constexpr float kParked = 99999.0f;
constexpr float kIconGap = 5.0f;
constexpr int kIconsPerRow = 5;

// Splits at each ';' and keeps empty parts: "a;;b" gives "a", "" and "b", and "a;" gives "a" and
// "". The result has at least one element, since an empty text gives one empty name.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        names.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return names;
}

}  // namespace

void UIHeadInfo::LoadImageAnimations(const std::string& imgs, ImageAnimation* ani) {
    ImageAnimation::LoadSpritesAsyncEx(ani, LogoAbName, imgs, std::string(HeadInfoEditorFolder), true);
}

void UIHeadInfo::LoadBuffs(const std::string& buffs) {
    m_buffImagesMade = true;
    std::optional<std::string> error;
    float progress = 0;
    // A bundle record that is already there is used within this call; if it holds no pack, the
    // call ends with the icons as they were.
    if (LoadedAssetBundle* loaded = AssetBundleManager::GetLoadedAssetBundle(BuffAbName, error, progress)) {
        if (loaded->assetBundle) LoadBuffsDone(loaded->assetBundle, buffs);
        return;
    }
    StartRoutine(LoadBuffsCo(buffs));
}

// Takes the names by value: the coroutine outlives the LoadBuffs call, so a reference to the
// caller's string could dangle after the wait.
KestroEngine::Routine UIHeadInfo::LoadBuffsCo(std::string buffs) {
    // The reference this load takes stays with the pack: skill icons are shared by every panel.
    Ref<AssetBundleLoadOperation> operation = AssetBundleManager::LoadBundleAsync(BuffAbName);
    co_await operation;
    if (Ref<KestroEngine::ResourcePack> pack = operation->assetBundle()) LoadBuffsDone(pack, buffs);
}

void UIHeadInfo::LoadBuffsDone(const Ref<KestroEngine::ResourcePack>& pack, const std::string& buffs) {
    // Checked here so that both routes are covered, including a resume long after the request.
    if (!transBuffs) return;
    const std::vector<std::string> names = SplitNames(buffs);
    const KestroEngine::Rect area = transBuffs->rect();
    const float h = area.height;
    const float w = area.width;
    // Runs over the longer of the two lists. With 5 icons from before and 2 names now, icons 0 and
    // 1 get new sprites and 2 to 4 are parked.
    const size_t n = std::max(names.size(), m_buffImages.size());
    for (size_t i = 0; i < n; ++i) {
        if (i >= names.size()) {
            if (m_buffImages[i]) m_buffImages[i]->rectTransform()->setAnchoredPosition({kParked, kParked});
            continue;
        }
        // Also true for a slot whose image has gone: the new one then takes the same index, so
        // slot i keeps matching name i.
        if (i >= m_buffImages.size() || !m_buffImages[i]) {
            Ref<KestroEngine::SceneObject> object = KestroEngine::CreateUiObject("buff", transBuffs.get());
            object->setLayer(transBuffs->sceneObject()->layer());
            object->transform().setLocalRotation(KestroEngine::Quaternion::identity());
            object->transform().setLocalScale(Vector3::one());
            auto* image = object->AddComponent<KestroEngine::Image>();
            // Icons are square, with the height of the buff block as their side.
            image->rectTransform()->setSizeDelta({h, h});
            if (i < m_buffImages.size())
                m_buffImages[i] = Ref(image);
            else
                m_buffImages.emplace_back(image);
        }
        KestroEngine::Image* icon = m_buffImages[i].get();
        icon->setSprite(pack ? pack->LoadAsset<KestroEngine::Sprite>(names[i]) : Ref<KestroEngine::Sprite>());
        // Five icons to a row, further rows going down. With h = 20 and w = 100, icon 0 sits at x
        // = 20 - 50 = -30, y = 0; icon 6 is column 1 of row 1, at x = -30 + 25 = -5, y = -25.
        const float column = static_cast<float>(i % kIconsPerRow);
        const float row = static_cast<float>(i / kIconsPerRow);
        icon->rectTransform()->setAnchoredPosition3D(
            {h - w / 2 + (h + kIconGap) * column, -(h + kIconGap) * row, 0.0f});
    }
}
