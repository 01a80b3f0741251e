#pragma once

#include <functional>
#include <span>
#include <string>

// Whole-file writes that readers see as either the old or the new content: the bytes go to
// ".<name>.partial" beside the target, are flushed, and only then renamed over it. A crash before the
// rename leaves the old file in force; the partial file is reused by the next write.
class PersistentFileWriter {
public:
    // An error text, empty on success. Creates missing folders.
    static std::string Write(const std::string& path, std::span<const char> bytes);
    static std::string Write(const std::string& path, std::span<const uint8_t> bytes) {
        return Write(path, std::span<const char>(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    static std::string PartialPath(const std::string& path);

    // Tests: runs with the partial file's path after it is flushed and before the rename.
    static void SetBeforeRenameHook(std::function<void(const std::string& partialPath)> hook);
};
