#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

class LoadContext;
class SaveContext;

// A listener stored in a template: a target object, a method name and an argument. Invoking it calls a
// registered method of that name when there is one (SetActive, enabled), else delivers the method as a named
// message with the argument to the target's scene object. With `dynamic` set, the event's first value
// (as text) replaces the stored argument.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    std::string argument;
    bool dynamic = false;
    bool enabled = true;

    void Invoke(const std::string& eventValue) const;
};

// The methods persistent calls reach by name (SetActive, enabled); the argument arrives as text.
class PersistentMethods {
public:
    using Method = std::function<void(Object& target, const std::string& argument)>;
    static const Method* Find(const std::string& name);
};

// The template form: [{"target": <reference>, "method": "SetActive", "argument": "true", "dynamic": false}].
nlohmann::json SavePersistentCalls(const std::vector<PersistentCall>& calls, SaveContext& ctx);
void LoadPersistentCalls(const nlohmann::json& j, LoadContext& ctx,
                         const std::function<void(std::vector<PersistentCall>)>& assign);

// Text of an event value for dynamic persistent calls.
std::string PersistentValueText(bool v);
std::string PersistentValueText(int v);
std::string PersistentValueText(float v);
std::string PersistentValueText(const std::string& v);
template <class T>
std::string PersistentValueText(const T&) {
    return {};
}

}  // namespace KestroEngine
