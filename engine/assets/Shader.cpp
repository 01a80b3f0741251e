/*
 * Makes shaders by name through a process-wide table, or from JSON. The table holds a strong
 * reference to each shader Find makes, so they live until ResetFound or process exit. FromJson
 * builds a new object on each call and leaves the table alone.
 */
#include "engine/assets/Shader.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

namespace KestroEngine {

namespace {

struct FoundShaders {
    std::mutex mutex;
    // The transparent comparison lets Find look up a string_view without first building a
    // std::string.
    std::map<std::string, Ref<Shader>, std::less<>> byName;
};

FoundShaders& Found() {
    static FoundShaders found;
    return found;
}

}  // namespace

Shader::Shader(std::string shaderName, std::vector<std::string> properties)
    : m_properties(std::move(properties)) {
    setName(std::move(shaderName));
}

Ref<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return {};
    auto& found = Found();
    // One lock covers lookup and insertion, so two threads asking for the same new name get the
    // same object.
    std::lock_guard lock(found.mutex);
    auto it = found.byName.find(name);
    if (it == found.byName.end())
        it = found.byName.emplace(std::string(name), MakeRef<Shader>(std::string(name))).first;
    return it->second;
}

Ref<Shader> Shader::FromJson(std::string_view json, std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "shader: " + problem;
        return Ref<Shader>();
    };
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next test.
    const auto tree = nlohmann::json::parse(json, nullptr, false);
    if (!tree.is_object()) return fail("not a JSON object");
    const auto name = tree.find("name");
    if (name == tree.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return fail("\"name\" must be a non-empty string");
    std::vector<std::string> properties;
    if (const auto list = tree.find("properties"); list != tree.end()) {
        if (!list->is_array()) return fail("\"properties\" must be an array of names");
        for (const auto& item : *list) {
            if (!item.is_string()) return fail("\"properties\" must be an array of names");
            properties.push_back(item.get<std::string>());
        }
    }
    return MakeRef<Shader>(name->get<std::string>(), std::move(properties));
}

bool Shader::HasProperty(std::string_view name) const {
    return std::find(m_properties.begin(), m_properties.end(), name) != m_properties.end();
}

void Shader::ResetFound() {
    auto& found = Found();
    std::lock_guard lock(found.mutex);
    // Shaders referenced elsewhere live on, but the next Find of their name makes a different
    // object.
    found.byName.clear();
}

}  // namespace KestroEngine
