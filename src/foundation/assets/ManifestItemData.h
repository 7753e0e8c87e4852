#pragma once

#include "foundation/Prelude.h"

namespace foundation {

/// One file of the content server's manifest.
struct ManifestItemData {
    std::string id;
    /// The name without its extension.
    std::string file;
    /// The extension without its dot.
    std::string type;
    /// Of the deciphered content.
    std::string md5;
    /// Of the text as it is stored.
    std::string md5enc;

    static void Describe(Fields<ManifestItemData>& fields);

    std::string FullPath() const { return file + "." + type; }
    std::string ToString() const { return "ManifestItemData(" + id + ")"; }
};

} // namespace foundation
