#include "engine/data/Xml.h"

#include "engine/data/Content.h"

#include <pugixml.hpp>

namespace engine {
namespace {

constexpr int MAX_DEPTH = 128;

class Converter {
public:
    Converter(std::string_view text, const std::filesystem::path& file) : _file(file) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                _lineEnds.push_back(static_cast<ptrdiff_t>(i));
    }

    int LineAt(ptrdiff_t offset) const {
        return static_cast<int>(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin()) + 1;
    }

    XmlElement Convert(pugi::xml_node node, int depth) const {
        XmlElement element{
            .name = node.name(), .text = node.child_value(), .line = LineAt(node.offset_debug())};
        if (depth == MAX_DEPTH)
            throw ContentError(_file, element.line, "the elements are nested too deeply");
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (element.Attribute(attribute.name()))
                throw ContentError(_file, element.line,
                                   std::string("'") + attribute.name() + "' is given twice");
            element.attributes.emplace_back(attribute.name(), attribute.value());
        }
        for (const pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element)
                element.children.push_back(Convert(child, depth + 1));
        return element;
    }

private:
    const std::filesystem::path& _file;
    std::vector<ptrdiff_t> _lineEnds;
};

Json OnLine(Json value, int line) {
    value.SetLine(line);
    return value;
}

} // namespace

XmlElement XmlElement::Parse(std::string_view text, const std::filesystem::path& file) {
    const Converter converter(text, file);
    pugi::xml_document document;
    const auto result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
    if (!result)
        throw ContentError(file, converter.LineAt(result.offset), result.description());
    return converter.Convert(document.document_element(), 0);
}

const std::string* XmlElement::Attribute(std::string_view key) const {
    for (const auto& attribute : attributes)
        if (attribute.first == key)
            return &attribute.second;
    return nullptr;
}

Json XmlElement::ToJson() const {
    Json json = OnLine(Json::MakeObject(), line);
    for (const auto& [key, value] : attributes)
        json[key] = OnLine(value, line);
    for (const XmlElement& child : children) {
        Json& list = json[child.name];
        if (list.IsNull())
            list = OnLine(Json::Array(), child.line);
        const bool isText = child.attributes.empty() && child.children.empty();
        list.Items().push_back(isText ? OnLine(child.text, child.line) : child.ToJson());
    }
    return json;
}

} // namespace engine
