/*
 * Exposes the single-asset load operation to scripts as a class derived from its base operation.
 * New checks and converts the Lua arguments before it calls the C++ factory, and process and
 * isDone are bound as properties rather than methods.
 */
#include "resources/AssetBundleLoadAssetOperationWrap.h"

#include <string>

#include "bridge/Bridge.h"
#include "resources/AssetBundleLoadAssetOperation.h"

namespace {

// Exactly (pack name, asset name, type); the type may be nil for any.
int New(lua_State* L) {
    // An explicit nil counts towards lua_gettop, so New(pack, asset, nil) passes while New(pack,
    // asset) throws.
    if (lua_gettop(L) != 3)
        throw KestroLua::ScriptError("invalid arguments to ctor method: AssetBundleLoadAssetOperation.New");
    std::string assetBundleName = KestroLua::Check<std::string>(L, 1);
    std::string assetName = KestroLua::Check<std::string>(L, 2);
    // Nil ends up as an empty string, the form the factory takes.
    std::string type = KestroLua::Check<std::optional<std::string>>(L, 3).value_or(std::string());
    KestroLua::Push(L, AssetBundleLoadAssetOperation::New(std::move(assetBundleName), std::move(assetName),
                                                          std::move(type)));
    return 1;
}

}  // namespace

void AssetBundleLoadAssetOperationWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<AssetBundleLoadAssetOperation, AssetBundleLoadOperation>("AssetBundleLoadAssetOperation")
        .Method("GetAsset", &AssetBundleLoadAssetOperation::GetAsset)
        .RawStatic("New", &New)
        .ToString([](const AssetBundleLoadAssetOperation& op) { return std::string(op.typeName()); })
        .Property("process", &AssetBundleLoadAssetOperation::process)
        .Property("isDone", &AssetBundleLoadAssetOperation::isDone);
}
