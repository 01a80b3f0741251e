/*
 * Holds the settings, creates the load operations and looks after the component that drives the
 * frame. All of it works on the single state object behind ManagerState, which the loading and
 * release code shares. A load builds an operation, and StartOperation takes its references, fixes
 * the name it will look up and queues it. The component's Update then pumps downloads and
 * operations, so nothing queued moves forward until Initialize has created that component.
 */
#include "resources/AssetBundleManager.h"

#include "engine/assets/PackSceneProvider.h"
#include "engine/assets/ResourcePack.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "resources/AssetBundleLoadAssetOperation.h"
#include "resources/AssetBundleLoadLevelOperation.h"
#include "resources/AssetBundleLoadModelOperation.h"
#include "resources/AssetBundleLoadOperation.h"
#include "resources/AssetBundleManagerState.h"
#include "resources/CombineLoadCache.h"
#include "startup/AssetBundleFileInfo.h"

KESTRO_DEFINE_TYPE(AssetBundleManager, &KestroEngine::ScriptComponent::StaticType(), [](auto&) {})

using KestroEngine::MakeRef;
using KestroEngine::Ref;

AssetBundleManagerState& ManagerState() {
    // Built on the first call, so it does not depend on the order in which other static objects
    // are constructed. Reset assigns a fresh value to this same object, so references to the state
    // itself stay valid.
    static AssetBundleManagerState state;
    return state;
}

const std::optional<std::string>& AssetBundleManager::localDownloadingURL() {
    return ManagerState().localDownloadingURL;
}
const std::optional<std::string>& AssetBundleManager::remoteDownloadingURL() {
    return ManagerState().remoteDownloadingURL;
}
const std::optional<std::vector<std::string>>& AssetBundleManager::currentVariants() {
    return ManagerState().currentVariants;
}
const std::optional<std::string>& AssetBundleManager::urlVersion() {
    return ManagerState().urlVersion;
}
const Ref<KestroEngine::PackManifest>& AssetBundleManager::curAssetBundleManifest() {
    return ManagerState().manifest;
}

// May be called again: the component and the scene provider are created only when absent, while
// the damage listener and both URLs are replaced each time.
void AssetBundleManager::Initialize(std::string remoteUrl, std::string localUrl) {
    AssetBundleManagerState& s = ManagerState();
    // A second pump would step every download twice a frame.
    if (!s.instance) {
        auto object = KestroEngine::SceneObject::Create("AssetBundleManager");
        s.instance = Ref<AssetBundleManager>(object->AddComponent<AssetBundleManager>());
        KestroEngine::DontDestroyOnLoad(object.get());
    }
    // Scenes stored in packs load by name.
    if (s.sceneProvider == 0) s.sceneProvider = KestroEngine::RegisterPackSceneProvider();
    // A stored pack found damaged while in use is fetched again at the next start-up.
    KestroEngine::ResourcePack::SetDamageListener([](const std::string& packName, const std::string& error) {
        // The listener gets a full path, while file records go by pack name, so the folder prefix
        // is cut off. With a folder of "/data/", "/data/ui/icons" is marked as "ui/icons"; a pack
        // opened from elsewhere is ignored.
        const std::string folder = GetPersistentDataPath("");
        if (packName.starts_with(folder))
            AssetBundleFileInfo::MarkStoredPackDamaged(packName.substr(folder.size()), error);
    });
    s.remoteDownloadingURL = std::move(remoteUrl);
    s.localDownloadingURL = std::move(localUrl);
}

void AssetBundleManager::SetUrlVersion(std::optional<std::string> version) {
    ManagerState().urlVersion = std::move(version);
}

// Dependency lists are cached with their variants already chosen, and this does not clear them.
// Set the variants before the first load whose dependencies they should affect.
void AssetBundleManager::SetVariants(std::optional<std::vector<std::string>> variants) {
    ManagerState().currentVariants = std::move(variants);
}

// Until a manifest is set, loads take no dependency references and names are not remapped. Lists
// cached from an earlier manifest stay in use.
void AssetBundleManager::SetManifest(Ref<KestroEngine::PackManifest> manifest) {
    ManagerState().manifest = std::move(manifest);
}

Ref<AssetBundleLoadOperation> AssetBundleManager::LoadCheckedBundleAsync(std::string assetBundleName) {
    AssetBundleManagerState& s = ManagerState();
    // The flag reaches LoadAssetBundleInternal through the shared state, so it covers the
    // dependencies too. A pack already loaded or in flight only gains a reference and is not
    // opened again for checking.
    s.checkStoredCopies = true;
    struct Restore {
        AssetBundleManagerState& s;
        // Clears the flag on every way out, an exception included, so that later plain loads do
        // not inherit the check.
        ~Restore() { s.checkStoredCopies = false; }
    } restore{s};
    return LoadBundleAsync(std::move(assetBundleName));
}

