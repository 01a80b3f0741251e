#include "bridge/ScriptReader.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace KestroLua {

namespace {
std::mutex g_mutex;
std::shared_ptr<ScriptReader> g_installed;

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
}  // namespace

bool ScriptReader::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> ScriptReader::ReadFile(std::string_view fileName) {
    if (m_packMode || !IsSafeName(fileName)) return std::nullopt;
    std::string relative(fileName);
    if (!EndsWith(relative, ".lua")) relative += ".lua";
    for (const std::string& folder : m_searchPaths) {
        std::ifstream in(folder + "/" + relative, std::ios::binary);
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::move(bytes).str();
    }
    return std::nullopt;
}

std::string ScriptReader::FindFileError(std::string_view fileName) {
    if (m_packMode || m_searchPaths.empty()) return std::string(fileName);
    std::string text;
    const std::string relative =
        EndsWith(fileName, ".lua") ? std::string(fileName) : std::string(fileName) + ".lua";
    for (const std::string& folder : m_searchPaths) {
        if (!text.empty()) text += "', '";
        text += folder + "/" + relative;
    }
    return text;
}

void ScriptReader::AddSearchPath(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    m_searchPaths.push_back(std::move(folder));
}

void ScriptReader::AddPack(std::string key, KestroEngine::Ref<KestroEngine::Object> pack) {
    m_packs[std::move(key)] = std::move(pack);
}

KestroEngine::Ref<KestroEngine::Object> ScriptReader::FindPack(std::string_view key) const {
    auto it = m_packs.find(key);
    return it == m_packs.end() ? KestroEngine::Ref<KestroEngine::Object>() : it->second;
}

void ScriptReader::Install(std::shared_ptr<ScriptReader> reader) {
    std::lock_guard lock(g_mutex);
    g_installed = std::move(reader);
}

std::shared_ptr<ScriptReader> ScriptReader::Installed() {
    std::lock_guard lock(g_mutex);
    return g_installed;
}

std::shared_ptr<ScriptReader> ScriptReader::Instance() {
    std::lock_guard lock(g_mutex);
    if (!g_installed) g_installed = std::make_shared<ScriptReader>();
    return g_installed;
}

}  // namespace KestroLua
