/*
 * Deletes a file only after proving that it lies below one of the app's two folders. The path's
 * parent and both roots are made canonical, then compared piece by piece, so links and ".." in the
 * folder part are resolved before the decision. Delete adds the file-type test and reports the
 * outcome, with a reason for refusals and failures.
 */
#include "platform/AppOwnedFile.h"

#include <filesystem>
#include <optional>

#include "engine/core/Application.h"

namespace fs = std::filesystem;

namespace {

// Compares whole path elements, not characters, so /data/app2/x is not taken as lying inside
// /data/app.
bool Within(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return p != path.end();  // strictly below, never the folder itself
}

// The canonical folder holding the file and the file's own name; nullopt when the folder does not exist.
std::optional<fs::path> ResolvedParent(const fs::path& path) {
    std::error_code ec;
    fs::path parent = fs::canonical(fs::absolute(path, ec).parent_path(), ec);
    if (ec) return std::nullopt;
    // The last element stays unresolved, so a link is judged by where it lies and not by its
    // target.
    return parent / path.filename();
}

}  // namespace

bool AppOwnedFile::IsInsideAppFolders(const std::string& path) {
    const fs::path name = fs::path(path).filename();
    // These names stand for a folder, and appending one to the resolved parent would undo its
    // canonical form.
    if (name.empty() || name == "." || name == "..") return false;
    const auto resolved = ResolvedParent(path);
    if (!resolved) return false;
    for (const std::string& folder :
         {KestroEngine::Application::persistentDataPath(), KestroEngine::Application::temporaryCachePath()}) {
        if (folder.empty()) continue;
        std::error_code ec;
        const fs::path root = fs::canonical(folder, ec);
        if (!ec && Within(*resolved, root)) return true;
    }
    return false;
}

AppOwnedFile::Outcome AppOwnedFile::Delete(const std::string& path, std::string* reason) {
    auto fail = [&](Outcome outcome, std::string why) {
        if (reason) *reason = std::move(why);
        return outcome;
    };
    if (reason) reason->clear();
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link shows up as a link and is
    // refused by the type test below.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!IsInsideAppFolders(path)) {
        // An absent path outside the folders is reported as Missing; only something that may exist
        // there is Refused.
        if (status.type() == fs::file_type::not_found) return Outcome::Missing;
        return fail(Outcome::Refused, "outside the app's folders");
    }
    if (status.type() == fs::file_type::not_found) return Outcome::Missing;
    if (status.type() != fs::file_type::regular) return fail(Outcome::Refused, "not a regular file");
    const auto resolved = ResolvedParent(path);
    if (!resolved) return Outcome::Missing;
    // remove returns false without an error when nothing was there to remove, which is why both
    // results are tested and the reason has two forms.
    if (!fs::remove(*resolved, ec) || ec) return fail(Outcome::Failed, ec ? ec.message() : "not removed");
    return Outcome::Deleted;
}