void AssetBundleManager::StartOperation(const Ref<AssetBundleLoadOperation>& operation) {
    // The references are stored before the operation is queued, so Unload can give them back even
    // while the pack is still downloading.
    operation->m_references = LoadAssetBundleWithDependencies(operation->assetBundleName());
    // Must match the remapping done by the load above, since packs are stored under the remapped
    // name. assetBundleName() keeps the name the caller asked for.
    operation->m_trackedName = RemapVariantName(operation->assetBundleName());
    AddProgressingOperation(operation);
}

Ref<AssetBundleLoadOperation> AssetBundleManager::LoadBundleAsync(std::string assetBundleName) {
    auto operation = MakeRef<AssetBundleLoadOperation>(std::move(assetBundleName));
    StartOperation(operation);
    return operation;
}

Ref<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(std::string assetBundleName,
                                                                      std::string assetName,
                                                                      std::string type) {
    auto operation = MakeRef<AssetBundleLoadAssetOperation>(std::move(assetBundleName), std::move(assetName),
                                                            std::move(type));
    StartOperation(operation);
    return operation;
}

Ref<AssetBundleLoadModelOperation> AssetBundleManager::LoadModelAsync(std::string assetBundleName,
                                                                      std::string modelName,
                                                                      std::string matName) {
    auto operation = MakeRef<AssetBundleLoadModelOperation>(std::move(assetBundleName), std::move(modelName),
                                                            std::move(matName));
    StartOperation(operation);
    return operation;
}

Ref<AssetBundleLoadOperation> AssetBundleManager::LoadLevelAsync(std::string assetBundleName,
                                                                 std::string levelName, bool isAdditive) {
    auto operation =
        MakeRef<AssetBundleLoadLevelOperation>(std::move(assetBundleName), std::move(levelName), isAdditive);
    StartOperation(operation);
    return operation;
}

void AssetBundleManager::LoadLevelSync(const std::string& sceneName) {
    KestroEngine::SceneManager::LoadScene(sceneName, KestroEngine::LoadSceneMode::Single);
}

void AssetBundleManager::AddProgressingOperation(Ref<AssetBundleLoadOperation> operation) {
    // A null operation is dropped here, so the pump can call through each entry without a test.
    if (operation) ManagerState().operations.push_back(std::move(operation));
}

const LoadedAssetBundle* AssetBundleManager::FindLoadedAssetBundle(std::string_view assetBundleName) {
    // The pointer leads into the manager's own table and must not be kept past the step that
    // unloads the pack.
    return ManagerState().FindLoaded(assetBundleName);
}

const DownloadingInfo* AssetBundleManager::FindDownloadingInfo(std::string_view assetBundleName) {
    return ManagerState().FindDownloading(assetBundleName);
}

std::optional<std::string> AssetBundleManager::FindDownloadingError(std::string_view assetBundleName) {
    const std::string* error = ManagerState().FindError(assetBundleName);
    // Hands out a copy, so the caller's text outlives any change to the recorded errors.
    return error ? std::optional<std::string>(*error) : std::nullopt;
}

std::vector<std::string> AssetBundleManager::loadedAssetBundleNames() {
    return ManagerState().loadedKeys;
}

size_t AssetBundleManager::progressingOperationCount() {
    return ManagerState().operations.size();
}

void AssetBundleManager::Reset() {
    // Goes first, while the pack tables that cached combinations refer to still exist.
    CombineLoadCache::Reset();
    AssetBundleManagerState& s = ManagerState();
    // The provider and the loaded packs must be let go before the state is overwritten, because
    // the provider id and the pack entries are lost with it.
    if (s.sceneProvider != 0) KestroEngine::SceneManager::RemoveProvider(s.sceneProvider);
    KestroEngine::ResourcePack::SetDamageListener({});
    for (auto& [name, loaded] : s.loaded) loaded.Unload();
    // Moved out so the component outlives the wipe and can be destroyed last. By then the state no
    // longer names it, so its OnDestroy changes nothing.
    Ref<AssetBundleManager> instance = std::move(s.instance);
    s = AssetBundleManagerState{};
    if (instance && instance->sceneObject() && KestroEngine::Engine::currentOrNull())
        KestroEngine::DestroyImmediate(instance->sceneObject());
}

void AssetBundleManager::Update() {
    // Only the registered component pumps; another instance in a scene would otherwise advance
    // everything a second time in the same frame.
    if (ManagerState().instance.get() == this) AssetBundleManagerSteps::Pump();
}

void AssetBundleManager::OnDestroy() {
    AssetBundleManagerState& s = ManagerState();
    // Lets a later Initialize create a new component if the object was destroyed from outside.
    if (s.instance.get() == this) s.instance = nullptr;
}
