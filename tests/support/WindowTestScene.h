#pragma once

// Header only: the host's test areas include it; the engine-level support library does not link the host.

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/BuiltinResources.h"
#include "engine/assets/PackHash.h"
#include "engine/assets/ResourcePackFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleNameCache.h"
#include "resources/AssetBundleReferenceBind.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/UILoading.h"
#include "startup/UISmallLoading.h"
#include "tests/support/EngineHarness.h"
#include "ui/ScreenTool.h"
#include "ui/UIBase.h"
#include "ui/UIBlackFade.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"
#include "ui/UIPlaySound.h"
#include "ui/WindowTypes.h"

namespace KestroTest {

// Options of a test window template.
struct WindowSpec {
    std::string type = "UIBase";
    int sortingOrder = 0;
    bool monopolizeShow = false;
    bool ignoreMonopolize = false;
    int shareGroup = 0;
    bool keepWhenSceneLoad = false;
    bool dontDestroyOnLoad = false;
    // A text child "Label" with this font name ("" for none).
    std::string labelFont;
    nlohmann::json extraFields = nlohmann::json::object();
    nlohmann::json children = nlohmann::json::array();
};

// A frame-stepped engine with an app package of its own (built-in templates: the demo's windows plus the
// test's), a persistent folder for packs, the pack manager's pump and the window manager's object with
// its UI camera, event system and input module. Every static of the window framework starts clean.
class WindowTestScene {
public:
    explicit WindowTestScene(double frameSeconds = 1.0 / 30.0, bool withManager = true)
        : m_harness((ResetStatics(), Configure(m_dir), frameSeconds)) {
        RegisterWindowTypes();
        AssetBundleManager::Initialize("http://127.0.0.1:9/", "file://" + m_dir.path() + "/app/");
        if (withManager) CreateManager();
    }

    ~WindowTestScene() {
        ResetStatics();
        KestroEngine::BuiltinResources::Clear();
    }

