#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Serialization.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {

class SceneObject;
class Transform;

// Template (prefab) JSON:
//   { "name": "Panel", "active": false, "tag": "Untagged", "layer": 5,
//     "components": [ { "type": "RectTransform", "fields": { ... } }, { "type": "Image", "enabled": true, ... } ],
//     "children": [ ... ] }
// The first component may name a derived transform. References: {"ref": "child/path", "component": "Image"}
// inside the template (an empty path is the root), {"asset": "name", "type": "Sprite"} for assets.

// Builds a detached tree (outside every scene, no hooks run). Throws TemplateError naming the source and
// the JSON path.
Ref<SceneObject> LoadTemplate(const nlohmann::json& tree, LoadContext& ctx);
Ref<SceneObject> LoadTemplate(const nlohmann::json& tree, const std::string& source, AssetResolver assets = {});
// Parses JSON text first; syntax errors name the source too.
Ref<SceneObject> LoadTemplateText(std::string_view text, const std::string& source, AssetResolver assets = {});

nlohmann::json SaveTemplate(const SceneObject& root, SaveContext& ctx);

// Copies an object tree (a template or a live object) into the active scene, or under `parent`, named
// "<name>(Clone)"; references inside the copy point into the copy. The copy's creation hooks run when it is
// placed, if it is active.
Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
// Copies the tree without placing it anywhere (still detached).
Ref<SceneObject> CloneDetached(const SceneObject& original);
// Places a detached tree into the active scene or under `parent`.
void PlaceInScene(SceneObject& detachedRoot, Transform* parent, bool worldPositionStays);

}  // namespace KestroEngine
