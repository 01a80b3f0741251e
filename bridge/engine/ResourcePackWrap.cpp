/*
 * Lets Lua scripts load resource packs from a path or from bytes, and then load assets out of
 * them. Synchronous loads return two values, the object and an error text, one of which is nil.
 * The asynchronous forms return what the engine call gives, with no error text beside it.
 */
#include <tuple>

#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "bridge/engine/StackBytes.h"
#include "engine/assets/ResourcePack.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// A failed load gives nil and the error text, so scripts can tell why.
template <class T>
std::tuple<Ref<T>, std::optional<std::string>> WithError(Ref<T> result, std::string error) {
    // The result alone decides: on success the error text is dropped, even if the engine wrote
    // something into it.
    if (result) return {std::move(result), std::nullopt};
    return {nullptr, std::move(error)};
}

}  // namespace

void ResourcePackWrap::Register(Registrar& reg) {
    reg.Class<ResourcePack, Object>("ResourcePack")
        .Static("LoadFromFile",
                [](const std::string& path) {
                    std::string error;
                    // The load is a separate statement because it writes into error. Inside the
                    // WithError call, error could be moved out before the load had filled it, as
                    // C++ leaves the order of arguments open.
                    Ref<ResourcePack> pack = ResourcePack::LoadFromFile(path, &error);
                    return WithError(std::move(pack), std::move(error));
                })
        .Static("LoadFromMemory",
                [](Bytes bytes, std::string name) {
                    // Bytes accepts only a Lua string. Its buffer is this call's own copy, so it
                    // can be moved into the loader without a second copy.
                    std::string error;
                    Ref<ResourcePack> pack =
                        ResourcePack::LoadFromMemory(std::move(bytes.data), std::move(name), &error);
                    return WithError(std::move(pack), std::move(error));
                })
        .Static("LoadFromFileAsync",
                [](std::string path) { return ResourcePack::LoadFromFileAsync(std::move(path)); })
        .Static("LoadFromMemoryAsync",
                [](Bytes bytes, std::string name) {
                    return ResourcePack::LoadFromMemoryAsync(std::move(bytes.data), std::move(name));
                })
        .Static<&ResourcePack::GetAllLoadedPacks>("GetAllLoadedPacks")
        .Method("LoadAsset",
                [](ResourcePack& pack, std::string_view name, std::optional<std::string> type) {
                    std::string error;
                    // An omitted type is passed on as an empty string. The same applies to
                    // LoadAssetAsync.
                    Ref<Object> asset = pack.LoadAsset(name, type.value_or(std::string()), &error);
                    return WithError(std::move(asset), std::move(error));
                })
        .Method("LoadAssetAsync",
                [](ResourcePack& pack, std::string name, std::optional<std::string> type) {
                    return pack.LoadAssetAsync(std::move(name), type.value_or(std::string()));
                })
        .Method("GetAllAssetNames", &ResourcePack::GetAllAssetNames)
        .Method("Contains", &ResourcePack::Contains)
        .Method("GetAssetType", &ResourcePack::GetAssetType)
        .Method("Unload", &ResourcePack::Unload)
        .Property("isUnloaded", &ResourcePack::isUnloaded);
}

}  // namespace KestroLua
