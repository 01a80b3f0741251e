/*
 * Wraps template JSON in an asset after a syntax check, and passes instantiation to one
 * process-wide hook that a mutex guards.
 */
#include "engine/assets/TemplateAsset.h"

#include <mutex>

#include <nlohmann/json.hpp>

namespace KestroEngine {

namespace {

struct HookSlot {
    std::mutex mutex;
    TemplateAsset::InstantiateHook hook;
};

HookSlot& Slot() {
    static HookSlot slot;
    return slot;
}

}  // namespace

TemplateAsset::TemplateAsset(AssetBytes json, std::string_view typeName, Resolver resolver)
    : m_json(std::move(json)), m_typeName(typeName), m_resolver(std::move(resolver)) {}

Ref<TemplateAsset> TemplateAsset::FromJson(AssetBytes json, std::string_view typeName, std::string* error,
                                           Resolver resolver) {
    // A syntax check only (no tree is built); the core parses the tree when it instantiates.
    const auto text = json.text();
    // accept() also passes arrays and bare values, so the first character after an optional byte
    // order mark and whitespace must be '{'. With the mark and one space before the brace, start
    // is 3 and first is 4; "[1]" is valid JSON but fails here.
    const bool isObject = !text.empty() && nlohmann::json::accept(text) && [&] {
        const size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        const size_t first = text.find_first_not_of(" \t\r\n", start);
        return first != std::string_view::npos && text[first] == '{';
    }();
    if (!isObject) {
        if (error) *error = std::string(typeName) + " is not a JSON object";
        return {};
    }
    return MakeRef<TemplateAsset>(std::move(json), typeName, std::move(resolver));
}

Ref<Object> TemplateAsset::Instantiate(std::string* error) const {
    InstantiateHook hook;
    {
        // The hook is copied under the lock but run after its release, so a hook may itself call
        // Instantiate or SetInstantiateHook without deadlocking.
        std::lock_guard lock(Slot().mutex);
        hook = Slot().hook;
    }
    if (!hook) {
        if (error) *error = "no template instantiation is installed";
        return {};
    }
    return hook(*this, error);
}

void TemplateAsset::SetInstantiateHook(InstantiateHook hook) {
    std::lock_guard lock(Slot().mutex);
    Slot().hook = std::move(hook);
}

}  // namespace KestroEngine
