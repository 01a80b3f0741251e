/*
 * Builds a triangle soup from JSON text and checks it. Small readers each handle one member, leave
 * the default in place when an optional one is absent, and return false with a message otherwise.
 * FromJson chains them so that the first failure stops the rest and its message is the one
 * reported. Rules that span several members, such as indices against the vertex count, are left to
 * Validate, which runs last and can also be called on a soup filled in by code.
 */
#include "engine/scene/NavMeshSoup.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace KestroEngine {

namespace {

using Json = nlohmann::json;

bool ReadFloat(const Json& settings, const char* name, float& out, std::string& error) {
    const auto it = settings.find(name);
    if (it == settings.end()) return true;
    // The type test must come first, since get throws on a value that is not a number.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) {
        error = std::string("settings.") + name + " must be a non-negative number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadInt(const Json& settings, const char* name, int& out, std::string& error) {
    const auto it = settings.find(name);
    if (it == settings.end()) return true;
    // 8.0 is refused, as JSON holds it as a floating-point number. The range is tested in long
    // long, before the value is narrowed to int.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1'000'000) {
        error = std::string("settings.") + name + " must be a whole number from 0 to 1000000";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadSettings(const Json& tree, NavMeshSoup::Settings& s, std::string& error) {
    const auto it = tree.find("settings");
    if (it == tree.end()) return true;
    // The comma expression stores the message and then returns false.
    if (!it->is_object()) return error = "\"settings\" must be an object", false;
    const Json& j = *it;
    // Values go straight into `s`, so a failure can leave some of them changed; FromJson drops the
    // whole soup in that case.
    return ReadFloat(j, "cellSize", s.cellSize, error) && ReadFloat(j, "cellHeight", s.cellHeight, error) &&
           ReadFloat(j, "agentHeight", s.agentHeight, error) &&
           ReadFloat(j, "agentRadius", s.agentRadius, error) &&
           ReadFloat(j, "agentClimb", s.agentClimb, error) && ReadFloat(j, "maxSlope", s.maxSlope, error) &&
           ReadInt(j, "regionMinSize", s.regionMinSize, error) &&
           ReadInt(j, "regionMergeSize", s.regionMergeSize, error) &&
           ReadFloat(j, "edgeMaxLength", s.edgeMaxLength, error) &&
           ReadFloat(j, "edgeMaxError", s.edgeMaxError, error) &&
           ReadFloat(j, "detailSampleDistance", s.detailSampleDistance, error) &&
           ReadFloat(j, "detailSampleMaxError", s.detailSampleMaxError, error);
}

template <class T>
bool ReadNumbers(const Json& tree, const char* name, bool required, std::vector<T>& out, std::string& error) {
    const auto it = tree.find(name);
    if (it == tree.end()) {
        if (required) error = std::string("\"") + name + "\" is missing";
        // A missing optional member succeeds and leaves `out` empty, so a caller that must tell it
        // from an empty array has to look at the tree.
        return !required;
    }
    if (!it->is_array()) return error = std::string("\"") + name + "\" must be an array of numbers", false;
    out.reserve(it->size());
    for (const Json& value : *it) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number() || !std::isfinite(value.get<double>()))
                return error = std::string("\"") + name + "\" must hold finite numbers only", false;
            out.push_back(value.get<T>());
        } else {
            // The upper limit is the largest int, so the cast below keeps the value when T is int.
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() > 0x7fffffff)
                return error = std::string("\"") + name + "\" must hold non-negative whole numbers", false;
            out.push_back(static_cast<T>(value.get<long long>()));
        }
    }
    return true;
}

}  // namespace

std::array<float, NavMeshSoup::kAreaCount> NavMeshSoup::DefaultAreaCosts() {
    std::array<float, kAreaCount> costs;
    costs.fill(1.0f);
    costs[kJumpArea] = 2.0f;
    return costs;
}

std::optional<NavMeshSoup> NavMeshSoup::FromJson(std::string_view text, std::string* error) {
    std::string message;
    // With exceptions turned off, malformed text gives a discarded value, which is tested below.
    const Json tree = Json::parse(text, nullptr, false);
    NavMeshSoup soup;
    // Kept wide until checked: narrowed to a byte first, 260 would become 4 and pass as a valid
    // area.
    std::vector<long long> areas;
    std::vector<float> costs;
    if (tree.is_discarded() || !tree.is_object()) {
        message = "not a JSON object";
    } else if (ReadNumbers(tree, "vertices", true, soup.vertices, message) &&
               ReadNumbers(tree, "triangles", true, soup.triangles, message) &&
               ReadNumbers(tree, "areas", false, areas, message) &&
               ReadNumbers(tree, "areaCosts", false, costs, message) &&
               ReadSettings(tree, soup.settings, message)) {
        // Only an absent member gets the default of area 0 for each triangle. An explicit empty
        // array stays empty and fails the count check in Validate.
        if (!tree.contains("areas")) areas.assign(soup.triangles.size() / 3, 0);
        if (costs.size() > kAreaCount) {
            message = "\"areaCosts\" holds more than 16 costs";
        } else {
            // A short list overrides only the leading costs: [1, 1, 3] sets jump to 3 and leaves
            // areas 3 to 15 at their default.
            for (size_t i = 0; i < costs.size(); ++i) soup.areaCosts[i] = costs[i];
            for (long long area : areas) {
                if (area >= kAreaCount) {
                    message = "\"areas\" holds an area index above 15";
                    break;
                }
                soup.areas.push_back(static_cast<uint8_t>(area));
            }
            // Skipped after a bad area, which would otherwise have its message replaced.
            if (message.empty()) message = soup.Validate();
        }
    }
    // An empty message is the sole sign of success, so a reader that returns false must also set
    // one.
    if (!message.empty()) {
        if (error) *error = message;
        return std::nullopt;
    }
    return soup;
}

std::string NavMeshSoup::Validate() const {
    if (vertices.size() % 3 != 0) return "\"vertices\" must hold three numbers a vertex";
    if (triangles.size() % 3 != 0) return "\"triangles\" must hold three indices a triangle";
    if (triangles.empty()) return "the soup has no triangle";
    if (areas.size() != triangles.size() / 3) return "\"areas\" must hold one area a triangle";
    const size_t vertexCount = vertices.size() / 3;
    // Relies on the checks above: 12 numbers make 4 vertices, so indices 0 to 3 pass and 4 is
    // reported as "vertex 4 of 4".
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertexCount)
            return "\"triangles\" names vertex " + std::to_string(index) + " of " +
                   std::to_string(vertexCount);
    for (uint8_t area : areas)
        if (area >= kAreaCount) return "an area index is above 15";
    for (float cost : areaCosts)
        if (!(cost >= 1.0f) || !std::isfinite(cost)) return "an area cost is below 1 or not finite";
    // Written as a negated comparison so that NaN, which a soup filled in by code may hold, fails
    // as well.
    if (!(settings.cellSize >= 0.01f) || !(settings.cellHeight >= 0.01f))
        return "settings.cellSize and settings.cellHeight must be at least 0.01";
    // ReadFloat lets 0 through, so a zero height is caught here.
    if (!(settings.agentHeight > 0.0f)) return "settings.agentHeight must be above 0";
    if (settings.maxSlope > 90.0f) return "settings.maxSlope must be at most 90";
    return {};
}

}  // namespace KestroEngine
