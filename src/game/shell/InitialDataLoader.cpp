/*
 * Seeds a new save in memory, and the public profile with it. The flag startingDecorPlaced guards
 * the whole run: it is read first and set last, so a save that carries it has been through each
 * step. Unlocks and balances come first, then AddEgg and AddDecor put the records into the entity
 * data. Eggs are keyed by their slot, decorations by a fresh identifier.
 */
#include "game/shell/InitialDataLoader.h"

#include "engine/io/Crypto.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraPublicData.h"

namespace game {

bool BrennockInitialDataLoader::TryLoadInitialData() {
    PeloraGameData& save = *_peloraGameData;
    if (save.userData.startingDecorPlaced)
        return false;

    _publicData->level = 1;
    CollectionDataBucket& collection = save.collectionData;
    for (const std::string_view decor : {FIRST_DECOR_SPECIES_ID, SECOND_DECOR_SPECIES_ID})
        collection.MarkDecorVisited(std::string(decor));
    for (const std::string_view decor : {FIRST_DECOR_SPECIES_ID, SECOND_DECOR_SPECIES_ID})
        collection.MarkDecorDiscovered(std::string(decor));
    save.mapData.UnlockDecorSlot(std::string(FIRST_DECOR_SLOT_GUID));
    save.mapData.UnlockDecorSlot(std::string(SECOND_DECOR_SLOT_GUID));
    collection.MarkSetDiscovered(std::string(FIRST_SET_ID));
    collection.GetOrCreateSpeciesUnlockDetails(std::string(FIRST_FISH_SPECIES_ID));
    collection.UpdateSpeciesUnlockLevel(std::string(FIRST_FISH_SPECIES_ID),
                                        SpeciesUnlockLevel::UnlockedNoBadge);
    collection.AddToKeysCollected(INITIAL_KEYS_COLLECTED_AMOUNT);
    // The two currencies are assigned, not added, so they end at 150 and 5 whatever the save held
    // before.
    save.userData.softC = INITIAL_SOFT_CURRENCY_AMOUNT;
    save.userData.hardC = INITIAL_HARD_CURRENCY_AMOUNT;

    AddEgg(FIRST_EGG_SLOT_GUID);
    AddEgg(SECOND_EGG_SLOT_GUID);
    AddDecor(FIRST_DECOR_SPECIES_ID, FIRST_DECOR_SLOT_GUID);
    AddDecor(SECOND_DECOR_SPECIES_ID, SECOND_DECOR_SLOT_GUID);
    save.userData.startingDecorPlaced = true;
    return true;
}

void BrennockInitialDataLoader::AddEgg(std::string_view slotGUID) {
    // Separate records, so that a change to one egg never shows in the other.
    const auto egg = std::make_shared<EntityBucketEggSlotData>(EntityBucketEggSlotData{
        .speciesID = std::string(FIRST_FISH_SPECIES_ID), .laidTimeStamp = INITIAL_TIMESTAMP_VALUE});
    // try_emplace leaves an existing egg untouched and reports false. A slot that is already taken
    // therefore ends the seeding with an exception before the flag is set.
    if (!_peloraGameData->entityData.eggSlotDict.try_emplace(std::string(slotGUID), egg).second)
        throw std::invalid_argument(
            fmt::format("An item with the same key has already been added: {}", slotGUID));
}

void BrennockInitialDataLoader::AddDecor(std::string_view speciesID, std::string_view slotGUID) {
    // The same new identifier serves as the key and as the record's own guid, so the two must stay
    // equal. The slot lives only inside the record: the dictionary itself would accept two
    // decorations that name one slot.
    const std::string guid = Crypto::NewUuid();
    _peloraGameData->entityData.decorDict.try_emplace(
        guid,
        std::make_shared<EntityBucketDecorData>(EntityBucketDecorData{.speciesID = std::string(speciesID),
                                                                      .slotGUID = std::string(slotGUID),
                                                                      .fusionPoints = 0,
                                                                      .upgradeCount = 0,
                                                                      .yieldTimeStamp = 0,
                                                                      .newDecor = false,
                                                                      .guid = guid}));
}

} // namespace game
