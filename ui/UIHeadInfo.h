#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/ImageAnimation.h"

namespace KestroEngine {
class ResourcePack;
}

// The head-up panel over a unit: name and title, bars, logos, buffs and status. Its blocks are set in
// the template; the unit shows, hides and places them. The panel loads its logo and buff icons.
class UIHeadInfo : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UIHeadInfo)

public:
    static constexpr const char* LogoAbName = "assets/ui/atlas/headinfo.kestro3d";
    static constexpr const char* BuffAbName = "assets/ui/atlas/skillicon.kestro3d";
    static constexpr const char* HeadInfoEditorFolder = "assets/ui/atlas/headinfo/";

    UIHeadInfo() { SetFrameHooks(0); }

    KestroEngine::Ref<KestroEngine::Text> textNameTitle;
    KestroEngine::Ref<KestroEngine::Image> imageHp;
    KestroEngine::Ref<KestroEngine::Image> imageMp;
    KestroEngine::Ref<ImageAnimation> aniLogos;
    KestroEngine::Ref<ImageAnimation> aniStatus;
    KestroEngine::Ref<KestroEngine::RectTransform> transRoot;
    KestroEngine::Ref<KestroEngine::RectTransform> transName;
    KestroEngine::Ref<KestroEngine::RectTransform> transLogos;
    KestroEngine::Ref<KestroEngine::RectTransform> transHpBg;
    KestroEngine::Ref<KestroEngine::RectTransform> transHpFront;
    KestroEngine::Ref<KestroEngine::RectTransform> transMpBg;
    KestroEngine::Ref<KestroEngine::RectTransform> transMpFront;
    KestroEngine::Ref<KestroEngine::RectTransform> transBuffs;
    KestroEngine::Ref<KestroEngine::RectTransform> transStatus;

    // The named sprites of the head-up atlas play on ani.
    void LoadImageAnimations(const std::string& imgs, ImageAnimation* ani);
    // Buff icons for the ";"-separated skill icon names, from the buff pack (loaded when needed).
    void LoadBuffs(const std::string& buffs);
    void LoadBuffsDone(const KestroEngine::Ref<KestroEngine::ResourcePack>& pack, const std::string& buffs);

    const std::vector<KestroEngine::Ref<KestroEngine::Image>>& buffImages() const noexcept {
        return m_buffImages;
    }

private:
    KestroEngine::Routine LoadBuffsCo(std::string buffs);

    std::vector<KestroEngine::Ref<KestroEngine::Image>> m_buffImages;
    bool m_buffImagesMade = false;
};
