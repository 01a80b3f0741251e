#pragma once

#include <nlohmann/json.hpp>

// Header only, and free of any engine fixture, so the script tests build the same list.
namespace LoopScrollTest {

// A list "List" of viewWidth x viewHeight centred on its parent, with an image so drags and the wheel
// reach it; its content "List/Content" is a vertical (or horizontal) layout, or a grid of `columns`, sized
// to its children; the template "List/Cell" is lineSize along the scroll axis. With `bar`, a vertical
// scroll bar "Bar" (top to bottom) beside the view drives and follows the list. A vertical content
// `fromBottom` is anchored and pivoted at the view's bottom, as a reversed list's is.
struct ListSpec {
    bool vertical = true;
    bool fromBottom = false;
    int columns = 1;
    float lineSize = 100;
    float spacing = 0;
    float viewWidth = 400;
    float viewHeight = 500;
    bool bar = false;
    int barVisibility = 0;
    nlohmann::json fields = nlohmann::json::object();  // more LoopScrollRect fields
};

inline nlohmann::json Rect(nlohmann::json fields) {
    return {{"type", "RectTransform"}, {"fields", std::move(fields)}};
}

inline nlohmann::json ListChildren(const ListSpec& s) {
    nlohmann::json contentRect =
        s.vertical
            ? nlohmann::json{{"anchorMin", {0, s.fromBottom ? 0 : 1}},
                             {"anchorMax", {1, s.fromBottom ? 0 : 1}},
                             {"pivot", {0.5, s.fromBottom ? 0 : 1}},
                             {"sizeDelta", {0, 0}}}
            : nlohmann::json{
                  {"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}, {"pivot", {0, 0.5}}, {"sizeDelta", {0, 0}}};
    nlohmann::json layout;
    if (s.columns > 1)
        layout = {{"type", "GridLayoutGroup"},
                  {"fields",
                   {{"cellSize", {100, s.lineSize}},
                    {"spacing", {s.spacing, s.spacing}},
                    {"constraint", 1},
                    {"constraintCount", s.columns}}}};
    else
        layout = {{"type", s.vertical ? "VerticalLayoutGroup" : "HorizontalLayoutGroup"},
                  {"fields",
                   {{"spacing", s.spacing},
                    {"childControlWidth", true},
                    {"childControlHeight", true},
                    {"childForceExpandWidth", s.vertical},
                    {"childForceExpandHeight", !s.vertical}}}};
    nlohmann::json fitter = {
        {"type", "ContentSizeFitter"},
        {"fields", s.vertical ? nlohmann::json{{"verticalFit", 2}} : nlohmann::json{{"horizontalFit", 2}}}};
    nlohmann::json list = s.fields;
    list["cellTemplate"] = {{"ref", "List/Cell"}};
    list["m_Content"] = {{"ref", "List/Content"}, {"component", "RectTransform"}};
    list["m_Horizontal"] = !s.vertical;
    list["m_Vertical"] = s.vertical;
    if (s.bar) {
        list["m_VerticalScrollbar"] = {{"ref", "Bar"}, {"component", "Scrollbar"}};
        list["m_VerticalScrollbarVisibility"] = s.barVisibility;
    }
    nlohmann::json cellLayout = {
        {"type", "LayoutElement"},
        {"fields", {{"preferredHeight", s.lineSize}, {"preferredWidth", s.lineSize}}}};
    nlohmann::json children = nlohmann::json::array(
        {{{"name", "List"},
          {"components", nlohmann::json::array({Rect({{"sizeDelta", {s.viewWidth, s.viewHeight}}}),
                                                {{"type", "Image"}},
                                                {{"type", "LoopScrollRect"}, {"fields", list}}})},
          {"children", nlohmann::json::array(
                           {{{"name", "Content"},
                             {"components", nlohmann::json::array({Rect(contentRect), layout, fitter})}},
                            {{"name", "Cell"},
                             {"components", nlohmann::json::array({Rect({{"sizeDelta", {100, s.lineSize}}}),
                                                                   {{"type", "Image"}},
                                                                   cellLayout})}}})}}});
    if (s.bar)
        children.push_back(
            {{"name", "Bar"},
             {"components",
              nlohmann::json::array(
                  {Rect({{"sizeDelta", {20, s.viewHeight}}, {"anchoredPosition", {s.viewWidth / 2 + 20, 0}}}),
                   {{"type", "Image"}},
                   {{"type", "Scrollbar"},
                    {"fields",
                     {{"direction", 3},
                      {"handleRect", {{"ref", "Bar/Handle"}, {"component", "RectTransform"}}}}}}})},
             {"children",
              nlohmann::json::array({{{"name", "Handle"},
                                      {"components", nlohmann::json::array({Rect(nlohmann::json::object()),
                                                                            {{"type", "Image"}}})}}})}});
    return children;
}

}  // namespace LoopScrollTest
