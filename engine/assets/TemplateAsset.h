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
    // The core's AssetResolver: an asset named in the template, found in the template's own pack.
    using Resolver = std::function<Ref<Object>(const std::string& name, const std::string& type)>;

    TemplateAsset(AssetBytes json, std::string_view typeName = kTypeName, Resolver resolver = {});
    // Null with `error` when the bytes are not one JSON object.
    static Ref<TemplateAsset> FromJson(AssetBytes json, std::string_view typeName, std::string* error,
                                       Resolver resolver = {});

    std::string_view json() const noexcept { return m_json.text(); }
    bool isScene() const noexcept { return m_typeName == kSceneTypeName; }
    // Gives null once the pack is gone; never null itself.
    Ref<Object> ResolveAsset(const std::string& name, const std::string& type) const {
        return m_resolver ? m_resolver(name, type) : Ref<Object>();
    }
    const Resolver& resolver() const noexcept { return m_resolver; }

    // Builds the scene objects through the installed hook; null with `error` when there is none.
    Ref<Object> Instantiate(std::string* error = nullptr) const;
    static void SetInstantiateHook(InstantiateHook hook);

    std::string_view typeName() const noexcept override { return m_typeName; }

protected:
    void ReleaseContents() override {
        m_json = {};
        m_resolver = nullptr;
    }

private:
    AssetBytes m_json;
    std::string m_typeName;
    Resolver m_resolver;
};

}  // namespace KestroEngine
