/*
 * Serves templates, text, materials and scenes from loose files in the Resources folder of the
 * application package. The loaders turn a relative path into a file through Locate, which tries a
 * list of extensions in order, and then read that file whole. Templates stay in a process-wide
 * cache until Clear, while text and materials are read again on each call. The cache has no lock,
 * so LoadTemplate and Clear must not run at the same time on different threads.
 */
#include "engine/assets/BuiltinResources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/Material.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace KestroEngine {

namespace {

std::map<std::string, Ref<SceneObject>>& templates() {
    static std::map<std::string, Ref<SceneObject>> t;
    return t;
}

// Refuses empty and absolute paths, backslashes, embedded zero bytes and ".." as a whole part:
// "a/../b" fails, "a..b" passes.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::filesystem::path p(path);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string BuiltinResources::folder() { return Application::appPackagePath() + "/Resources"; }

std::optional<std::string> BuiltinResources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    for (auto& ext : extensions) {
        std::string file = folder() + "/" + path + ext;
        // With an error_code, is_regular_file returns false on a failed lookup instead of
        // throwing, so the next extension gets its turn.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

Ref<SceneObject> BuiltinResources::LoadTemplate(const std::string& path) {
    auto& cache = templates();
    // A hit returns the same root object as before, so a change made to it shows for everyone who
    // holds it.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Locate(path, {".json"});
    if (!file) return {};
    auto text = ReadFile(*file);
    if (!text) return {};
    Ref<SceneObject> root = LoadTemplateText(*text, *file);
    // Missing or unreadable files have returned by now without an entry, so a later call looks for
    // them again.
    cache[path] = root;
    return root;
}

std::optional<std::string> BuiltinResources::LoadText(const std::string& path) {
    // The empty extension comes first, so a path that already carries its extension works, and
    // "notes" wins over "notes.txt" when both exist.
    auto file = Locate(path, {"", ".txt", ".bytes"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

Ref<Material> BuiltinResources::LoadMaterial(const std::string& path, std::string* error) {
    auto file = Locate(path, {".mat"});
    auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        if (error) *error = "no built-in material " + path;
        return nullptr;
    }
    std::string why;
    auto material = Material::FromJson(*text, &why);
    if (!material) {
        if (error) *error = *file + ": " + why;
        return nullptr;
    }
    material->setName(path);
    return material;
}

bool BuiltinResources::Exists(const std::string& path) { return Locate(path, {"", ".json", ".txt", ".bytes"}).has_value(); }

void BuiltinResources::RegisterSceneProvider() {
    SceneManager::AddProvider([](const std::string& name) -> std::optional<SceneSource> {
        auto file = Locate("Scenes/" + name, {".json"});
        if (!file) return std::nullopt;
        auto text = ReadFile(*file);
        if (!text) return std::nullopt;
        auto json = nlohmann::json::parse(*text, nullptr, false);
        // A missing scene gives nullopt, but a file with bad JSON throws, so a broken scene is not
        // mistaken for an unknown one.
        if (json.is_discarded()) throw TemplateError(*file + ": not valid JSON");
        return SceneSource{std::move(json), *file, {}};
    });
}

void BuiltinResources::Clear() {
    // Templates may point into themselves; destroying them breaks those cycles.
    for (auto& [path, root] : templates()) DestroyImmediate(root.get());
    // Comes after the loop, which needs the cached references to reach the roots it destroys.
    templates().clear();
}

}  // namespace KestroEngine