    EngineHarness& harness() { return m_harness; }
    const TempDir& dir() const { return m_dir; }
    void Step(int frames = 1) { m_harness.Step(frames); }
    // Steps frames until the condition holds, giving the pack loader's threads real time between frames;
    // false after about five seconds.
    bool StepUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 5000; ++i) {
            if (condition()) return true;
            m_harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    // A left-button click at a screen point, pressed in one frame and released in the next.
    void Click(KestroEngine::Vector2 screen) {
        KestroEngine::Input::InjectMouseMove(screen);
        KestroEngine::Input::InjectMouseButton(0, true);
        m_harness.Step();
        KestroEngine::Input::InjectMouseButton(0, false);
        m_harness.Step();
    }
    bool Await(const KestroEngine::Ref<WaitForSignal>& signal) {
        return StepUntil([&] { return signal->isDone(); });
    }

    // The window manager's object: camera, event system, input module, the manager, two child cameras.
    void CreateManager() {
        m_root = KestroEngine::SceneObject::Create("UIRoot");
        m_root->AddComponent<KestroEngine::Camera>();
        m_root->AddComponent<KestroEngine::EventSystem>();
        m_root->AddComponent<KestroEngine::StandaloneInputModule>();
        for (const char* child : {"FightCamera", "TopCamera"}) {
            auto object = KestroEngine::SceneObject::Create(child);
            object->AddComponent<KestroEngine::Camera>();
            object->transform().SetParent(&m_root->transform(), false);
        }
        m_root->AddComponent<UIManager>();
    }

    static nlohmann::json WindowTemplate(const std::string& name, const WindowSpec& spec = {}) {
        nlohmann::json fields = {{"monopolizeShow", spec.monopolizeShow},
                                 {"ignoreMonopolize", spec.ignoreMonopolize},
                                 {"monopolizeShareGroup", spec.shareGroup},
                                 {"keepWhenSceneLoad", spec.keepWhenSceneLoad},
                                 {"dontDestroyOnLoad", spec.dontDestroyOnLoad}};
        for (auto it = spec.extraFields.begin(); it != spec.extraFields.end(); ++it)
            fields[it.key()] = it.value();
        nlohmann::json children = spec.children;
        nlohmann::json label = {{"type", "Text"}, {"fields", {{"text", "label"}, {"raycastTarget", false}}}};
        if (!spec.labelFont.empty()) label["fields"]["font"] = spec.labelFont;
        children.push_back(
            {{"name", "Label"}, {"components", nlohmann::json::array({{{"type", "RectTransform"}}, label})}});
        return {{"name", name},
                {"active", false},
                {"layer", 5},
                {"components",
                 nlohmann::json::array(
                     {{{"type", "RectTransform"},
                       {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
                      {{"type", "Canvas"}, {"fields", {{"sortingOrder", spec.sortingOrder}}}},
                      {{"type", "CanvasScaler"}},
                      {{"type", "GraphicRaycaster"}},
                      {{"type", "CanvasGroup"}},
                      {{"type", spec.type}, {"fields", fields}}})},
                {"children", children}};
    }

    // A built-in template <app package>/Resources/<name>.json.
    void WriteBuiltin(const std::string& name, const nlohmann::json& tree) {
        WriteFile(m_dir / ("app/Resources/" + name + ".json"), tree.dump(2));
    }
    void WriteBuiltinWindow(const std::string& name, const WindowSpec& spec = {}) {
        WriteBuiltin(name, WindowTemplate(name, spec));
    }

    struct PackAsset {
        std::string name;
        std::string type;
        std::string bytes;
    };
    // A pack in the persistent folder, current as far as the pack manager knows.
    void WritePack(const std::string& packName, const std::vector<PackAsset>& assets) {
        KestroEngine::ResourcePackWriter writer;
        for (const PackAsset& a : assets) {
            std::string error;
            if (!writer.Add(a.name, a.type,
                            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.bytes.data()),
                                                     a.bytes.size()),
                            KestroEngine::ResourcePackWriter::Compression::Auto, &error))
                throw std::runtime_error(error);
        }
        const std::vector<uint8_t> bytes = writer.Build();
        WriteFile(KestroEngine::Application::persistentDataPath() + "/" + packName,
                  std::string(bytes.begin(), bytes.end()));
        const KestroEngine::PackHash hash = KestroEngine::PackHash::OfBytes(bytes);
        AssetBundleFileInfo::ParsePersistentHashLine(packName + "," + hash.ToString());
        AssetBundleFileInfo::GetFileInfo(packName)->remote = hash;
    }
    // A window template in its own pack, "assets/ui/prefabs/<lower-case name>.kestro3d".
    std::string WriteWindowPack(const std::string& name, const WindowSpec& spec = {}) {
        const std::string pack = AssetBundleNameCache::GetUiPrefab(name);
        WritePack(pack, {{"assets/ui/prefabs/" + Lower(name) + ".prefab", "Template",
                          WindowTemplate(name, spec).dump()}});
        return pack;
    }

    // Asset names in packs are lower case.
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    static bool PackLoaded(const std::string& packName) {
        return AssetBundleManager::FindLoadedAssetBundle(packName) != nullptr;
    }

    static void ResetStatics() {
        UIShare::ResetStatics();
        UIManager::ResetStatics();
        ScreenTool::Reset();
        UIMsgbox::ResetStatics();
        UIBlackFade::ResetStatics();
        UILoading::ResetStatics();
        UISmallLoading::ResetStatics();
        UIPlaySound::ResetStatics();
        if (KestroEngine::Engine::currentOrNull()) AssetBundleManager::Reset();
        AssetBundleReferenceBind::Reset();
        AssetBundleNameCache::Reset();
        AssetBundleFileInfo::Reset();
    }

private:
    // The demo's built-in windows come with the test's app package.
    static int Configure(const TempDir& dir) {
        namespace fs = std::filesystem;
        fs::create_directories(dir.path() + "/app/Resources");
#ifdef KESTRO_SOURCE_DIR
        for (const auto& entry :
             fs::directory_iterator(std::string(KESTRO_SOURCE_DIR) + "/demo/app/Resources"))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                fs::copy_file(entry.path(),
                              dir.path() + "/app/Resources/" + entry.path().filename().string());
#endif
        WriteFile(dir / "app/settings.json", R"({"identifier": "com.kestro.test", "platform": "Android"})");
        KestroEngine::Application::Reset();
        KestroEngine::Application::Configure(
            {dir.path() + "/app", dir.path() + "/persist", dir.path() + "/cache", ""});
        return 0;
    }

    TempDir m_dir;
    EngineHarness m_harness;
    KestroEngine::Ref<KestroEngine::SceneObject> m_root;
};

}  // namespace KestroTest
