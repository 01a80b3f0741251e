#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace KestroEngine {

class Material;
class SceneObject;

// The app package's built-in resources: the folder <app package>/Resources holding templates
// (<path>.json) and text assets (<path>.txt or <path>.bytes). Paths are relative, "/"-separated, and may
// not leave the folder.
class BuiltinResources {
public:
    // A template, loaded once and kept (inactive, detached); nullptr when missing. Throws TemplateError
    // when the file is malformed.
    static Ref<SceneObject> LoadTemplate(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    // A material (<path>.mat, the material asset JSON), a new one each call; nullptr when missing or
    // malformed (with `error` saying which file and why).
    static Ref<Material> LoadMaterial(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);

    // Scenes under Resources/Scenes/<name>.json become loadable by name.
    static void RegisterSceneProvider();
    // Forgets cached templates (tests, app package change).
    static void Clear();
    static std::string folder();
    // The file for a relative resource path with one of the extensions, or nullopt (also for paths that
    // would escape the folder).
    static std::optional<std::string> Locate(const std::string& path, const std::vector<std::string>& extensions);
};

}  // namespace KestroEngine
