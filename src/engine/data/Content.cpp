/*
 * Finds files by kind, name and extension across a list of root folders, and reads them as text or
 * parsed XML. One library holds the roots, the shelves built from them on first request, and the
 * parsed documents. AddRoot and Reset empty those caches and raise the revision, from which other
 * code can tell that what it has cached is out of date.
 */
#include "engine/data/Content.h"

#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace engine {

ContentError::ContentError(const fs::path& file, int line, std::string_view problem)
    : runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, problem)
                             : fmt::format("{}: {}", file.string(), problem)) {}

namespace Content {
namespace {

/// The files of one kind and extension.
struct Shelf {
    std::vector<fs::path> files;
    /// A key has several files only when it is used twice in one root, which is a fault.
    std::map<std::string, std::vector<fs::path>> byKey;
};

/// Beside the program where it was built, and in share/reedmere beside its bin/ once installed.
fs::path InstalledRoot() {
    // The link leads to the running program, so the working directory does not matter. A program
    // in /opt/game/bin without content beside it uses /opt/game/share/reedmere.
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path beside = programs / "content";
    return fs::weakly_canonical(fs::is_directory(beside) ? beside
                                                         : programs.parent_path() / "share" / "reedmere");
}

struct Library {
    std::vector<fs::path> roots{InstalledRoot()};
    std::map<std::pair<std::string, std::string>, Shelf> shelves;
    std::map<fs::path, std::shared_ptr<const XmlElement>> documents;
};

/// The local server reads its content from other threads.
std::mutex mutex;
// Atomic, because Revision reads it without taking the mutex.
std::atomic<int> revision = 0;

Library& TheLibrary() {
    static Library library;
    return library;
}

void AddFiles(Shelf& shelf, const fs::path& folder, const std::string& extension) {
    if (!fs::is_directory(folder))
        return;
    // The set sorts the paths, as a directory walk has no fixed order.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == extension)
            files.insert(entry.path());

    // A pass of its own, before any file is added: it clears the keys of earlier roots, so this
    // root's files replace them. Done in the loop below, it would also remove the first of two
    // equal names in this root, and Find could not report the clash.
    for (const fs::path& file : files)
        shelf.byKey.erase(file.stem().string());
    for (const fs::path& file : files) {
        // Nothing is taken out of this list, so a replaced file stays in it, ahead of the one that
        // replaces it.
        shelf.files.push_back(file);
        shelf.byKey[file.stem().string()].push_back(file);
    }
}

// The caller must hold the mutex for as long as it uses the result, which AddRoot and Reset
// destroy. A kind without a folder gets an empty shelf, so the disk is not searched for it again.
const Shelf& ShelfOf(const std::string& kind, const std::string& extension) {
    const auto [shelf, isNew] = TheLibrary().shelves.try_emplace({kind, extension});
    if (isNew)
        for (const fs::path& root : TheLibrary().roots)
            AddFiles(shelf->second, root / kind, extension);
    return shelf->second;
}

} // namespace

const std::vector<fs::path>& Roots() {
    return TheLibrary().roots;
}

void AddRoot(const fs::path& folder) {
    const std::lock_guard lock(mutex);
    // Adding a known root moves it to the end, where it wins: A, B becomes B, A.
    std::erase(TheLibrary().roots, folder);
    TheLibrary().roots.push_back(folder);
    TheLibrary().shelves.clear();
    TheLibrary().documents.clear();
    ++revision;
}

void Reset() {
    const std::lock_guard lock(mutex);
    // A fresh library starts with the installed root alone.
    TheLibrary() = {};
    ++revision;
}

int Revision() {
    return revision;
}

std::vector<fs::path> List(const std::string& kind, const std::string& extension) {
    const std::lock_guard lock(mutex);
    return ShelfOf(kind, extension).files;
}

std::optional<fs::path> Find(const std::string& kind, const std::string& key, const std::string& extension) {
    const std::lock_guard lock(mutex);
    const auto& byKey = ShelfOf(kind, extension).byKey;
    const auto entry = byKey.find(key);
    if (entry == byKey.end())
        return std::nullopt;
    // Reported only when the key is asked for, so one clash does not block the rest of the shelf.
    if (entry->second.size() > 1)
        throw ContentError(entry->second[1], 0, "has the same name as " + entry->second[0].string());
    return entry->second.front();
}

fs::path Require(const std::string& kind, const std::string& key, const std::string& extension) {
    if (auto file = Find(kind, key, extension))
        return *file;
    throw ContentError(fmt::format("content/{} has no {}{}", kind, key, extension));
}

std::string ReadText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw ContentError(file, 0, "cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

std::shared_ptr<const XmlElement> ReadXml(const fs::path& file) {
    const std::lock_guard lock(mutex);
    // If parsing throws, the entry stays null and the next call tries again. The mutex is held
    // throughout and is not recursive, so nothing called here may take it.
    auto& document = TheLibrary().documents[file];
    if (!document)
        document = std::make_shared<XmlElement>(XmlElement::Parse(ReadText(file), file));
    return document;
}

void Reading(const fs::path& file, const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonError& error) {
        // A `JsonError` knows its line but not its file, which is added here.
        throw ContentError(file, error.line, error.what());
    }
}

} // namespace Content
} // namespace engine
