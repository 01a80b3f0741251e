#pragma once

#include <string>

// The app may delete, on the word of a message from outside (the native SDK), only a regular file that
// lies inside its own folders: the persistent data folder and the temporary cache folder. Symbolic
// links are resolved before the check and never deleted themselves.
class AppOwnedFile {
public:
    enum class Outcome { Deleted, Missing, Refused, Failed };

    // Why a refused path was refused, or why a deletion failed; empty otherwise.
    static Outcome Delete(const std::string& path, std::string* reason = nullptr);
    static bool IsInsideAppFolders(const std::string& path);
};
