#include "engine/core/Serialization.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace KestroEngine {

using nlohmann::json;

// ---- load context ----

std::string LoadContext::PathText() const {
    std::string out = "$";
    for (auto& s : m_path) {
        if (!s.empty() && s[0] != '[') out += '.';
        out += s;
    }
    return out;
}

void LoadContext::Fail(const std::string& message) const {
    throw TemplateError(m_source + ": " + PathText() + ": " + message);
}

void LoadContext::ResolveLater(const json& reference, std::function<void(Object*)> assign) {
    if (!reference.is_object() && !reference.is_null()) Fail("reference object expected");
    m_fixups.push_back({reference, PathText(), std::move(assign)});
}

Object* LoadContext::Resolve(const json& r, const std::string& path) {
    auto fail = [&](const std::string& message) -> Object* {
        throw TemplateError(m_source + ": " + path + ": " + message);
    };
    if (r.is_null()) return nullptr;
    auto pickComponent = [&](SceneObject* object, const json& component) -> Object* {
        if (component.is_null()) return object;
        if (component.is_number_integer()) {
            auto index = component.get<long long>();
            if (index < 0) return object;
            if (index >= static_cast<long long>(object->components().size())) return fail("component index out of range");
            return object->components()[index].get();
        }
        if (component.is_string()) {
            Component* c = object->GetComponent(component.get<std::string>());
            if (!c) return fail("no component " + component.get<std::string>() + " on " + object->name());
            return c;
        }
        return fail("component must be a type name or an index");
    };
    if (r.contains("local")) {
        if (!r["local"].is_number_integer()) return fail("bad local reference");
        auto index = r["local"].get<long long>();
        if (index < 0 || index >= static_cast<long long>(m_objects.size())) return fail("local reference out of range");
        return pickComponent(m_objects[index], r.value("component", json()));
    }
    if (r.contains("ext")) {
        if (!m_externals || !r["ext"].is_number_integer()) return fail("bad external reference");
        auto index = r["ext"].get<long long>();
        if (index < 0 || index >= static_cast<long long>(m_externals->size())) return fail("external reference out of range");
        return (*m_externals)[index].get();
    }
    if (r.contains("ref")) {
        if (!r["ref"].is_string() || !m_root) return fail("bad reference");
        Transform* t = m_root->transform().Find(r["ref"].get<std::string>());
        if (!t) return fail("no object at path '" + r["ref"].get<std::string>() + "'");
        return pickComponent(t->sceneObject(), r.value("component", json()));
    }
    if (r.contains("asset")) {
        if (!r["asset"].is_string()) return fail("bad asset reference");
        std::string name = r["asset"].get<std::string>();
        std::string type = r.value("type", std::string());
        if (!m_assets) return fail("asset '" + name + "' named but no assets can be resolved here");
        Ref<Object> asset = m_assets(name, type);
        if (!asset.holds()) return fail("asset '" + name + "' not found");
        m_keepAlive.push_back(asset);
        return asset.get();
    }
    return fail("reference needs one of local, ext, ref or asset");
}

void LoadContext::RunFixups() {
    auto fixups = std::move(m_fixups);
    m_fixups.clear();
    for (auto& f : fixups) f.assign(Resolve(f.reference, f.path));
    auto finally = std::move(m_finally);
    m_finally.clear();
    for (auto& step : finally) step();
    m_keepAlive.clear();
}

// ---- save context ----

SaveContext::SaveContext(const SceneObject& root) {
    int next = 0;
    root.VisitHierarchy(true, [&](const SceneObject& o) {
        m_index[&o] = next++;
        return true;
    });
}

json SaveContext::SaveReference(const Object* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    const SceneObject* owner = dynamic_cast<const SceneObject*>(object);
    int componentIndex = -1;
    if (!owner)
        if (auto* c = dynamic_cast<const Component*>(object)) {
            owner = c->sceneObject();
            if (owner) {
                auto comps = owner->components();
                for (size_t i = 0; i < comps.size(); ++i)
                    if (comps[i].get() == c) componentIndex = static_cast<int>(i);
            }
        }
    if (owner) {
        auto it = m_index.find(owner);
        if (it != m_index.end()) return json{{"local", it->second}, {"component", componentIndex}};
    }
    m_externals.emplace_back(const_cast<Object*>(object));
    return json{{"ext", m_externals.size() - 1}};
}

// ---- building trees ----

