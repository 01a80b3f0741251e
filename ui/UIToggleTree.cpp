#include "ui/UIToggleTree.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::Toggle;
using KestroEngine::ToggleGroup;

KESTRO_DEFINE_TYPE(UIToggleTree, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_CellFirst", &UIToggleTree::m_CellFirst);
    t.Field("m_CellSecond", &UIToggleTree::m_CellSecond);
    t.Field("m_CellGap", &UIToggleTree::m_CellGap);
    t.Field("autoCollider", &UIToggleTree::autoCollider);
    t.Field("allowFirstSwitchOff", &UIToggleTree::allowFirstSwitchOff);
})

namespace {

// Hidden toggles are switched off quietly: the tree is already laying itself out.
void HideAndSwitchOff(Toggle* toggle) {
    if (!toggle) return;
    if (toggle->sceneObject()->activeSelf()) toggle->sceneObject()->SetActive(false);
    toggle->SetIsOnWithoutNotify(false);
}

void Show(Toggle& toggle) {
    if (!toggle.sceneObject()->activeSelf()) toggle.sceneObject()->SetActive(true);
}

void SetLabel(Toggle& toggle, const std::string& name) {
    if (auto* text = toggle.sceneObject()->GetComponentInChildren<KestroEngine::Text>()) text->setText(name);
}

void Place(Toggle& toggle, float y) {
    if (RectTransform* rt = toggle.rectTransform()) rt->setAnchoredPosition({0, -y});
}

KestroEngine::Rect TemplateRect(const Toggle& cell) {
    const RectTransform* rt = cell.rectTransform();
    return rt ? rt->rect() : KestroEngine::Rect{};
}

}  // namespace

void UIToggleTree::Awake() {
    ScriptComponent::Awake();
    Init();
}

RectTransform* UIToggleTree::rect() {
    if (!mRect) {
        auto* rt = dynamic_cast<RectTransform*>(transform());
        if (!rt) return nullptr;
        rt->setAnchoredPosition({0, 0});
        mRect = Ref(rt);
    }
    return mRect.get();
}

void UIToggleTree::Init() {
    if (m_init) return;
    m_init = true;
    if (!m_CellFirst || !m_CellSecond)
        KestroEngine::Log::Error("[UIToggleTree] need both cell templates: " + Path());
    for (Toggle* cell : {m_CellFirst.get(), m_CellSecond.get()}) {
        if (!cell) continue;
        if (cell->sceneObject()->activeSelf()) cell->sceneObject()->SetActive(false);
        cell->SetIsOnWithoutNotify(false);
    }
    RectTransform* root = rect();
    if (!root) {
        KestroEngine::Log::Error("[UIToggleTree] needs a rect transform: " + Path());
        return;
    }
    Ref<KestroEngine::SceneObject> first = KestroEngine::CreateUiObject("FirstGroup", root);
    Ref<KestroEngine::SceneObject> second = KestroEngine::CreateUiObject("SecondGroup", root);
    m_firstGroup = Ref(first->AddComponent<ToggleGroup>());
    m_secondGroup = Ref(second->AddComponent<ToggleGroup>());
    if (m_CellFirst) m_CellFirst->setGroup(m_firstGroup.get());
    if (m_CellSecond) m_CellSecond->setGroup(m_secondGroup.get());
    if (autoCollider && !sceneObject()->GetComponent<KestroEngine::Image>())
        sceneObject()->AddComponent<KestroEngine::Image>()->setColor({1, 1, 1, 0});
}

Toggle* UIToggleTree::CreateToggle(const Toggle& cellTemplate) {
    RectTransform* root = rect();
    if (!root) return nullptr;
    Ref<KestroEngine::SceneObject> clone =
        KestroEngine::Instantiate(*cellTemplate.sceneObject(), root, false);
    auto* toggle = clone->GetComponent<Toggle>();
    if (!toggle) return nullptr;
    if (RectTransform* rt = toggle->rectTransform()) {
        rt->setAnchorMin({0.5f, 1});
        rt->setAnchorMax({0.5f, 1});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition3D({0, 0, 0});
        rt->setLocalRotation(KestroEngine::Quaternion::identity());
        rt->setLocalScale({1, 1, 1});
    }
    toggle->setGroup(cellTemplate.group());
    m_listeners.emplace_back(*toggle, toggle->onValueChanged(),
                             std::function<void(bool)>([this, toggle](bool isOn) {
                                 if (!IsDestroyed()) OnToggleChanged(*toggle, isOn);
                             }));
    return toggle;
}

