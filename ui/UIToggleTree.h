#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bridge/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/ListenerHandle.h"

// A two-level menu of toggles stacked from the top: the first-level entries, and under the one that is on
// its second-level entries. Toggles are cloned from two templates as needed and reused, never destroyed;
// the tree's own rectangle takes the height of what is laid out.
class UIToggleTree : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UIToggleTree)

public:
    struct UIToggleTreeCallBackTag;
    // (firstIndex, secondIndex, toggle); secondIndex is -1 for a first-level toggle.
    using UIToggleTreeCallBack =
        KestroLua::Delegate<void(int, int, KestroEngine::Toggle*), UIToggleTreeCallBackTag>;

    UIToggleTree() { SetFrameHooks(0); }

    KestroEngine::Ref<KestroEngine::Toggle> m_CellFirst;
    KestroEngine::Ref<KestroEngine::Toggle> m_CellSecond;
    float m_CellGap = 0;
    bool autoCollider = true;
    bool allowFirstSwitchOff = true;
    UIToggleTreeCallBack onChanged;
    UIToggleTreeCallBack onUpdate;

    void BeginAdd();
    void AddFirst(std::string name);
    // Throws std::logic_error when no first-level entry was added.
    void AddSecond(std::string name);
    void EndAdd() { ResetBound(); }
    void UpdateAll() { ResetBound(); }
    void SelectIndex(int firstIndex, int secondIndex);
    std::pair<int, int> GetSelectIndex() const;
    bool IsFirst(const KestroEngine::Toggle* toggle) const;
    void ResetBound();
    KestroEngine::Toggle* CreateToggle(const KestroEngine::Toggle& cellTemplate);

    // Inspection for tests and tools.
    const std::vector<KestroEngine::Ref<KestroEngine::Toggle>>& firstToggles() const noexcept {
        return m_firstToggles;
    }
    const std::vector<KestroEngine::Ref<KestroEngine::Toggle>>& secondToggles() const noexcept {
        return m_secondToggles;
    }
    // The tree's own rectangle, placed at the anchored position (0, 0) on first use; null without one.
    KestroEngine::RectTransform* rect();

protected:
    void Awake() override;

private:
    void Init();
    void OnToggleChanged(KestroEngine::Toggle& toggle, bool isOn);
    void Notify(const UIToggleTreeCallBack& callback, int first, int second, KestroEngine::Toggle* toggle,
                const char* what);
    KestroEngine::Toggle* FirstToggle(int index);
    KestroEngine::Toggle* SecondToggle(int index);
    int SecondCount(int first) const;

    KestroEngine::Ref<KestroEngine::RectTransform> mRect;
    KestroEngine::Ref<KestroEngine::ToggleGroup> m_firstGroup;
    KestroEngine::Ref<KestroEngine::ToggleGroup> m_secondGroup;
    std::vector<ListenerHandle> m_listeners;
    std::vector<std::string> m_firstNames;
    std::vector<std::vector<std::string>> m_secondNames;
    std::vector<KestroEngine::Ref<KestroEngine::Toggle>> m_firstToggles;
    std::vector<KestroEngine::Ref<KestroEngine::Toggle>> m_secondToggles;
    bool m_init = false;
};
