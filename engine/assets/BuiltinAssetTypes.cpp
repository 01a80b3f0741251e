/*
 * Fills the type registry with the engine's own asset types, one Register call for each name. A
 * factory turns an AssetSource into an object by handing its bytes or text to the class's own
 * parser, which gets `error` to describe a failure. Most types have "Asset" as their base;
 * templates and textures name a narrower one, so requests for that base accept them too. Sprites,
 * atlases and templates also get a lookup built on loadSibling, through which they reach other
 * assets of the same pack.
 */
#include "engine/assets/AssetTypeRegistry.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/PackManifest.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/StringHolder.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/NavMesh.h"

namespace KestroEngine {

namespace {

// Sprites find their texture among the assets of their own pack.
Sprite::TextureLookup TexturesOf(const AssetSource& source) {
    // The function is captured by value, so the lookup does not refer back to the AssetSource. An
    // empty one gives a null texture, because calling an empty std::function would throw.
    return [load = source.loadSibling](std::string_view name) {
        return load ? RefCast<Texture2D>(load(name, Texture2D::kTypeName)) : Ref<Texture2D>();
    };
}

}  // namespace

// Register replaces an entry of the same name, so running this again restores the built-in
// factories and leaves types with other names in place.
void RegisterBuiltinAssetTypes() {
    AssetTypeRegistry::Register(std::string(TextAsset::kTypeName), "Asset",
                                [](const AssetSource& source, std::string&) -> Ref<Object> {
                                    // Passes the AssetBytes itself, not a bare span, so the owner
                                    // of the storage goes along with the view.
                                    return MakeRef<TextAsset>(source.bytes);
                                });
    // A template answers requests for scene objects: it is one, once the core instantiates it.
    for (const auto& kind : {std::pair{TemplateAsset::kTypeName, std::string_view("SceneObject")},
                             std::pair{TemplateAsset::kSceneTypeName, std::string_view("Asset")}}) {
        // Captured by value below, because `kind` is gone by the time the factory runs. It tells
        // the shared FromJson which of the two types it is building.
        const std::string_view type = kind.first;
        AssetTypeRegistry::Register(
            std::string(type), std::string(kind.second),
            [type](const AssetSource& source, std::string& error) -> Ref<Object> {
                // Stays empty when the source has no sibling loader, so FromJson can tell that
                // case from a loader that finds nothing.
                TemplateAsset::Resolver resolve;
                if (source.loadSibling)
                    resolve = [load = source.loadSibling](const std::string& name,
                                                          const std::string& assetType) {
                        return load(name, assetType);
                    };
                return TemplateAsset::FromJson(source.bytes, type, &error, std::move(resolve));
            });
    }
    AssetTypeRegistry::Register(std::string(AudioClip::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    // The clip keeps only the parsed header, so it does not hold
                                    // on to the pack's storage.
                                    return AudioClip::Decode(source.bytes.span(), &error);
                                });
    AssetTypeRegistry::Register(std::string(Shader::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    // text() views the same bytes as characters, without a copy
                                    // and without a terminating zero, so a parser must go by its
                                    // length.
                                    return Shader::FromJson(source.bytes.text(), &error);
                                });
    AssetTypeRegistry::Register(std::string(Material::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    // The key is not passed on, so the parser cannot name the
                                    // material after its file; BuiltinResources::LoadMaterial uses
                                    // the same parser and sets the name itself.
                                    return Material::FromJson(source.bytes.text(), &error);
                                });
    // With the common texture type as base, IsA lets a request for that type be answered by a
    // Texture2D.
    AssetTypeRegistry::Register(std::string(Texture2D::kTypeName), std::string(Texture::kTypeName),
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return Texture2D::Decode(source.bytes.span(), &error);
                                });
    // Shares its base with Texture2D but does not answer a request for one: IsA climbs from a type
    // to its base, never across to a sibling.
    AssetTypeRegistry::Register(std::string(RenderTexture::kTypeName), std::string(Texture::kTypeName),
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return RenderTexture::FromJson(source.bytes.text(), &error);
                                });
    AssetTypeRegistry::Register(std::string(Sprite::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    // Parsing with exceptions off turns bad JSON into a discarded
                                    // value, which goes on to Sprite::FromJson as it is.
                                    const auto tree =
                                        nlohmann::json::parse(source.bytes.text(), nullptr, false);
                                    return Sprite::FromJson(tree, TexturesOf(source), &error);
                                });
    AssetTypeRegistry::Register(std::string(SpriteAtlas::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return SpriteAtlas::FromJson(source.bytes.text(), TexturesOf(source),
                                                                 &error);
                                });
    AssetTypeRegistry::Register(std::string(PackManifest::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return PackManifest::FromJson(source.bytes.text(), &error);
                                });
    AssetTypeRegistry::Register(std::string(NavMesh::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return NavMesh::Decode(source.bytes.span(), &error);
                                });
    AssetTypeRegistry::Register(std::string(AnimatorController::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return AnimatorController::FromJson(source.bytes.text(), &error);
                                });
    AssetTypeRegistry::Register(std::string(AnimationClip::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    // Named after its file unless the clip names itself.
                                    std::string_view stem = source.key;
                                    // Without a slash rfind gives npos, and npos + 1 wraps to 0,
                                    // so the whole key is kept.
                                    stem = stem.substr(stem.rfind('/') + 1);
                                    // Cuts at the first dot, not the last: "anims/walk.loop.json"
                                    // becomes "walk.loop.json" and then "walk". Without a dot the
                                    // name stays whole.
                                    stem = stem.substr(0, stem.find('.'));
                                    // `stem` still points into the text behind source.key, so it
                                    // is valid only as long as that text.
                                    return AnimationClip::FromJson(source.bytes.text(), stem, &error);
                                });
    AssetTypeRegistry::Register(std::string(Mesh::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return Mesh::FromJson(source.bytes.text(), &error);
                                });
    // Captures nothing and keeps no state between calls, a rule for any factory added here, since
    // loader threads may run them at the same time.
    AssetTypeRegistry::Register(std::string(StringHolder::kTypeName), "Asset",
                                [](const AssetSource& source, std::string& error) -> Ref<Object> {
                                    return StringHolder::FromJson(source.bytes.text(), &error);
                                });
}

}  // namespace KestroEngine
