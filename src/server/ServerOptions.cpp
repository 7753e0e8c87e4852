/*
 * Loads the shared keys and decides which folders the server's content comes from.
 * `WithGameContent` fills in the folders, and `ContentFile` and `ContentFolders` then read them,
 * with later overlays taking precedence.
 */
#include "server/ServerOptions.h"

#include "engine/data/Content.h"
#include "engine/io/Files.h"
#include "engine/io/KeyFile.h"

namespace server {

SharedKeys SharedKeys::Load(const std::filesystem::path& folder) {
    // The keys' folder is the owner's alone, whoever made it and however.
    engine::Files::ClaimFolder(folder);
    engine::KeyFile file(folder / "server-keys.json");
    return {.clientSecret = file.Secret("clientSecret", 24), .contentKey = file.Secret("contentKey", 16)};
}

std::filesystem::path ServerOptions::ContentFile(const std::filesystem::path& name) const {
    // Searched from the last overlay down. With overlays A and B that both have the file, B's is
    // returned.
    for (const std::filesystem::path& folder : contentOverlays | std::views::reverse) {
        if (const std::filesystem::path file = folder / name; exists(file)) {
            return file;
        }
    }
    // Returned unchecked, so the path may name no file.
    return contentFolder / name;
}

std::vector<std::filesystem::path> ServerOptions::ContentFolders() const {
    std::vector<std::filesystem::path> folders{contentFolder};
    folders.insert(folders.end(), contentOverlays.begin(), contentOverlays.end());
    return folders;
}

ServerOptions WithGameContent(ServerOptions options) {
    if (!options.contentFolder.empty()) {
        // A folder chosen by the caller stands alone: the game's overlays are not added to it.
        return options;
    }
    const std::vector<std::filesystem::path>& roots = engine::Content::Roots();
    options.contentFolder = roots.front() / "server";
    for (const std::filesystem::path& root : roots | std::views::drop(1)) {
        // A root laid over the content need not have a server folder; those without one are
        // skipped.
        if (is_directory(root / "server")) {
            options.contentOverlays.push_back(root / "server");
        }
    }
    return options;
}

} // namespace server
