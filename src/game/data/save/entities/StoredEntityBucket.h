#pragma once

#include "game/data/save/entities/EntityRecords.h"

namespace game {

/// How older saves held what was off the map.
struct LegacyStoredEntityBucketData : EntityBucketDecorData {
    static void Describe(Fields<LegacyStoredEntityBucketData>& fields);

    EntityBucketDecorData ToDecor() const { return *this; }

    /// "decor" or "food".
    std::string entityType;
};

using LegacyStoredEntities = OrderedMap<std::string, LegacyStoredEntityBucketData>;

/// What the player owns but has not placed.
struct StoredEntityBucket final : IDataBucket {
    static void Describe(Fields<StoredEntityBucket>& fields);

    void AddDecorData(std::shared_ptr<EntityBucketDecorData> decor) { decors.push_back(std::move(decor)); }
    /// The first such decoration, or null.
    std::shared_ptr<EntityBucketDecorData> TryGetDecorWithSpeciesID(const std::string& id) const;
    /// Throws for an entry of an unknown type.
    void ConvertLegacyData(const std::optional<LegacyStoredEntities>& entities);
    void Clear() override { *this = {}; }

    RecordList<EntityBucketDecorData> decors;
    /// Only carried.
    RecordList<EntityBucketFoodSpotData> foodSpots;
};

} // namespace game
