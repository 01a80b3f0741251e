#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Serialization.h"

namespace KestroEngine {

class Scene;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Scene JSON: { "name": "Boot", "objects": [ <template trees> ] }.
struct SceneSource {
    nlohmann::json scene;
    std::string sourceName;  // for error texts
    AssetResolver assets;
};

// Loads scenes by name from registered sources (built-in resources, resource packs). A single load
// destroys every object of the loaded scenes except survivors.
class SceneManager {
public:
    using Provider = std::function<std::optional<SceneSource>(const std::string& name)>;

    // Later providers are asked first. Returns an id for RemoveProvider.
    static int AddProvider(Provider provider);
    static void RemoveProvider(int id);
    static void Reset();

    // Throws TemplateError on a malformed scene, std::runtime_error when no source has it.
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& LoadScene(const SceneSource& source, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes on the next frame; errors are reported through the operation.
    static Ref<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene& GetActiveScene();
};

}  // namespace KestroEngine
