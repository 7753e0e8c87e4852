#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class CollectionManager;
class EggSlotEntity;
enum class Rarity;

/// Every place where an egg can lie. The slots stand in the map, and never leave it.
class EggSlotEntityPool final : public EntityPoolBase<EggSlotEntity> {
public:
    /// Refused: a slot is never removed.
    void DeregisterEntity(const std::string& guid) override;

    /// The slots that hold an egg.
    int GetEggCount() const;
    List GetHatchableEggs() const;
    /// Counts an egg of the species, or of the set; 0 when neither is given.
    int GetEggCountByID(const std::string& speciesID, const std::string& setID) const;
    /// The slots holding an egg. An empty id or an absent rarity filters nothing out.
    List GetInSceneEggSlots(const std::string& speciesID = {}, const std::string& setID = {},
                            std::optional<Rarity> rarity = {}) const;
    int GetInSceneEggCount(const std::string& speciesID = {}, const std::string& setID = {},
                           std::optional<Rarity> rarity = {}) const;
    /// Seconds until the last egg is ready; -1 when there is nothing to wait for.
    int GetMaxEggHatchWaitTime() const;
    /// Whether some egg holds a species that the player has never seen hatch.
    bool HasNewSpeciesEgg() const;

private:
    void Inject(Injector& inject) override { inject(_collectionManager); }

    Ref<CollectionManager> _collectionManager;
};

} // namespace game
