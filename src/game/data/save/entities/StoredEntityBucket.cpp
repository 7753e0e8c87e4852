/*
 * Describes the bucket of unplaced belongings and turns the older keyed form into its current
 * lists. Legacy entries share the decoration's fields and add a type, which decides how conversion
 * treats them.
 */
#include "game/data/save/entities/StoredEntityBucket.h"

namespace game {

void LegacyStoredEntityBucketData::Describe(Fields<LegacyStoredEntityBucketData>& fields) {
    // Takes over the base record's keys, so a field added to the decoration is described for
    // legacy entries too.
    fields.Include<EntityBucketDecorData>();
    fields.Add("entityType", &LegacyStoredEntityBucketData::entityType);
}

void StoredEntityBucket::Describe(Fields<StoredEntityBucket>& fields) {
    fields.Add("decors", &StoredEntityBucket::decors);
    fields.Add("foodSpots", &StoredEntityBucket::foodSpots);
    // The search by species reads through each pointer, so a null entry must be gone before it
    // runs.
    fields.AfterRead([](StoredEntityBucket& bucket) { DropNulls(bucket.decors); });
}

std::shared_ptr<EntityBucketDecorData>
StoredEntityBucket::TryGetDecorWithSpeciesID(const std::string& id) const {
    const auto found = std::ranges::find(decors, id, &EntityBucketDecorData::speciesID);
    return found == decors.end() ? nullptr : *found;
}

void StoredEntityBucket::ConvertLegacyData(const std::optional<LegacyStoredEntities>& entities) {
    if (!entities)
        return;
    for (const auto& [key, entity] : *entities) {
        // ToDecor copies only the base part, so the stored record no longer carries entityType.
        // Converted decorations are appended to those already present.
        if (entity.entityType == "decor")
            AddDecorData(std::make_shared<EntityBucketDecorData>(entity.ToDecor()));
        else if (entity.entityType == "food")
            Log::Error("Food pots not yet supported. Needs implementing.");
        else
            throw std::runtime_error(fmt::format("StoredEntityBucket ConvertLegacyData couldn't convert "
                                                 "legacy data of type: {}, with species ID: {}",
                                                 entity.entityType, entity.speciesID));
    }
}

} // namespace game
