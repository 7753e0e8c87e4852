// Markup from the texts, the server and the players.
#include "engine/render/text/RichText.h"

#include <cstdint>
#include <cstdlib>

using namespace engine;

namespace {

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || at + length > text.size()) {
            return false;
        }
        for (size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

// What the parser promises: valid text, and spans in order that cover all of it.
void CheckShape(const RichText& text) {
    if (!IsValidUtf8(text.plain)) {
        std::abort();
    }
    size_t reached = 0;
    for (const TextSpan& span : text.spans) {
        if (span.begin != reached || span.end < span.begin || span.end > text.plain.size()) {
            std::abort();
        }
        reached = span.end;
    }
    if (reached != text.plain.size()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckShape(RichText::Parse(input));
    CheckShape(RichText::Literal(input));
    // Escaped text reads back as itself, once it is valid.
    const RichText literal = RichText::Literal(input);
    if (RichText::Parse(RichText::Escape(literal.plain)).plain != literal.plain) {
        std::abort();
    }
    return 0;
}
