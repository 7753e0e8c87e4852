/*
 * Answers requests for versioned JSON downloads and builds each version's manifest when it is
 * asked for. GetDownload takes the path apart and checks the version before it touches a folder.
 * The manifest and single files share the IsDownload test, and both go out encrypted with the
 * content key, while the 404 text is plain.
 */
#include "server/api/Downloads.h"

#include "engine/data/Content.h"
#include "engine/io/ContentCipher.h"
#include "engine/io/Crypto.h"

namespace server {

namespace {

using engine::ContentCipher::Encrypt;

// Nothing that passes can name a parent or a subfolder.
bool IsPlainName(std::string_view name) {
    constexpr size_t MAX_LENGTH = 100;
    // The characters are taken as unsigned because isalnum is undefined for the negative values
    // that a plain char can hold.
    return !name.empty() && name.size() <= MAX_LENGTH && std::ranges::all_of(name, [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

bool IsDownload(const std::filesystem::path& file) {
    // The status is that of the entry itself, so a symbolic link is refused even when it leads to
    // a regular file. A missing file fails the test without throwing.
    return file.extension() == ".json" && IsPlainName(file.stem().string()) &&
           is_regular_file(symlink_status(file));
}

/// Lists the downloads of one version, by name: a folder laid over another adds files and replaces those of
/// the same name.
Document MakeManifest(const ServerOptions& options, const std::filesystem::path& version,
                      const std::string& key) {
    std::map<std::string, std::filesystem::path> files;
    for (const std::filesystem::path& content : options.ContentFolders()) {
        const std::filesystem::path folder = content / "dlc" / version;
        if (!is_directory(folder)) {
            continue;
        }
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
            if (IsDownload(entry.path())) {
                // Assignment lets a later content folder win. The map also keeps the manifest
                // sorted by name, whatever order the directory is read in.
                files[entry.path().stem().string()] = entry.path();
            }
        }
    }
    Document items = Document::array();
    for (const auto& [name, file] : files) {
        const std::string text = engine::Content::ReadText(file);
        // The first hash covers the plain text, the second the text encrypted with the key that
        // GetDownload uses to send it.
        items.push_back({{"id", name},
                         {"file", name},
                         {"type", "json"},
                         {"md5", engine::Crypto::Md5Hex(text)},
                         {"md5enc", engine::Crypto::Md5Hex(Encrypt(text, key))}});
    }
    return {{"Items", std::move(items)}};
}

} // namespace

Answer GetDownload(const Call& call) {
    // "/dlc/1_0/a.json" leaves "1_0/a.json", with "1_0" as the version. A deeper path has a slash
    // in its parent, which IsPlainName refuses.
    const std::filesystem::path wanted = call.path.substr(DOWNLOADS_ROOT.size());
    const std::string& key = call.options.keys.contentKey;
    if (IsPlainName(wanted.parent_path().string())) {
        // This comes before the file lookup, so a stored file of this name is never sent instead.
        if (wanted.filename() == "_manifest.json") {
            return Answer::Text(Encrypt(MakeManifest(call.options, wanted.parent_path(), key).dump(), key));
        }
        const std::filesystem::path file = call.options.ContentFile("dlc" / wanted);
        if (IsDownload(file)) {
            return Answer::Text(Encrypt(engine::Content::ReadText(file), key));
        }
    }
    return Answer::Text("Not found\n", 404);
}

} // namespace server
