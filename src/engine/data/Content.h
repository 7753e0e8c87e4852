#pragma once

#include "engine/data/Codecs.h"
#include "engine/data/Xml.h"

namespace engine {

/// A fault in a content file. The message reads "file:line: problem".
class ContentError final : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, int line, std::string_view problem);
    using runtime_error::runtime_error;
};

/// The files that ship with the game. A file is found by its kind, which is a folder of content/ such
/// as "scenes", and its key, which is its name without the extension; subfolders only keep things tidy.
/// Keys are looked up in a list and never joined to a path, so they may come from anywhere.
namespace Content {

/// The folders that are searched. The first is content/ beside the program, or share/reedmere once it is
/// installed; later ones win.
const std::vector<std::filesystem::path>& Roots();
/// Lays another folder over the game's own, for tests.
void AddRoot(const std::filesystem::path& folder);
/// Forgets the added folders and everything that was read.
void Reset();
/// Changes whenever the folders do, so that a cache can tell that it is stale.
int Revision();

/// Every file of a kind with the extension (".xml"), in the order of their paths.
std::vector<std::filesystem::path> List(const std::string& kind, const std::string& extension);
std::optional<std::filesystem::path> Find(const std::string& kind, const std::string& key,
                                          const std::string& extension);
/// Throws `ContentError` when there is no such file.
std::filesystem::path Require(const std::string& kind, const std::string& key, const std::string& extension);

std::string ReadText(const std::filesystem::path& file);
/// Parsed once, and then shared.
std::shared_ptr<const XmlElement> ReadXml(const std::filesystem::path& file);

/// Runs `read`, and turns a `JsonError` into a `ContentError` for the file.
void Reading(const std::filesystem::path& file, const std::function<void()>& read);

/// Fills a described type from a JSON file, in which every key must be known.
template <class T>
std::shared_ptr<T> LoadJson(const std::string& kind, const std::string& key) {
    const auto file = Require(kind, key, ".json");
    auto value = std::make_shared<T>();
    Reading(file, [&] { FillFromJson(Json::Parse(ReadText(file)), *value, {.rejectUnknown = true}); });
    return value;
}

/// Fills a described type from the root element of an XML file.
template <class T>
std::shared_ptr<T> LoadXml(const std::string& kind, const std::string& key) {
    const auto file = Require(kind, key, ".xml");
    auto value = std::make_shared<T>();
    Reader reader = Reader::ForMarkup();
    Reading(file, [&] { Codec<T>::Read(ReadXml(file)->ToJson(), *value, reader); });
    return value;
}

/// The settings in content/config that are named after their type.
template <class T>
std::shared_ptr<T> LoadConfig() {
    return LoadJson<T>("config", TypeName<T>());
}

} // namespace Content
} // namespace engine
