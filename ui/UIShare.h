#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"

class UIBase;
class AssetBundleLoadOperation;

namespace KestroEngine {
class Image;
class Transform;
}  // namespace KestroEngine

// The statics every window shares: the registry of live windows (managed ones, in order of creation,
// and alone ones, found by name but never covered or cleared), the stack of full-screen windows, and
// the rules that cover the windows lying under the top full-screen window. Covering keeps a window
// active: its canvas goes behind the UI camera's far plane and its raycaster is switched off. Only
// full-screen windows below the top one are deactivated. Main thread only.
class UIShare : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UIShare)

public:
    using WindowList = std::vector<KestroEngine::Ref<UIBase>>;

    static WindowList s_listManagedUI;
    static WindowList s_listAloneUI;
    // Top = last. May hold destroyed windows; they are dropped when they reach the top.
    static WindowList s_stackMonopolizeUI;

    // Set when this window, becoming the top full-screen window, hid another of its share group.
    bool hideOtherShareMonopolizes() const noexcept { return m_hideOtherShareMonopolizes; }
    void setHideOtherShareMonopolizes(bool value) noexcept { m_hideOtherShareMonopolizes = value; }

    // The top live window of the full-screen stack; destroyed entries on top are popped first.
    static UIBase* currentMonopolizeUI();
    // Exact (case-sensitive) name: managed windows from the newest back, then alone windows.
    static UIBase* FindInternal(std::string_view uiName);
    // Binds the window's pack operation (none: only records the window against a pack already bound) and
    // shows it; false when no window has that name.
    static bool ShowInternal(std::string_view uiName, const KestroEngine::Ref<AssetBundleLoadOperation>& op);
    static void NotifyShowInternal(UIBase& ui);
    static void NotifyHideInternal(UIBase& ui);
    static void RefreshMonopolizeInternal();
    static void EnablePanelDistance(UIBase& ui);
    static void DisablePanelDistance(UIBase& ui);
    static void RefreshPanelDistance(UIBase& ui);
    static bool IsVisableInternal(const UIBase& ui);

    // Sets the image's sprite from the pack bound to the image's canvas object (or, with `op`, from the
    // pack that operation loaded, which is then bound). False when the pack is not bound and loaded or
    // holds no such sprite; a failed load never takes the place of the operation already bound.
    static bool SetSpriteInternal(KestroEngine::Image* image, std::string_view assetBundleName,
                                  std::string_view spriteName,
                                  const KestroEngine::Ref<AssetBundleLoadOperation>& op, bool nativeSize);
    // Clones the widget template under parent, inactive, as its first child; the same binding rules.
    static bool LoadWidgetInternal(KestroEngine::Transform* parent, std::string_view assetBundleName,
                                   std::string_view widgetName,
                                   const KestroEngine::Ref<AssetBundleLoadOperation>& op);

    // Removes the first entry for ui from a list; false when it was not there.
    static bool RemoveFirst(WindowList& list, const UIBase* ui);
    static bool Contains(const WindowList& list, const UIBase* ui);

    // Tests: forget every window.
    static void ResetStatics();

protected:
    UIShare() = default;

private:
    bool m_hideOtherShareMonopolizes = false;
};
