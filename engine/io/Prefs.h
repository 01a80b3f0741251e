#pragma once

#include <string>

namespace KestroEngine {

// Stored preferences: one JSON file in the persistent folder, written atomically (temp file, fsync,
// rename) with mode 0600 on every Save.
class Prefs {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file; false (and an error log) when it could not be written.
    static bool Save();

    // The file in use: <persistent>/prefs.json unless set (tests).
    static std::string filePath();
    static void SetFilePath(const std::string& path);
    // Drops the in-memory copy; the next access reads the file again.
    static void Reload();
};

}  // namespace KestroEngine
