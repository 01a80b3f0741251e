/*
 * Builds a window holding one toggle tree and its two cell templates from JSON, then opens it
 * through the UI manager and keeps pointers to the tree for the tests. A test calls Open first,
 * which also attaches the two recording callbacks, and then Fill or its own BeginAdd to EndAdd
 * sequence. From there the tree reports into the changed and updated lists, while the small
 * helpers read back positions, visibility and height.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Toggle.h"
#include "tests/support/WindowTestScene.h"
#include "ui/UIToggleTree.h"

namespace ToggleTreeTest {

// A toggle template of 200 x 40 with a label and, for first-level entries, an "Arrow" child.
inline nlohmann::json Cell(const std::string& name, bool arrow) {
    // The explicit array call matters: a bare brace list of string and value pairs would become a
    // JSON object. The label takes no raycasts, so a click in the middle of a cell is not caught
    // by the text.
    nlohmann::json children = nlohmann::json::array(
        {{{"name", "Label"},
          {"components",
           nlohmann::json::array(
               {{{"type", "RectTransform"}}, {{"type", "Text"}, {"fields", {{"raycastTarget", false}}}}})}}});
    if (arrow) children.push_back({{"name", "Arrow"}, {"components", {{{"type", "RectTransform"}}}}});
    return {{"name", name},
            {"components",
             nlohmann::json::array({{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 40}}}}},
                                    {{"type", "Image"}},
                                    {{"type", "Toggle"}}})},
            {"children", children}};
}

// A full-screen window (1280 x 720 at scale 1) with the tree "Tree" hung from the screen centre by its top
// edge, and the two templates; the gap is 4.
struct TreeFixture : ::testing::Test {
    // May be called again in one test with another window name; window, treeRect and tree then
    // point at the newest window, while both recording lists carry on.
    UIToggleTree& Open(bool allowFirstSwitchOff = true, const std::string& name = "Menu") {
        // With cells 40 high, a gap of 4 puts neighbouring entries 44 apart.
        nlohmann::json treeFields = {{"m_CellFirst", {{"ref", "CellFirst"}, {"component", "Toggle"}}},
                                     {"m_CellSecond", {{"ref", "CellSecond"}, {"component", "Toggle"}}},
                                     {"m_CellGap", 4},
                                     {"allowFirstSwitchOff", allowFirstSwitchOff}};
        // The pivot lies on the top edge, so the tree grows downwards when its height changes. The
        // height of 10 is only a start value that a fill replaces.
        nlohmann::json children = nlohmann::json::array(
            {{{"name", "Tree"},
              {"components",
               nlohmann::json::array(
                   {{{"type", "RectTransform"}, {"fields", {{"pivot", {0.5, 1}}, {"sizeDelta", {200, 10}}}}},
                    {{"type", "UIToggleTree"}, {"fields", treeFields}}})}},
             Cell("CellFirst", true),
             Cell("CellSecond", false)});
        scene.WriteBuiltinWindow(name, {.children = children});
        (void)UIManager::ShowAsync(name);
        // Looked up straight after ShowAsync with no frame in between, so the window has to be
        // registered by the time that call returns.
        window = UIManager::Find(name);
        EXPECT_NE(window, nullptr);
        treeRect = dynamic_cast<KestroEngine::RectTransform*>(window->transform()->Find("Tree"));
        tree = treeRect->sceneObject()->GetComponent<UIToggleTree>();
        // Attached after the window is shown, so only what the tree reports from here on is
        // recorded.
        tree->onChanged = UIToggleTree::UIToggleTreeCallBack(
            [this](int f, int s, KestroEngine::Toggle* t) { changed.emplace_back(f, s, t); });
        tree->onUpdate = UIToggleTree::UIToggleTreeCallBack(
            [this](int f, int s, KestroEngine::Toggle*) { updated.emplace_back(f, s); });
        return *tree;
    }
    // A (a1, a2) and B (no children).
    void Fill() {
        // Order matters: a second-level entry goes under the AddFirst before it, so a1 and a2
        // belong to A.
        tree->BeginAdd();
        tree->AddFirst("A");
        tree->AddSecond("a1");
        tree->AddSecond("a2");
        tree->AddFirst("B");
        tree->EndAdd();
    }
    KestroEngine::Toggle* First(int i) const { return tree->firstToggles().at(size_t(i)).get(); }
    // Counts through the tree's whole second-level list. After Fill this equals the child index,
    // because only A has children.
    KestroEngine::Toggle* Second(int i) const { return tree->secondToggles().at(size_t(i)).get(); }
    static float Y(const KestroEngine::Toggle* t) { return t->rectTransform()->anchoredPosition().y; }
    static bool Shown(const KestroEngine::Toggle* t) { return t->sceneObject()->activeSelf(); }
    float Height() const { return treeRect->rect().height; }
    // The screen point at the middle of a toggle (its top edge hangs y below the screen centre).
    KestroEngine::Vector2 ScreenOf(const KestroEngine::Toggle* t) const { return {640, 360 + Y(t) - 20}; }
    // Drops the toggle pointers so that a test can compare plain index pairs.
    std::vector<std::tuple<int, int>> Reports() const {
        std::vector<std::tuple<int, int>> out;
        for (const auto& [f, s, t] : changed) out.emplace_back(f, s);
        return out;
    }

    KestroTest::WindowTestScene scene;
    UIBase* window = nullptr;
    KestroEngine::RectTransform* treeRect = nullptr;
    UIToggleTree* tree = nullptr;
    std::vector<std::tuple<int, int, KestroEngine::Toggle*>> changed;
    std::vector<std::tuple<int, int>> updated;
};

}  // namespace ToggleTreeTest
