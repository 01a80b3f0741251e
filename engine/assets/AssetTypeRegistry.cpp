/*
 * Keeps one process-wide map from type name to base type and factory, guarded by a reader-writer
 * lock. The first call that needs the map fills it with the built-in types through TheRegistry,
 * and calls from other threads wait until that is done. Find returns a copy of the entry, so a
 * factory can run with no lock held and stays usable if its type is replaced meanwhile. IsA climbs
 * from a type to its base by name.
 */
#include "engine/assets/AssetTypeRegistry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace KestroEngine {

namespace {

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, AssetTypeRegistry::Type, std::less<>> types;
};

Registry& RawRegistry() {
    static Registry registry;
    return registry;
}

// Set while the built-in types register, whose Register calls must not wait for themselves.
thread_local bool t_registeringBuiltins = false;

Registry& TheRegistry() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The flag is per thread, so a Register from another thread still waits in call_once, and
        // its entry then replaces a built-in one instead of being overwritten by it.
        t_registeringBuiltins = true;
        RegisterBuiltinAssetTypes();
        t_registeringBuiltins = false;
    });
    return RawRegistry();
}

bool TakesAnyType(std::string_view requested) {
    return requested.empty() || requested == "Object" || requested == "Asset";
}

}  // namespace

void AssetTypeRegistry::Register(std::string name, std::string base, Factory factory) {
    Registry& registry = t_registeringBuiltins ? RawRegistry() : TheRegistry();
    std::unique_lock lock(registry.mutex);
    if (base.empty()) base = "Asset";
    // `name` is copied here because the next line still moves it into the key.
    Type type{name, std::move(base), std::move(factory)};
    registry.types.insert_or_assign(std::move(name), std::move(type));
}

std::optional<AssetTypeRegistry::Type> AssetTypeRegistry::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    auto it = registry.types.find(name);
    if (it == registry.types.end()) return std::nullopt;
    return it->second;
}

bool AssetTypeRegistry::IsA(std::string_view type, std::string_view requested) {
    if (TakesAnyType(requested)) return true;
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    std::string current(type);
    // Bounded walk: a registration mistake that makes a loop cannot hang a load.
    for (int depth = 0; depth < 32 && !current.empty(); ++depth) {
        // Compared before the lookup, so a base with no entry of its own, such as "Asset", can
        // still match.
        if (current == requested) return true;
        auto it = registry.types.find(current);
        if (it == registry.types.end()) return false;
        current = it->second.base;
    }
    return false;
}

std::vector<std::string> AssetTypeRegistry::Names() {
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, type] : registry.types) names.push_back(name);
    return names;
}

void AssetTypeRegistry::ResetToBuiltins() {
    Registry& registry = TheRegistry();
    {
        std::unique_lock lock(registry.mutex);
        registry.types.clear();
    }
    // Runs with the lock released, since each Register call takes it again and the mutex is not
    // recursive.
    RegisterBuiltinAssetTypes();
}

}  // namespace KestroEngine