void UIToggleTree::BeginAdd() {
    m_firstNames.clear();
    for (auto& names : m_secondNames) names.clear();
    for (auto it = m_firstToggles.rbegin(); it != m_firstToggles.rend(); ++it) HideAndSwitchOff(it->get());
    for (auto it = m_secondToggles.rbegin(); it != m_secondToggles.rend(); ++it) HideAndSwitchOff(it->get());
}

void UIToggleTree::AddFirst(std::string name) {
    m_firstNames.push_back(std::move(name));
    if (m_secondNames.size() < m_firstNames.size()) m_secondNames.emplace_back();
}

void UIToggleTree::AddSecond(std::string name) {
    if (m_firstNames.empty())
        throw std::logic_error(
            "UIToggleTree.AddSecond: no first-level entry to add to (call AddFirst first)");
    m_secondNames[m_firstNames.size() - 1].push_back(std::move(name));
}

int UIToggleTree::SecondCount(int first) const {
    if (first < 0 || first >= static_cast<int>(m_firstNames.size()) ||
        first >= static_cast<int>(m_secondNames.size()))
        return 0;
    return static_cast<int>(m_secondNames[size_t(first)].size());
}

Toggle* UIToggleTree::FirstToggle(int index) {
    while (static_cast<int>(m_firstToggles.size()) <= index) {
        Toggle* created = CreateToggle(*m_CellFirst);
        if (!created) return nullptr;
        m_firstToggles.emplace_back(created);
    }
    return m_firstToggles[size_t(index)].get();
}

Toggle* UIToggleTree::SecondToggle(int index) {
    while (static_cast<int>(m_secondToggles.size()) <= index) {
        Toggle* created = CreateToggle(*m_CellSecond);
        if (!created) return nullptr;
        m_secondToggles.emplace_back(created);
    }
    return m_secondToggles[size_t(index)].get();
}

void UIToggleTree::Notify(const UIToggleTreeCallBack& callback, int first, int second, Toggle* toggle,
                          const char* what) {
    if (!callback) return;
    // One broken handler must not leave the tree half laid out.
    try {
        callback(first, second, toggle);
    } catch (const std::exception& e) {
        KestroEngine::Log::Error(Path() + " " + what + "(" + std::to_string(first) + ", " +
                                 std::to_string(second) + "): " + e.what());
    }
}

