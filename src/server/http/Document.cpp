#include "server/http/Document.h"

#include "server/http/Refusal.h"

namespace server {

namespace {

constexpr int MAX_DEPTH = 64;
constexpr size_t MAX_TEXT_LENGTH = 2048;

// Copying and writing a document recurse, so depth is limited before one is built.
bool IsTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && depth <= MAX_DEPTH; ++i) {
        const char character = text[i];
        if (character == '"') {
            inString = !inString;
        } else if (inString) {
            i += character == '\\' ? 1 : 0;
        } else if (character == '[' || character == '{') {
            ++depth;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return depth > MAX_DEPTH;
}

/// Builds a document as the parser does, but refuses a number that would not be kept as it was written.
class ExactReader : public nlohmann::detail::json_sax_dom_parser<Document> {
public:
    explicit ExactReader(Document& document) : json_sax_dom_parser(document, false) {}

    // Digits with neither a point nor an exponent are a whole number, which reaches here only when it is
    // beyond 64 bits; it would be kept as the nearest fraction, and written back as another number.
    bool number_float(Document::number_float_t value, const std::string& text) {
        return text.find_first_of(".eE") != std::string::npos &&
               json_sax_dom_parser::number_float(value, text);
    }
};

} // namespace

Document ParseObject(const std::string& text) {
    Require(!IsTooDeep(text));
    Document document;
    ExactReader reader(document);
    Require(Document::sax_parse(text, &reader) && document.is_object());
    return document;
}

std::string TextOf(const Document& object, const char* key) {
    std::string text = OptionalTextOf(object, key).value_or("");
    Require(!text.empty());
    return text;
}

std::optional<std::string> OptionalTextOf(const Document& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        return std::nullopt;
    }
    Require(member->is_string() && member->get_ref<const std::string&>().size() <= MAX_TEXT_LENGTH);
    return member->get<std::string>();
}

int64_t NumberOf(const Document& object, const char* key) {
    Require(object.contains(key));
    return AsNumber(object.at(key));
}

int64_t AsNumber(const Document& value) {
    Require(value.is_number_integer());
    const double magnitude = value.get<double>();
    Require(magnitude >= INT32_MIN && magnitude <= INT32_MAX);
    return value.get<int64_t>();
}

const Document& ObjectOf(const Document& object, const char* key) {
    Require(object.contains(key) && object.at(key).is_object());
    return object.at(key);
}

Document OrNull(const std::optional<std::string>& text) {
    return text ? Document(*text) : Document();
}

} // namespace server
