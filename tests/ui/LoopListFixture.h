/*
 * Supplies what tests of looping lists have in common: a window description in JSON, a log of the
 * list's callbacks and a fixture that opens the window and scrolls it. A test fills in a
 * ListWindow, passes it to Open, then moves the content with ScrollTo and reads the results from
 * the log and the active cells. The fixture is a template over the list component, so the same
 * steps serve different list types.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/WindowTestScene.h"
#include "ui/UILoop.h"

namespace LoopListTest {

// A full-screen window (1280 x 720 at scale 1) holding a scroll view "View" centred on the screen, its
// content "View/Content" with the list component, and the cell template "Cell" of 100 x 50.
struct ListWindow {
    std::string listType;
    nlohmann::json listFields;
    float viewWidth = 300;
    float viewHeight = 300;
    // Without inertia the content does not drift on after a move, so it stays where ScrollTo puts
    // it.
    nlohmann::json scrollFields = {{"movementType", 0}, {"inertia", false}};
};

inline nlohmann::json ListWindowChildren(const ListWindow& w) {
    // A copy, so that adding the content reference leaves the caller's description unchanged.
    nlohmann::json scroll = w.scrollFields;
    scroll["content"] = {{"ref", "View/Content"}, {"component", "RectTransform"}};
    nlohmann::json list = w.listFields;
    // Arrays are spelled out because nlohmann::json turns a braced list of pairs that start with a
    // string into an object. The cell template stands beside the view and not inside the content,
    // so it is never counted among the list's cells.
    return nlohmann::json::array(
        {{{"name", "View"},
          {"components", nlohmann::json::array({{{"type", "RectTransform"},
                                                 {"fields", {{"sizeDelta", {w.viewWidth, w.viewHeight}}}}},
                                                {{"type", "ScrollRect"}, {"fields", scroll}}})},
          {"children",
           nlohmann::json::array(
               {{{"name", "Content"},
                 {"components", nlohmann::json::array({{{"type", "RectTransform"}},
                                                       {{"type", w.listType}, {"fields", list}}})}}})}},
         {{"name", "Cell"},
          {"components",
           nlohmann::json::array({{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 50}}}}},
                                  {{"type", "Image"}}})}}});
}

// Every callback a list raised, in order.
struct CallbackLog {
    std::vector<int> created;
    std::vector<int> updated;
    // Filled together with updated, so entry i of both belongs to the same callback. The pointers
    // are not owned.
    std::vector<KestroEngine::SceneObject*> updatedCells;

    // The callback keeps the address of this log, so the log must stay where it is for as long as
    // the list can call it.
    UILoop::UILoopCallBack OnCreate() {
        return UILoop::UILoopCallBack([this](int i, KestroEngine::SceneObject*) { created.push_back(i); });
    }
    UILoop::UILoopCallBack OnUpdate() {
        return UILoop::UILoopCallBack([this](int g, KestroEngine::SceneObject* go) {
            updated.push_back(g);
            updatedCells.push_back(go);
        });
    }
    // All three are emptied together, which keeps the two update vectors in step.
    void Clear() {
        created.clear();
        updated.clear();
        updatedCells.clear();
    }
};

template <class List>
struct ListFixture : ::testing::Test {
    // Opens the window; the list has run its creation hook but no frame yet.
    List& Open(const ListWindow& w) {
        scene.WriteBuiltinWindow("Lists", {.children = ListWindowChildren(w)});
        (void)UIManager::ShowAsync("Lists");
        window = UIManager::Find("Lists");
        EXPECT_NE(window, nullptr);
        content = dynamic_cast<KestroEngine::RectTransform*>(window->transform()->Find("View/Content"));
        view = window->transform()->Find("View")->sceneObject()->GetComponent<KestroEngine::ScrollRect>();
        list = content->sceneObject()->GetComponent<List>();
        // Attached after the window has been created, so the log does not contain anything raised
        // during creation.
        list->onCreate = log.OnCreate();
        list->onUpdate = log.OnUpdate();
        return *list;
    }
    KestroEngine::SceneObject* Template() { return window->transform()->Find("Cell")->sceneObject(); }
    // Moves the content as the scroll view would and lets the list follow in the next frame.
    void ScrollTo(KestroEngine::Vector2 anchored) {
        // Setting the position does not itself wait for the list; the frame stepped next gives it
        // the chance to rearrange its cells.
        content->setAnchoredPosition(anchored);
        scene.Step();
    }
    // Looks at the direct children of the content and skips inactive ones, so cells that the list
    // has switched off but kept do not count.
    int ActiveCells() const {
        int active = 0;
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->sceneObject()->activeSelf()) ++active;
        return active;
    }

    KestroTest::WindowTestScene scene;
    // These pointers are null until Open has run and refer to objects of the window, which the
    // fixture does not own.
    UIBase* window = nullptr;
    KestroEngine::RectTransform* content = nullptr;
    KestroEngine::ScrollRect* view = nullptr;
    List* list = nullptr;
    CallbackLog log;
};

}  // namespace LoopListTest