void UIToggleTree::ResetBound() {
    Init();
    if (!m_CellFirst || !m_CellSecond || !rect()) return;
    const auto [f, s] = GetSelectIndex();
    const KestroEngine::Rect firstRect = TemplateRect(*m_CellFirst);
    const float w = firstRect.width, h1 = firstRect.height, h2 = TemplateRect(*m_CellSecond).height;
    float y = 0;
    const int firstCount = static_cast<int>(m_firstNames.size());
    for (int i = 0; i < firstCount; ++i) {
        Ref<Toggle> toggle = Ref(FirstToggle(i));
        if (!toggle) return;
        Show(*toggle);
        SetLabel(*toggle, m_firstNames[size_t(i)]);
        Notify(onUpdate, i, -1, toggle.get(), "onUpdate");
        Place(*toggle, y);
        y += h1 + m_CellGap;
        const int children = SecondCount(i);
        if (toggle->isOn()) {
            ToggleGroup* group = toggle->group();
            if (children == 0) {
                if (group) group->setAllowSwitchOff(false);
            } else {
                if (group) group->setAllowSwitchOff(allowFirstSwitchOff);
                for (int j = 0; j < children; ++j) {
                    Ref<Toggle> second = Ref(SecondToggle(j));
                    if (!second) break;
                    Show(*second);
                    SetLabel(*second, m_secondNames[size_t(i)][size_t(j)]);
                    Notify(onUpdate, i, j, second.get(), "onUpdate");
                    Place(*second, y);
                    y += h2 + m_CellGap;
                }
            }
        }
        if (KestroEngine::Transform* arrow = toggle->transform()->Find("Arrow")) {
            const bool show = children > 0;
            if (arrow->sceneObject()->activeSelf() != show) arrow->sceneObject()->SetActive(show);
        }
    }
    for (int k = static_cast<int>(m_firstToggles.size()) - 1; k >= firstCount; --k)
        HideAndSwitchOff(m_firstToggles[size_t(k)].get());
    const int keep = f < 0 ? 0 : SecondCount(f);
    for (int k = static_cast<int>(m_secondToggles.size()) - 1; k >= keep; --k)
        HideAndSwitchOff(m_secondToggles[size_t(k)].get());
    if (y > 0) y -= m_CellGap;
    rect()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    rect()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y);
    if (f < 0) {
        if (firstCount > 0 && m_firstGroup && !m_firstGroup->allowSwitchOff())
            if (Toggle* first = FirstToggle(0)) first->setIsOn(true);
    } else if (s < 0 && SecondCount(f) > 0) {
        if (Toggle* second = SecondToggle(0)) second->setIsOn(true);
    }
}

void UIToggleTree::OnToggleChanged(Toggle& toggle, bool isOn) {
    if (!isOn) {
        ToggleGroup* group = toggle.group();
        if (group && group->allowSwitchOff() && !group->AnyTogglesOn()) ResetBound();
        return;
    }
    const auto [f, s] = GetSelectIndex();
    if (!IsFirst(&toggle)) {
        Notify(onChanged, f, s, &toggle, "onChanged");
        return;
    }
    if (SecondCount(f) > 0) {
        for (auto it = m_secondToggles.rbegin(); it != m_secondToggles.rend(); ++it)
            HideAndSwitchOff(it->get());
        ResetBound();
        return;
    }
    ResetBound();
    Notify(onChanged, f, -1, &toggle, "onChanged");
}

void UIToggleTree::SelectIndex(int firstIndex, int secondIndex) {
    if (firstIndex < 0 || firstIndex >= static_cast<int>(m_firstNames.size())) return;
    if (firstIndex >= static_cast<int>(m_firstToggles.size())) return;  // not laid out yet
    Init();
    if (Toggle* first = m_firstToggles[size_t(firstIndex)].get()) first->setIsOn(true);
    const KestroEngine::Rect firstRect = m_CellFirst ? TemplateRect(*m_CellFirst) : KestroEngine::Rect{};
    const float h2 = m_CellSecond ? TemplateRect(*m_CellSecond).height : 0.0f;
    float y = static_cast<float>(firstIndex) * (firstRect.height + m_CellGap);
    if (secondIndex >= 0 && secondIndex < SecondCount(firstIndex) &&
        secondIndex < static_cast<int>(m_secondToggles.size())) {
        if (Toggle* second = m_secondToggles[size_t(secondIndex)].get()) second->setIsOn(true);
        y += static_cast<float>(secondIndex) * (h2 + m_CellGap);
    }
    if (RectTransform* rt = rect()) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
}

std::pair<int, int> UIToggleTree::GetSelectIndex() const {
    std::pair<int, int> result{-1, -1};
    for (size_t i = 0; i < m_firstToggles.size(); ++i)
        if (m_firstToggles[i] && m_firstToggles[i]->isOn()) {
            result.first = static_cast<int>(i);
            break;
        }
    for (size_t i = 0; i < m_secondToggles.size(); ++i)
        if (m_secondToggles[i] && m_secondToggles[i]->isOn()) {
            result.second = static_cast<int>(i);
            break;
        }
    return result;
}

bool UIToggleTree::IsFirst(const Toggle* toggle) const {
    for (const auto& t : m_firstToggles)
        if (t.get() == toggle) return true;
    return false;
}
