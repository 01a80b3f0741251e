#pragma once

#include <span>
#include <string>

namespace KestroEngine {

// Writes a whole file so that readers see either the old or the new content: a temp file beside it,
// fsync, rename, fsync of the folder. Returns an error text, empty on success.
std::string WriteFileAtomically(const std::string& path, std::span<const char> bytes, unsigned mode = 0644);
inline std::string WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode = 0644) {
    return WriteFileAtomically(path, std::span<const char>(text.data(), text.size()), mode);
}

}  // namespace KestroEngine
