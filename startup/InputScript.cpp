#include "startup/InputScript.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace KestroEngine;

namespace {

bool ParseNumber(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The active scene object at "root/child/..."; the root is found by name.
SceneObject* FindPath(const std::string& path) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const size_t slash = path.find('/');
    SceneObject* root = engine->FindObject(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* found = root->transform().Find(path.substr(slash + 1));
    if (!found || !found->sceneObject()->activeInHierarchy()) return nullptr;
    return found->sceneObject();
}

// PATH's rectangle on screen (left, bottom, right, top), when PATH (or something inside it) lies on top
// at its centre; nothing when it is missing or covered.
std::optional<std::array<float, 4>> ClickArea(const std::string& path) {
    SceneObject* target = FindPath(path);
    auto* rect = target ? dynamic_cast<RectTransform*>(&target->transform()) : nullptr;
    EventSystem* events = EventSystem::current();
    if (!rect || !events) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    Canvas* canvas = target->GetComponentInParent<Canvas>();
    Camera* camera = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->worldCamera() : nullptr;
    const Vector2 low = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const Vector2 high = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    PointerEventData data(events);
    data.position = (low + high) * 0.5f;
    std::vector<RaycastResult> hits;
    events->RaycastAll(data, hits);
    if (hits.empty() || !hits.front().gameObject) return std::nullopt;
    for (Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (t == &target->transform()) return std::array<float, 4>{low.x, low.y, high.x, high.y};
    return std::nullopt;
}

}  // namespace

bool InputScript::Parse(std::string_view text, std::vector<Step>& steps, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        Step step;
        step.line = number;
        const auto bad = [&](const std::string& why) {
            error = "input script line " + std::to_string(number) + ": " + why;
            return false;
        };
        double a = 0.0, b = 0.0;
        if (command == "wait") {
            if (args.size() != 1 || !ParseNumber(args[0], a) || a < 0) return bad("wait takes seconds");
            step.kind = Step::Kind::Wait;
            step.seconds = a;
        } else if (command == "waitfor") {
            if (args.empty() || args.size() > 2) return bad("waitfor takes a path and optional seconds");
            step.kind = Step::Kind::WaitFor;
            step.path = args[0];
            step.seconds = 60.0;
            if (args.size() == 2 && (!ParseNumber(args[1], step.seconds) || step.seconds < 0))
                return bad("waitfor timeout must be seconds");
        } else if (command == "click" || command == "tap") {
            if (args.size() != 2 || !ParseNumber(args[0], a) || !ParseNumber(args[1], b))
                return bad(command + " takes X and Y");
            step.kind = command == "click" ? Step::Kind::Click : Step::Kind::Tap;
            step.x = static_cast<float>(a);
            step.y = static_cast<float>(b);
        } else if (command == "clickon") {
            if (args.size() != 1) return bad("clickon takes a path");
            step.kind = Step::Kind::ClickOn;
            step.path = args[0];
        } else {
            return bad("unknown command " + command);
        }
        steps.push_back(std::move(step));
    }
    return true;
}

bool InputScript::Load(const std::string& file, std::vector<Step>& steps, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read input script " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), steps, error);
}

void InputScript::Advance(double now) {
    // A press is released, and a touch ended, one frame after it began.
    if (m_releasePending) {
        Input::InjectMouseButton(0, false);
        m_releasePending = false;
        return;
    }
    if (m_touchPending) {
        Input::InjectTouch(0, TouchPhase::Ended, Vector2(m_pendingX, m_pendingY));
        m_touchPending = false;
        return;
    }
    while (!finished() && m_failure.empty()) {
        if (m_stepStart < 0) m_stepStart = now;
        if (!RunStep(m_steps[m_next], now)) return;
        ++m_next;
        m_stepStart = -1.0;
        if (m_releasePending || m_touchPending) return;
    }
}

bool InputScript::RunStep(const Step& step, double now) {
    switch (step.kind) {
        case Step::Kind::Wait:
            return now - m_stepStart >= step.seconds;
        case Step::Kind::WaitFor:
            if (FindPath(step.path)) return true;
            if (now - m_stepStart > step.seconds)
                m_failure =
                    "input script line " + std::to_string(step.line) + ": " + step.path + " never showed";
            return false;
        case Step::Kind::Click:
            Input::InjectMouseMove(Vector2(step.x, step.y));
            Input::InjectMouseButton(0, true);
            m_releasePending = true;
            return true;
        case Step::Kind::ClickOn: {
            // A real click through the input module, once the target has held still for a frame, so
            // the press and the release land on it even while a window opens with an animation.
            auto area = ClickArea(step.path);
            if (!area || area != m_clickArea) {
                m_clickArea = area;
                if (now - m_stepStart > 10.0)
                    m_failure = "input script line " + std::to_string(step.line) + ": nothing to click at " +
                                step.path;
                return false;
            }
            m_clickArea.reset();
            const Vector2 point(((*area)[0] + (*area)[2]) * 0.5f, ((*area)[1] + (*area)[3]) * 0.5f);
            Input::InjectMouseMove(point);
            Input::InjectMouseButton(0, true);
            m_releasePending = true;
            return true;
        }
        case Step::Kind::Tap:
            Input::InjectTouch(0, TouchPhase::Began, Vector2(step.x, step.y));
            m_pendingX = step.x;
            m_pendingY = step.y;
            m_touchPending = true;
            return true;
    }
    return true;
}
