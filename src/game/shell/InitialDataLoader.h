#pragma once

#include "game/Prelude.h"

namespace game {

class PeloraGameData;
class PeloraPublicData;

/// Gives a new player's save what it starts with.
class IInitialDataLoader {
public:
    virtual ~IInitialDataLoader() = default;
    /// False, and nothing changed, when the save has been seeded already.
    virtual bool TryLoadInitialData() = 0;
};

/// The pond a new player finds: two decorations in their slots, the first set and species known, a little
/// money and two eggs about to hatch. Written once per save, into the save in memory.
class BrennockInitialDataLoader final : public Object, public IInitialDataLoader {
public:
    static constexpr std::string_view FIRST_SET_ID = "S001";
    static constexpr std::string_view FIRST_FISH_SPECIES_ID = "001";
    static constexpr std::string_view FIRST_DECOR_SPECIES_ID = "I_D2_001";
    static constexpr std::string_view SECOND_DECOR_SPECIES_ID = "I_D2_002";
    static constexpr std::string_view FIRST_DECOR_SLOT_GUID = "u18669";
    static constexpr std::string_view SECOND_DECOR_SLOT_GUID = "u18716";
    static constexpr std::string_view FIRST_EGG_SLOT_GUID = "EggSlotEntity118";
    static constexpr std::string_view SECOND_EGG_SLOT_GUID = "EggSlotEntity218";
    static constexpr int INITIAL_KEYS_COLLECTED_AMOUNT = 1;
    static constexpr int INITIAL_SOFT_CURRENCY_AMOUNT = 150;
    static constexpr int INITIAL_HARD_CURRENCY_AMOUNT = 5;
    static constexpr int64_t INITIAL_TIMESTAMP_VALUE = 0;

    bool TryLoadInitialData() override;

private:
    // The public profile is the one instance that the account record shares.
    void Inject(Injector& inject) override { inject(_peloraGameData, _publicData); }

    void AddEgg(std::string_view slotGUID);
    void AddDecor(std::string_view speciesID, std::string_view slotGUID);

    Ref<PeloraGameData> _peloraGameData;
    std::shared_ptr<PeloraPublicData> _publicData;
};

} // namespace game
