/*
 * Looks up activity classes by name and checks each call on them against a table of signatures
 * before it reaches the implementation. FindClass serves handles from a shared registry and
 * creates the main activity's handle on demand, while Install and Reset change that registry. Call
 * compares the kinds both before and after Invoke, so implementations can rely on their arguments
 * and callers on the result.
 */
#include "engine/native/AndroidActivity.h"

#include <mutex>

#include "engine/core/Application.h"
#include "engine/native/DesktopActivity.h"

namespace KestroEngine {

namespace {

struct ClassRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AndroidActivity>, std::less<>> classes;
};

ClassRegistry& registry() {
    // Built on first use, so it is ready even when called during the start-up of other static
    // objects.
    static ClassRegistry r;
    return r;
}

}  // namespace

std::string_view KindName(NativeKind kind) noexcept {
    switch (kind) {
        case NativeKind::Void:
            return "void";
        case NativeKind::Bool:
            return "bool";
        case NativeKind::Int:
            return "int";
        case NativeKind::Float:
            return "float";
        case NativeKind::String:
            return "string";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Gives text such as "(string, int) -> void" for error messages; no arguments give "()".
std::string SignatureText(const std::vector<NativeKind>& args, NativeKind result) {
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += KindName(args[i]);
    }
    text += ") -> ";
    text += KindName(result);
    return text;
}

const NativeMethodTable& MainActivityMethods() {
    using K = NativeKind;
    // Built once and kept for the whole run, so activities can hold a reference to it.
    static const NativeMethodTable table = [] {
        NativeMethodTable t{
            {"GetBattery", {{}, K::Float}},           {"GetBrightness", {{}, K::Float}},
            {"SetBrightness", {{K::Float}, K::Void}}, {"GetChannelID", {{}, K::String}},
            {"PickImageFromGallery", {{}, K::Void}},  {"TakeCameraShot", {{}, K::Void}},
        };
        for (const char* name : {"Initialize", "Login", "LoginOut", "Pay", "Quit", "UploadRoleInfo", "Query",
                                 "OpenModule", "OpenMap"})
            t.emplace(name, NativeSignature{{K::String}, K::Void});
        return t;
    }();
    return table;
}

// Stores a reference to the table, not a copy, so the table must outlive the activity.
AndroidActivity::AndroidActivity(std::string className, const NativeMethodTable& methods)
    : m_className(std::move(className)), m_methods(methods) {}

AndroidActivity::~AndroidActivity() = default;

NativeValue AndroidActivity::Call(std::string_view method, NativeKind result, std::vector<NativeValue> args) {
    std::vector<NativeKind> given;
    for (const auto& a : args) given.push_back(KindOf(a));
    auto it = m_methods.find(method);
    // Number, order and kinds must match exactly, with no conversion: SetBrightness called with an
    // Int throws because its entry says Float.
    if (it == m_methods.end() || it->second.args != given || it->second.result != result) {
        throw NativeCallError("no static method " + std::string(method) + SignatureText(given, result) +
                              " in class " + m_className);
    }
    NativeValue value = Invoke(method, args);
    // CallStatic takes the value out with std::get and depends on this check.
    if (KindOf(value) != result) {
        throw NativeCallError(m_className + "." + std::string(method) + " answered a " +
                              std::string(KindName(KindOf(value))) + " where a " +
                              std::string(KindName(result)) + " was expected");
    }
    return value;
}

std::shared_ptr<AndroidActivity> AndroidActivity::FindClass(const std::string& className) {
    ClassRegistry& r = registry();
    // Held from lookup to insertion so that simultaneous callers get the same handle. The mutex is
    // not recursive, so the DesktopActivity constructor must not call back into the registry.
    std::lock_guard lock(r.mutex);
    if (auto it = r.classes.find(className); it != r.classes.end()) return it->second;
    if (className != Application::identifier() + ".MainActivity")
        throw NativeCallError("class not found: " + className);
    auto activity = std::make_shared<DesktopActivity>(className);
    r.classes.emplace(className, activity);
    return activity;
}

void AndroidActivity::Install(std::shared_ptr<AndroidActivity> activity) {
    if (!activity) return;
    ClassRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    // std::move only casts, so className() is still read from a live object before the assignment
    // takes the pointer.
    r.classes[activity->className()] = std::move(activity);
}

void AndroidActivity::Reset() {
    ClassRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    // Handles already given out stay alive through their shared_ptr; the next FindClass starts
    // afresh.
    r.classes.clear();
}

}  // namespace KestroEngine
