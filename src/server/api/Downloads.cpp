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
    return !name.empty() && name.size() <= MAX_LENGTH && std::ranges::all_of(name, [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

bool IsDownload(const std::filesystem::path& file) {
    return file.extension() == ".json" && IsPlainName(file.stem().string()) &&
           is_regular_file(symlink_status(file));
}

Document MakeManifest(const std::filesystem::path& folder, const std::string& key) {
    std::set<std::filesystem::path> files;
    if (is_directory(folder)) {
        std::ranges::copy_if(std::filesystem::directory_iterator(folder), std::inserter(files, files.end()),
                             IsDownload);
    }
    Document items = Document::array();
    for (const std::filesystem::path& file : files) {
        const std::string text = engine::Content::ReadText(file);
        items.push_back({{"id", file.stem()},
                         {"file", file.stem()},
                         {"type", "json"},
                         {"md5", engine::Crypto::Md5Hex(text)},
                         {"md5enc", engine::Crypto::Md5Hex(Encrypt(text, key))}});
    }
    return {{"Items", std::move(items)}};
}

} // namespace

Answer GetDownload(const Call& call) {
    const std::filesystem::path wanted = call.path.substr(DOWNLOADS_ROOT.size());
    const std::string& key = call.options.keys.contentKey;
    if (IsPlainName(wanted.parent_path().string())) {
        const std::filesystem::path file = call.options.contentFolder / "dlc" / wanted;
        if (file.filename() == "_manifest.json") {
            return Answer::Text(Encrypt(MakeManifest(file.parent_path(), key).dump(), key));
        }
        if (IsDownload(file)) {
            return Answer::Text(Encrypt(engine::Content::ReadText(file), key));
        }
    }
    return Answer::Text("Not found\n", 404);
}

} // namespace server
