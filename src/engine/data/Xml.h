#pragma once

#include "engine/data/Json.h"

#include <filesystem>

namespace engine {

/// An element of an XML file, with the line it starts on.
struct XmlElement {
    /// The root of a document. Throws a `ContentError` that names `file` and the line.
    static XmlElement Parse(std::string_view text, const std::filesystem::path& file);

    /// Null when the attribute is absent.
    const std::string* Attribute(std::string_view key) const;

    /// The form that field tables read: attributes are texts, and the children of one name are a list
    /// under that name. A child that holds nothing but text is that text.
    Json ToJson() const;

    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;
    int line = 0;
};

} // namespace engine
