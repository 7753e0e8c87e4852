#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// An installed typeface. Its key is its family's name.
struct FontAsset {
    static std::shared_ptr<const FontAsset> Load(const std::string& key) {
        return std::make_shared<FontAsset>(key);
    }

    std::string family;
};

/// How a language's script changes the setting of a label. Its key is a file under content/config.
struct TextStyleSheet {
    static void Describe(Fields<TextStyleSheet>& fields);
    static std::shared_ptr<const TextStyleSheet> Load(const std::string& key);

    /// Factors on the label's own values.
    float sizeScale = 1;
    float lineSpacingScale = 1;
};

} // namespace foundation
