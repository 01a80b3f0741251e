#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBytes.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// A template (prefab) or scene as stored in a pack: the JSON object tree, kept as bytes. Building scene
// objects from it belongs to the core, which installs the instantiation hook.
class TemplateAsset : public Asset {
public:
    static constexpr std::string_view kTypeName = "Template";
    static constexpr std::string_view kSceneTypeName = "Scene";

    using InstantiateHook = std::function<Ref<Object>(const TemplateAsset& asset, std::string* error)>;

    TemplateAsset(AssetBytes json, std::string_view typeName = kTypeName);
    // Null with `error` when the bytes are not one JSON object.
    static Ref<TemplateAsset> FromJson(AssetBytes json, std::string_view typeName, std::string* error);

    std::string_view json() const noexcept { return m_json.text(); }
    bool isScene() const noexcept { return m_typeName == kSceneTypeName; }

    // Builds the scene objects through the installed hook; null with `error` when there is none.
    Ref<Object> Instantiate(std::string* error = nullptr) const;
    static void SetInstantiateHook(InstantiateHook hook);

    std::string_view typeName() const noexcept override { return m_typeName; }

protected:
    void ReleaseContents() override { m_json = {}; }

private:
    AssetBytes m_json;
    std::string m_typeName;
};

}  // namespace KestroEngine
