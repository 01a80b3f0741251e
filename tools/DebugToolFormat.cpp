#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "tools/DebugTool.h"

using namespace KestroEngine;

namespace {

std::string ObjectText(const Object& object) {
    return object.name() + " (" + std::string(object.typeName()) + ")";
}

// References were saved against an empty root, so each one is an external index: show the object.
nlohmann::json ResolveReferences(const nlohmann::json& value, SaveContext& ctx) {
    if (value.is_object() && value.size() == 1 && value.contains("ext") &&
        value["ext"].is_number_unsigned()) {
        const size_t index = value["ext"].get<size_t>();
        if (index < ctx.externals().size() && ctx.externals()[index])
            return ObjectText(*ctx.externals()[index]);
    }
    if (value.is_array() || value.is_object()) {
        nlohmann::json out = value;
        for (auto& item : out) item = ResolveReferences(item, ctx);
        return out;
    }
    return value;
}

std::string ValueText(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

void AppendLine(std::string& out, std::string_view name, std::string_view value) {
    out += '\n';
    out += name;
    out += " = ";
    out += value;
}

}  // namespace

std::string DebugTool::FormatObj(const Object* obj) {
    std::string out;
    if (!obj || obj->IsDestroyed()) return out;
    const auto* component = dynamic_cast<const Component*>(obj);
    if (component && component->typeInfo()) {
        const Ref<SceneObject> emptyRoot = SceneObject::CreateDetached("");
        SaveContext ctx(*emptyRoot);
        component->typeInfo()->ForEachField([&](const FieldInfo& field) {
            try {
                AppendLine(out, field.name, ValueText(ResolveReferences(field.save(*component, ctx), ctx)));
            } catch (const std::exception& e) {
                AppendLine(out, field.name, e.what());
            }
        });
        return out;
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(obj)) {
        AppendLine(out, "name", object->name());
        AppendLine(out, "activeSelf", object->activeSelf() ? "true" : "false");
        AppendLine(out, "tag", object->tag());
        AppendLine(out, "layer", std::to_string(object->layer()));
        return out;
    }
    AppendLine(out, "name", obj->name());
    return out;
}
