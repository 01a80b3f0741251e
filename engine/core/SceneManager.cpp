/*
 * Finds a scene description through registered providers and turns it into live objects. Loading
 * by name asks the providers, then passes the source to the overload that builds the roots,
 * unloads old scenes if asked and places the roots in a new scene. The asynchronous form posts the
 * same load to the main thread queue.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace KestroEngine {

namespace {

// A function-local static is built on first use, so registration doesn't depend on the
// initialization order of other files.
std::vector<std::pair<int, SceneManager::Provider>>& providers() {
    static std::vector<std::pair<int, SceneManager::Provider>> p;
    return p;
}
int g_nextProvider = 1;

class SceneLoadOperation final : public AsyncOperation {
public:
    void Finish(std::string error) { Complete(std::move(error)); }
};

}  // namespace

int SceneManager::AddProvider(Provider provider) {
    int id = g_nextProvider++;
    providers().emplace_back(id, std::move(provider));
    return id;
}

void SceneManager::RemoveProvider(int id) {
    std::erase_if(providers(), [id](auto& p) { return p.first == id; });
}

// The id counter keeps running, so an id from before the reset can't match a later provider.
void SceneManager::Reset() { providers().clear(); }

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Newest first: if providers 1 and 2 both have the scene, 2 supplies it.
    for (auto it = providers().rbegin(); it != providers().rend(); ++it)
        if (auto source = it->second(name)) return LoadScene(*source, mode);
    throw std::runtime_error("Scene '" + name + "' couldn't be loaded: no source has it");
}

Scene& SceneManager::LoadScene(const SceneSource& source, LoadSceneMode mode) {
    const auto& json = source.scene;
    if (!json.is_object()) throw TemplateError(source.sourceName + ": $: object expected");
    std::string name = json.value("name", std::string("Scene"));
    // Build everything first, so a malformed scene leaves the current one untouched.
    std::vector<Ref<SceneObject>> roots;
    if (json.contains("objects")) {
        if (!json["objects"].is_array()) throw TemplateError(source.sourceName + ": $.objects: array expected");
        for (size_t i = 0; i < json["objects"].size(); ++i) {
            // Each root gets its own context; the third object is loaded under the scopes
            // "objects" and "[2]".
            LoadContext ctx(source.sourceName, source.assets);
            LoadContext::Scope objects(ctx, "objects");
            LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
            roots.push_back(LoadTemplate(json["objects"][i], ctx));
        }
    }
    Engine& engine = Engine::current();
    if (mode == LoadSceneMode::Single)
        for (Scene* scene : engine.scenes()) engine.UnloadScene(*scene);
    Scene& scene = engine.CreateScene(name);
    Scene* previous = &engine.activeScene();
    // The new scene is active while its roots are placed. An additive load then hands the role
    // back to the previous scene.
    engine.SetActiveScene(scene);
    for (auto& root : roots) PlaceInScene(*root, nullptr, false);
    if (mode == LoadSceneMode::Additive) engine.SetActiveScene(*previous);
    return scene;
}

Ref<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = MakeRef<SceneLoadOperation>();
    // The name is captured by value because the job runs after this call returns. An empty error
    // marks success; exceptions become the operation's error text.
    MainThreadQueue::Main().Post([op, name, mode] {
        try {
            LoadScene(name, mode);
            op->Finish({});
        } catch (const std::exception& e) {
            op->Finish(e.what());
        }
    });
    return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::current().activeScene(); }

}  // namespace KestroEngine