class TemplateBuilder {
public:
    static Ref<SceneObject> Build(const json& node, LoadContext& ctx, SceneObject* parent) {
        if (!node.is_object()) ctx.Fail("object expected");
        Ref<SceneObject> object = SceneObject::CreateDetached(ReadString(node, "name", "GameObject", ctx));
        if (!parent) ctx.SetRoot(object.get());
        ctx.AddObject(object.get());
        if (node.contains("active")) {
            LoadContext::Scope s(ctx, "active");
            if (!node["active"].is_boolean()) ctx.Fail("boolean expected");
            object->m_activeSelf = node["active"].get<bool>();
        }
        object->m_tag = ReadString(node, "tag", "Untagged", ctx);
        if (node.contains("layer")) {
            LoadContext::Scope s(ctx, "layer");
            if (!node["layer"].is_number_integer()) ctx.Fail("integer expected");
            object->m_layer = node["layer"].get<int>();
        }
        if (parent) object->m_transform->AttachTo(&parent->transform(), -1);
        if (node.contains("components")) {
            LoadContext::Scope s(ctx, "components");
            const json& list = node["components"];
            if (!list.is_array()) ctx.Fail("array expected");
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
                LoadComponent(*object, list[i], i == 0, ctx);
            }
        }
        if (node.contains("children")) {
            LoadContext::Scope s(ctx, "children");
            const json& list = node["children"];
            if (!list.is_array()) ctx.Fail("array expected");
            for (size_t i = 0; i < list.size(); ++i) {
                LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
                Build(list[i], ctx, object.get());
            }
        }
        return object;
    }

    static void LoadComponent(SceneObject& object, const json& node, bool first, LoadContext& ctx) {
        if (!node.is_object()) ctx.Fail("component object expected");
        std::string typeName = ReadString(node, "type", "", ctx);
        if (typeName.empty()) ctx.Fail("component type missing");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) ctx.Fail("unknown component type '" + typeName + "'");
        Component* component = nullptr;
        if (type->IsA(Transform::StaticType())) {
            if (!first) ctx.Fail("a transform must be the first component");
            if (type != &Transform::StaticType()) {
                Ref<Component> made = type->Create();
                Ref<Transform> replacement = RefCast<Transform>(made);
                object.SwapTransform(replacement);
            }
            component = object.m_transform;
        } else {
            if (!type->creatable()) ctx.Fail("component type '" + typeName + "' cannot be created");
            Ref<Component> made = type->Create();
            component = made.get();
            made->m_owner = &object;
            object.m_components.push_back(std::move(made));
        }
        if (node.contains("enabled")) {
            LoadContext::Scope s(ctx, "enabled");
            if (!node["enabled"].is_boolean()) ctx.Fail("boolean expected");
            if (auto* b = dynamic_cast<Behaviour*>(component)) b->setEnabled(node["enabled"].get<bool>());
        }
        if (!node.contains("fields")) return;
        LoadContext::Scope s(ctx, "fields");
        const json& fields = node["fields"];
        if (!fields.is_object()) ctx.Fail("object expected");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            LoadContext::Scope f(ctx, it.key());
            const FieldInfo* field = type->FindField(it.key());
            if (!field) ctx.Fail("unknown field of " + typeName);
            field->load(*component, it.value(), ctx);
        }
    }

    static json Save(const SceneObject& object, SaveContext& ctx) {
        json node;
        node["name"] = object.name();
        node["active"] = object.activeSelf();
        node["tag"] = object.tag();
        node["layer"] = object.layer();
        json components = json::array();
        for (auto& c : object.components()) {
            if (c->IsDestroyed()) continue;
            const TypeInfo* type = c->typeInfo();
            if (!type || (!type->creatable() && c.get() != object.m_transform)) continue;
            json entry;
            entry["type"] = type->name();
            json fields = json::object();
            type->ForEachField([&](const FieldInfo& f) { fields[f.name] = f.save(*c, ctx); });
            entry["fields"] = std::move(fields);
            components.push_back(std::move(entry));
        }
        node["components"] = std::move(components);
        json children = json::array();
        for (auto& child : object.transform().childObjects())
            if (!child->IsDestroyed()) children.push_back(Save(*child, ctx));
        node["children"] = std::move(children);
        return node;
    }

    static void Place(SceneObject& root, Transform* parent, bool worldPositionStays) {
        Ref<SceneObject> keep(&root);
        if (parent) {
            root.transform().SetParent(parent, worldPositionStays);
            return;
        }
        root.SetDetached(false);
        Engine::current().activeScene().AddRoot(keep);
        root.RefreshActive(true);
    }

private:
    static std::string ReadString(const json& node, const char* key, const char* fallback, LoadContext& ctx) {
        auto it = node.find(key);
        if (it == node.end()) return fallback;
        LoadContext::Scope s(ctx, key);
        if (!it->is_string()) ctx.Fail("string expected");
        return it->get<std::string>();
    }
};

Ref<SceneObject> LoadTemplate(const json& tree, LoadContext& ctx) {
    Ref<SceneObject> root = TemplateBuilder::Build(tree, ctx, nullptr);
    ctx.RunFixups();
    return root;
}

Ref<SceneObject> LoadTemplate(const json& tree, const std::string& source, AssetResolver assets) {
    LoadContext ctx(source, std::move(assets));
    return LoadTemplate(tree, ctx);
}

Ref<SceneObject> LoadTemplateText(std::string_view text, const std::string& source, AssetResolver assets) {
    json tree = json::parse(text, nullptr, false);
    if (tree.is_discarded()) throw TemplateError(source + ": not valid JSON");
    return LoadTemplate(tree, source, std::move(assets));
}

json SaveTemplate(const SceneObject& root, SaveContext& ctx) { return TemplateBuilder::Save(root, ctx); }

Ref<SceneObject> CloneDetached(const SceneObject& original) {
    SaveContext save(original);
    json tree = TemplateBuilder::Save(original, save);
    LoadContext load("clone of " + original.name());
    load.SetExternals(&save.externals());
    return LoadTemplate(tree, load);
}

void PlaceInScene(SceneObject& detachedRoot, Transform* parent, bool worldPositionStays) {
    TemplateBuilder::Place(detachedRoot, parent, worldPositionStays);
}

Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    Ref<SceneObject> copy = CloneDetached(original);
    copy->setName(original.name() + "(Clone)");
    PlaceInScene(*copy, parent, worldPositionStays);
    return copy;
}

Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    Ref<SceneObject> copy = CloneDetached(original);
    copy->setName(original.name() + "(Clone)");
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    PlaceInScene(*copy, parent, true);
    return copy;
}

}  // namespace KestroEngine
