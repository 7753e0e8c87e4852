/*
 * Gives the five text members of a manifest entry their keys in the data, each spelled like its
 * member.
 */
#include "foundation/assets/ManifestItemData.h"

namespace foundation {

void ManifestItemData::Describe(Fields<ManifestItemData>& fields) {
    fields.Add("id", &ManifestItemData::id);
    fields.Add("file", &ManifestItemData::file);
    fields.Add("type", &ManifestItemData::type);
    fields.Add("md5", &ManifestItemData::md5);
    fields.Add("md5enc", &ManifestItemData::md5enc);
}

} // namespace foundation
