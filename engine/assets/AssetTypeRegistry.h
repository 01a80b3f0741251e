#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBytes.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KestroEngine {

// What a factory gets to build one asset from a pack.
struct AssetSource {
    std::string_view packName;
    std::string_view key;   // the full asset name in the pack
    std::string_view type;  // the type name of the index entry
    AssetBytes bytes;
    // Another asset of the same pack (a sprite's texture), or null. Safe to call from the factory.
    std::function<Ref<Object>(std::string_view name, std::string_view type)> loadSibling;
};

// Asset type name -> factory from bytes. Factories run on loader threads as well as the main thread, so
// they must only build the object from the source. Later engine parts add their types here.
class AssetTypeRegistry {
public:
    // Null with `error` set when the bytes do not make an asset of the type.
    using Factory = std::function<Ref<Object>(const AssetSource& source, std::string& error)>;

    struct Type {
        std::string name;
        std::string base;  // the type this one can stand in for; "Asset" at the root
        Factory factory;
    };

    // Adds a type or replaces the one of that name (the core replaces "Template" this way if it likes).
    static void Register(std::string name, std::string base, Factory factory);
    static std::optional<Type> Find(std::string_view name);
    // Whether an asset of `type` answers a request for `requested`: the same type or one derived from it;
    // an empty request, "Object" or "Asset" takes any type.
    static bool IsA(std::string_view type, std::string_view requested);
    static std::vector<std::string> Names();

    // Tests: back to the built-in types only.
    static void ResetToBuiltins();
};

// Registers TextAsset, Template, Scene, AudioClip, Material, Shader, Sprite, SpriteAtlas, Texture2D,
// RenderTexture and PackManifest, NavMesh, AnimatorController, Mesh and StringHolder. The registry calls
// it once before its first use.
void RegisterBuiltinAssetTypes();

}  // namespace KestroEngine
