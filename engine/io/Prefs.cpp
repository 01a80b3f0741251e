/*
 * Keeps preferences as one JSON object in memory, read from disk on first access and written back
 * by Save. Getters and setters go through values(), which does the loading, so changes live in
 * memory alone until Save. The state is shared by the whole process and has no lock, so calls must
 * not overlap between threads.
 */
#include "engine/io/Prefs.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace KestroEngine {

namespace {

// Empty `values` means not read yet, which differs from an object without keys. An empty path
// means the default location.
struct PrefsState {
    std::string path;
    std::optional<nlohmann::json> values;
};

PrefsState& prefs() {
    static PrefsState s;
    return s;
}

nlohmann::json& values() {
    auto& s = prefs();
    if (s.values) return *s.values;
    // Set before reading, so a missing or unreadable file is not tried again on each access.
    s.values = nlohmann::json::object();
    std::ifstream in(Prefs::filePath(), std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // Exceptions are off, so bad text gives a discarded value. That fails the object test, as
        // does valid JSON of another kind such as [1].
        auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
        if (parsed.is_object())
            s.values = std::move(parsed);
        else
            Log::Warning("stored preferences in " + Prefs::filePath() + " are unreadable; starting empty");
    }
    return *s.values;
}

}  // namespace

std::string Prefs::filePath() {
    auto& s = prefs();
    if (!s.path.empty()) return s.path;
    return Application::persistentDataPath() + "/prefs.json";
}

void Prefs::SetFilePath(const std::string& path) {
    prefs().path = path;
    // Changes not yet saved are dropped, not carried over to the new file.
    prefs().values.reset();
}

void Prefs::Reload() { prefs().values.reset(); }

int Prefs::GetInt(const std::string& key, int fallback) {
    auto& v = values();
    auto it = v.find(key);
    // A value of another type counts as missing: a stored 1.5 gives the fallback here, while
    // GetFloat accepts a stored 3 as 3.0.
    return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    auto& v = values();
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto& v = values();
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Prefs::HasKey(const std::string& key) { return values().contains(key); }
void Prefs::SetInt(const std::string& key, int value) { values()[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { values()[key] = value; }
void Prefs::SetString(const std::string& key, const std::string& value) { values()[key] = value; }
void Prefs::DeleteKey(const std::string& key) { values().erase(key); }
void Prefs::DeleteAll() { values() = nlohmann::json::object(); }

bool Prefs::Save() {
    // If nothing has been loaded, values() reads the file first, so saving early does not wipe it.
    std::string error = WriteFileAtomically(filePath(), values().dump(), 0600);
    if (!error.empty()) {
        Log::Error("cannot save stored preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace KestroEngine
