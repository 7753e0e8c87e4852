/*
 * Splits markup into plain text and spans of one format. The parser walks the input once and takes
 * a `<noparse>` block, a known tag or a stretch of text at a time. It keeps a list of open tags
 * and the format they add up to, which `Append` stamps on whatever text comes next.
 */
#include "engine/render/text/RichText.h"

#include "engine/render/Handle.h"

#include <glib.h>

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view PLACEHOLDER = "\uFFFC";
constexpr std::string_view NOPARSE_END = "</noparse>";
constexpr float MIN_SCALE = 0.1f;
constexpr float MAX_SCALE = 10;

// Bytes that are not UTF-8 are replaced, so the offsets of the spans count in the repaired text
// and not in the input.
std::string ValidUtf8(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return Handle<char, g_free>(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()))).get();
}

std::string_view Unquoted(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// With a base size of 32, "40" gives 1.25 and "80%" gives 0.8, while "40px" is refused. The
// negated comparison also turns away a NaN.
std::optional<float> ParseScale(std::string_view value, float baseSize) {
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const std::string_view unit(end, value.data() + value.size());
    if (error != std::errc{} || !(number > 0) || (!unit.empty() && unit != "%")) {
        return std::nullopt;
    }
    return std::clamp(number / (unit.empty() ? baseSize : 100), MIN_SCALE, MAX_SCALE);
}

/// Reads markup from left to right. Tags may close in any order.
class Parser {
public:
    explicit Parser(float baseSize) : _baseSize(baseSize) {}

    RichText Parse(std::string_view rest) && {
        while (!rest.empty()) {
            // A second `<` before any `>` means that the first one opened no tag: in "<3 <b>", "<3
            // " is text and `<b>` is still found.
            const size_t close = rest.front() == '<' ? rest.find_first_of("<>", 1) : rest.npos;
            const bool isTag = close != rest.npos && rest[close] == '>';
            const std::string_view tag = isTag ? rest.substr(1, close - 1) : "";
            if (tag == "noparse") {
                rest.remove_prefix(close + 1);
                // Without an end tag, the rest of the text is taken literally.
                const size_t end = rest.find(NOPARSE_END);
                Append(rest.substr(0, end));
                rest.remove_prefix(end == rest.npos ? rest.size() : end + NOPARSE_END.size());
            } else if (isTag && Apply(tag)) {
                rest.remove_prefix(close + 1);
            } else {
                // Searching from the second character takes in a leading `<` that opened no tag,
                // so every round consumes something and the loop ends.
                const std::string_view text = rest.substr(0, rest.find('<', 1));
                Append(text);
                rest.remove_prefix(text.size());
            }
        }
        return std::move(_result);
    }

private:
    struct OpenTag {
        std::string_view name;
        std::string_view value;
    };

    bool Apply(std::string_view tag) {
        constexpr std::string_view SPRITE = "sprite name=";
        if (tag == "br" || tag == "br/") {
            Append("\n");
            return true;
        }
        if (tag.starts_with(SPRITE)) {
            Append(PLACEHOLDER, Unquoted(tag.substr(SPRITE.size())));
            return true;
        }
        if (tag.starts_with('/')) {
            return Close(tag.substr(1));
        }
        const size_t equals = tag.find('=');
        const OpenTag opened{tag.substr(0, equals),
                             equals == tag.npos ? "" : Unquoted(tag.substr(equals + 1))};
        // A refused tag leaves the format as it was and is not remembered, and `Parse` then keeps
        // it as text.
        if (!Change(_format, opened)) {
            return false;
        }
        _open.push_back(opened);
        return true;
    }

    // Takes out the innermost open tag of that name and replays the others from a blank format,
    // for the format alone does not tell what a tag had replaced. After `<b><i></b>` the text is
    // still italic, and closing the inner of two sizes brings back the outer one.
    bool Close(std::string_view name) {
        const auto found = std::ranges::find(_open.rbegin(), _open.rend(), name, &OpenTag::name);
        if (found == _open.rend()) {
            return false;
        }
        _open.erase(std::next(found).base());
        _format = {};
        for (const OpenTag& tag : _open) {
            Change(_format, tag);
        }
        return true;
    }

    /// False for a tag that means nothing.
    bool Change(TextFormat& format, const OpenTag& tag) const {
        if (tag.name == "b") {
            format.bold = true;
        } else if (tag.name == "i") {
            format.italic = true;
        } else if (tag.name == "u") {
            format.underline = true;
        } else if (tag.name == "s") {
            format.strike = true;
        } else if (tag.name == "link") {
            format.link = tag.value;
        } else if (tag.name == "color" && Color::Parse(tag.value)) {
            format.color = Color::Parse(tag.value);
        } else if (const auto scale = ParseScale(tag.value, _baseSize); tag.name == "size" && scale) {
            // Sizes replace each other and do not multiply: 50% inside 200% is 0.5, not 1.
            format.scale = *scale;
        } else {
            return false;
        }
        return true;
    }

    void Append(std::string_view text, std::string_view sprite = {}) {
        if (!text.empty()) {
            // Each span begins where the last one ended, and empty text adds none, so the spans
            // stay in order and without gaps.
            const size_t begin = _result.plain.size();
            _result.plain += text;
            _result.spans.push_back({begin, _result.plain.size(), _format, std::string(sprite)});
        }
    }

    float _baseSize;
    std::vector<OpenTag> _open;
    TextFormat _format;
    RichText _result;
};

} // namespace

RichText RichText::Parse(std::string_view markup, float baseSize) {
    // The open tags are views into this string, so it has to outlive the parser.
    const std::string valid = ValidUtf8(markup);
    return Parser(baseSize).Parse(valid);
}

RichText RichText::Literal(std::string_view text) {
    RichText literal{ValidUtf8(text), {}};
    // Even an empty text gets a span here, whereas `Parse` gives none for empty markup.
    literal.spans.push_back({0, literal.plain.size(), {}, {}});
    return literal;
}

std::string RichText::Escape(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        if (character == '<') {
            // Each `<` gets a block of its own, so a `</noparse>` within the text cannot end one
            // early: its own `<` is already wrapped.
            escaped += "<noparse><</noparse>";
        } else {
            escaped += character;
        }
    }
    return escaped;
}

} // namespace engine
