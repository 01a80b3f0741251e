#include "engine/assets/AssetTypeRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"

namespace KestroEngine {

void RegisterBuiltinAssetTypes() {
    AssetTypeRegistry::Register(std::string(TextAsset::kTypeName), "Asset",
                                [](const AssetSource& source, std::string&) -> Ref<Object> {
                                    return MakeRef<TextAsset>(source.bytes);
                                });
    for (std::string_view type : {TemplateAsset::kTypeName, TemplateAsset::kSceneTypeName}) {
        AssetTypeRegistry::Register(std::string(type), "Asset",
                                    [type](const AssetSource& source, std::string& error) -> Ref<Object> {
                                        return TemplateAsset::FromJson(source.bytes, type, &error);
                                    });
    }
    AssetTypeRegistry::Register(std::string(AudioClip::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return AudioClip::Decode(source.bytes.span(), &error);
                                });
    AssetTypeRegistry::Register(std::string(Shader::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return Shader::FromJson(source.bytes.text(), &error);
                                });
    AssetTypeRegistry::Register(std::string(Material::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return Material::FromJson(source.bytes.text(), &error);
                                });
    AssetTypeRegistry::Register(std::string(PackManifest::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return PackManifest::FromJson(source.bytes.text(), &error);
                                });
}

}  // namespace KestroEngine
