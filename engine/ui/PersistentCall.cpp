/*
 * Runs event listeners stored as data: a target, a method name and a text argument. Invoking looks
 * the name up in a small table of built-in methods and falls back to sending a message to the
 * target's scene object. Saving and loading convert lists of such calls to and from JSON, with
 * targets resolved after the rest is read.
 */
#include "engine/ui/PersistentCall.h"

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"

namespace KestroEngine {

namespace {

// Built on first use and const from then on, so the pointers Find returns stay valid while the
// program runs.
const std::map<std::string, PersistentMethods::Method>& Methods() {
    static const std::map<std::string, PersistentMethods::Method> methods = [] {
        std::map<std::string, PersistentMethods::Method> m;
        // Only these exact spellings count as true; "TRUE" or "yes" switches off.
        auto truthy = [](const std::string& a) { return a == "true" || a == "1" || a == "True"; };
        m["SetActive"] = [truthy](Object& target, const std::string& a) {
            if (auto* so = dynamic_cast<SceneObject*>(&target))
                so->SetActive(truthy(a));
            else if (auto* c = dynamic_cast<Component*>(&target); c && c->sceneObject())
                c->sceneObject()->SetActive(truthy(a));
        };
        // A target that is not a Behaviour is left alone, and Invoke still counts the name as
        // handled and sends no message.
        m["enabled"] = [truthy](Object& target, const std::string& a) {
            if (auto* b = dynamic_cast<Behaviour*>(&target)) b->setEnabled(truthy(a));
        };
        return m;
    }();
    return methods;
}

}  // namespace

const PersistentMethods::Method* PersistentMethods::Find(const std::string& name) {
    const auto& m = Methods();
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

void PersistentCall::Invoke(const std::string& eventValue) const {
    if (!enabled || !target || method.empty()) return;
    // Dynamic calls pass on the event's value; the others use the argument stored with the
    // listener.
    const std::string& arg = dynamic ? eventValue : argument;
    if (const auto* m = PersistentMethods::Find(method)) {
        (*m)(*target, arg);
        return;
    }
    // A message goes to a scene object, so a component target stands for its owner. Any other
    // target, or a component without an owner, gets nothing.
    SceneObject* so = dynamic_cast<SceneObject*>(target.get());
    if (!so)
        if (auto* c = dynamic_cast<Component*>(target.get())) so = c->sceneObject();
    if (so) so->SendMessage(method, arg);
}

nlohmann::json SavePersistentCalls(const std::vector<PersistentCall>& calls, SaveContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& c : calls) {
        nlohmann::json e;
        e["target"] = ctx.SaveReference(c.target.get());
        e["method"] = c.method;
        e["argument"] = c.argument;
        e["dynamic"] = c.dynamic;
        e["enabled"] = c.enabled;
        out.push_back(std::move(e));
    }
    return out;
}

void LoadPersistentCalls(const nlohmann::json& j, LoadContext& ctx,
                         const std::function<void(std::vector<PersistentCall>)>& assign) {
    if (!j.is_array()) ctx.Fail("array of listeners expected");
    // Shared because the callbacks below run after this function returns. It has its full size
    // from the start and targets are filled in by index, so the vector must not be reordered
    // before it is assigned.
    auto calls = std::make_shared<std::vector<PersistentCall>>(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        const auto& e = j[i];
        if (!e.is_object()) ctx.Fail("listener object expected");
        auto& call = (*calls)[i];
        auto text = [&](const char* key) -> std::string {
            auto it = e.find(key);
            if (it == e.end()) return {};
            LoadContext::Scope s(ctx, key);
            if (!it->is_string()) ctx.Fail("string expected");
            return it->get<std::string>();
        };
        // A missing key takes the fallback, so a listener without "enabled" is on and one without
        // "dynamic" uses its stored argument.
        auto flag = [&](const char* key, bool fallback) {
            auto it = e.find(key);
            if (it == e.end()) return fallback;
            LoadContext::Scope s(ctx, key);
            if (!it->is_boolean()) ctx.Fail("boolean expected");
            return it->get<bool>();
        };
        call.method = text("method");
        call.argument = text("argument");
        call.dynamic = flag("dynamic", false);
        call.enabled = flag("enabled", true);
        // A missing or null target leaves the reference empty, and Invoke skips such a call.
        if (auto it = e.find("target"); it != e.end() && !it->is_null()) {
            LoadContext::Scope s(ctx, "target");
            ctx.ResolveLater(*it, [calls, i](Object* o) { (*calls)[i].target = Ref<Object>(o); });
        }
    }
    // References resolve after the tree exists, so the event is assigned last.
    ctx.Finally([calls, assign] { assign(std::move(*calls)); });
}

// Produces spellings the built-in methods accept, so a dynamic bool can drive SetActive directly.
std::string PersistentValueText(bool v) {
    return v ? "true" : "false";
}
std::string PersistentValueText(int v) {
    return std::to_string(v);
}
// Gives six decimals: 0.5 becomes "0.500000". A float 1 becomes "1.000000", which the built-in
// methods read as false, while the int 1 gives "1" and reads as true.
std::string PersistentValueText(float v) {
    std::string s = std::to_string(v);
    return s;
}
std::string PersistentValueText(const std::string& v) {
    return v;
}

}  // namespace KestroEngine
