/*
 * Reads a label's style factors from JSON under content/config; both are optional, and Load gives
 * null when the file is missing instead of parsing it.
 */
#include "foundation/localisation/LanguageAssets.h"

namespace foundation {

void TextStyleSheet::Describe(Fields<TextStyleSheet>& fields) {
    fields.Optional("SizeScale", &TextStyleSheet::sizeScale);
    fields.Optional("LineSpacingScale", &TextStyleSheet::lineSpacingScale);
}

std::shared_ptr<const TextStyleSheet> TextStyleSheet::Load(const std::string& key) {
    return Content::Find("config", key, ".json") ? Content::LoadJson<TextStyleSheet>("config", key) : nullptr;
}

} // namespace foundation
