/*
 * Gathers the design data of one full event and answers questions about it while the event runs.
 * Preloading settles the fish set first, because the food, decorations and species follow from it,
 * and the experience tiers and crafting items follow from the species and the set. The chosen
 * replacement set and the count of board digs live in the event's progress, not here, so a new
 * helper for the same event carries on from them. Egg costs are a separate step: they need the
 * loaded species, and they stay in the shared cost calculator until they are disabled.
 */
#include "game/events/PlayerEventDataHelper.h"

#include "game/creatures/fish/FishEntity.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/progression/CollectionManager.h"

namespace game {

std::shared_ptr<PlayerEventDataHelper>
PlayerEventDataHelper::Factory::Create(std::shared_ptr<PlayerEventConfig> eventConfig) {
    // Made through the owning context, which takes the event as constructor argument; the tables
    // and services arrive through Inject.
    return OwningContext()->Create<PlayerEventDataHelper>(std::move(eventConfig));
}

PlayerEventDataHelper::PlayerEventDataHelper(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _eventConfig(std::move(eventConfig)) {}

void PlayerEventDataHelper::Inject(Injector& inject) {
    inject(_setStatsTable, _decorStatsTable, _speciesTable, _craftingItemTable, _craftingCostCalculator,
           _configuration, _collectionManager);
}

std::string PlayerEventDataHelper::CalendarID() const {
    // Used for error texts; an event with no calendar entry attached is named by its own ID.
    return _eventConfig->calendarConfig ? _eventConfig->calendarConfig->id : _eventConfig->eventID;
}

Task<bool> PlayerEventDataHelper::PreloadEvent(CancellationToken token) {
    // Must be read before the progress is created below. Afterwards each event would look like a
    // resumed one, and a set the player already owns would not be replaced.
    const bool isNewEvent = !_eventConfig->progress;
    if (isNewEvent)
        _eventConfig->progress = std::make_shared<PlayerEventProgress>();

    const std::optional<std::string> setID = co_await GetLoopedUndiscoveredSetID(isNewEvent, token);
    if (!setID)
        co_return false;
    _eventSpeciesSetID = *setID;

    _eventSet = co_await _setStatsTable->GetItem(_eventSpeciesSetID, token);
    if (!_eventSet)
        throw std::invalid_argument("Species Set not found for Set ID: " + _eventSpeciesSetID +
                                    " in event ID: " + CalendarID());

    _nonEventFood = _eventSet->validFood;
    // The set names its ordinary food; the event form is derived from that ID and is what the
    // decorations below are matched against.
    _eventFood = ItemInfo::ConvertEventItemID(_nonEventFood, ItemInfo::FOOD_ID, ItemInfo::EVENT_FOOD_ID);

    // The predicate gets its own copy, so it does not depend on this object's member while the
    // query is suspended.
    const std::string eventFood = _eventFood;
    _eventDecorItems = co_await _decorStatsTable->GetItemsWhere(
        [eventFood](const DecorStatsItem& decor) { return decor.isEvent && decor.Yield().ID() == eventFood; },
        token);
    if (_eventDecorItems.empty())
        throw std::invalid_argument("Food Decor Items not found for food ID: " + _nonEventFood +
                                    " in event ID: " + CalendarID());
    // Cleared first, so a second load cannot keep an old decoration. The first exact match wins:
    // with a wanted yield of 3, yields of 2, 3, 3 select the second. Without a match it stays
    // null, which is not an error here.
    _firstEventDecorItem = nullptr;
    for (const auto& decor : _eventDecorItems) {
        if (decor->Yield().Amount() == _configuration->EventStartSpawns.StarterDecorYields) {
            _firstEventDecorItem = decor;
            break;
        }
    }

    const std::string setIDCopy = _eventSpeciesSetID;
    _allEventSpecies = co_await _speciesTable->GetItemsWhere(
        [setIDCopy](const EntityStatsItem& species) { return species.set == setIDCopy; }, token);
    if (_allEventSpecies.empty())
        throw std::invalid_argument("Fish Species not found for Set ID: " + _eventSpeciesSetID +
                                    " in event ID: " + CalendarID());
    // EnableEventCraftingCosts refuses to run until this is set.
    _speciesLoaded = true;

    RecordSpeciesRewards();
    // RecordCraftingItems reads this table synchronously, so its data has to be loaded beforehand.
    co_await _craftingItemTable->PreloadData(token);
    RecordCraftingItems();
    // A cancellation during the load is reported here, although the members have been filled by
    // then.
    co_return !token.IsCancelled();
}

// Picks the set in order of precedence: a replacement saved earlier, then the calendar's set,
// then, for a new event whose set is already discovered, an undiscovered one from the calendar's
// range. An empty result means that nothing in the range is left.
Task<std::optional<std::string>> PlayerEventDataHelper::GetLoopedUndiscoveredSetID(bool isNewEvent,
                                                                                   CancellationToken token) {
    if (!_eventConfig->calendarConfig)
        throw std::invalid_argument("EventConfig.CalendarConfig is null for event " + _eventConfig->eventID);

    // A saved replacement comes first, so the event keeps its set across loads even after the
    // player has discovered it.
    const auto& looped = _eventConfig->progress->loopableSetID;
    if (looped && !looped->empty())
        co_return *looped;
    // The set ID and the range below are read from this custom data, so it is checked before
    // either is used.
    if (!_eventConfig->HasCustomData())
        throw std::invalid_argument("EventConfig.CalendarConfig has invalid configData format event " +
                                    _eventConfig->eventID);

    const std::string& configSetID = _eventConfig->ConfigSetID();
    // A resumed event skips the discovery test. Otherwise discovering the set during its own event
    // would change the set at the next load.
    if (!isNewEvent || !_collectionManager->IsSetDiscovered(configSetID))
        co_return configSetID;

    // The player owns the set of this event already, so it comes round with one they have not found.
    const int minSetID = _eventConfig->MinSetID();
    const int maxSetID = _eventConfig->MaxSetID();
    std::vector<std::shared_ptr<SetStatsItem>> sets = co_await _setStatsTable->GetItemsWhere(
        [minSetID, maxSetID](const SetStatsItem& set) {
            // Both ends count: a range of 3 to 5 admits orders 3, 4 and 5.
            return set.IsEventSet() && set.eventSelectionOrder >= minSetID &&
                   set.eventSelectionOrder <= maxSetID;
        },
        token);
    // Highest order first, with table order kept among equals. For orders 3, 4 and 5, with 5
    // already discovered, the loop returns 4.
    std::ranges::stable_sort(sets, std::ranges::greater{}, &SetStatsItem::eventSelectionOrder);
    for (const auto& set : sets) {
        if (_collectionManager->IsSetDiscovered(set->id))
            continue;
        Log::Info("<color=green>Found undiscovered set {}/{}  in range {} to {}</color>", set->id,
                  set->eventSelectionOrder, minSetID, maxSetID);
        // Stored in the progress so that the next load finds it at the top of this method instead
        // of searching again.
        _eventConfig->progress->loopableSetID = set->id;
        co_return set->id;
    }
    co_return std::nullopt;
}

void PlayerEventDataHelper::RecordSpeciesRewards() {
    // A second load, as the developer's restart makes, begins afresh.
    _speciesRewards.clear();
    for (const auto& species : _allEventSpecies) {
        // The rarity's number is the index: with two tiers configured, 0 and 1 are served and 2
        // throws.
        const auto rarity = static_cast<size_t>(species->Rarity());
        if (rarity >= _configuration->RewardChances.size())
            throw std::invalid_argument("EventConfig.RewardChances does not have enough entries for rarity " +
                                        EnumName(species->Rarity()));
        // The tier is copied into the pair, so lookups refer to this list and not to the
        // configuration.
        _speciesRewards.emplace_back(species, _configuration->RewardChances[rarity]);
    }
}

void PlayerEventDataHelper::RecordCraftingItems() {
    // Parity decides the kind of crafting item: order 4 makes a gem event, order 5 does not.
    _isGemEvent = _eventSet->eventSelectionOrder % 2 == 0;

    _craftingStone = {};
    // The first species in table order speaks for the whole set. PreloadEvent has already rejected
    // an empty list, so front() is valid here.
    for (const ItemInfo& cost : _allEventSpecies.front()->CraftingCosts()) {
        if (cost.ItemType() == ItemType::SummoningStone) {
            // Taken by ID alone; each species' own amount is put on it when the costs are enabled.
            _craftingStone = ItemInfo(cost.ID());
            break;
        }
    }
    if (_craftingStone.ID().empty())
        throw std::invalid_argument("No summoning stone in the crafting costs of " +
                                    _allEventSpecies.front()->id + " in event ID: " + CalendarID());

    _eventCraftingItems.clear();
    for (const auto& item : _craftingItemTable->GetAllItemsSynchronous())
        if (item->eventItem.empty() && item->isGem == _isGemEvent)
            _eventCraftingItems.push_back(item);
}

const std::vector<std::string>& PlayerEventDataHelper::EventSpeciesMilestoneRewards() const {
    return _configuration->EventSpeciesMilestoneRewards;
}

const std::vector<std::string>& PlayerEventDataHelper::EventSetMilestoneRewards() const {
    return _configuration->EventSetMilestoneRewards;
}

bool PlayerEventDataHelper::IsEventFish(const FishEntity& fish) const {
    return fish.SetID() == _eventSpeciesSetID;
}

bool PlayerEventDataHelper::IsEventFish(const EntityStatsItem& species) const {
    return species.set == _eventSpeciesSetID;
}

// An ID carries no set to compare, so this overload searches the loaded species and is false for
// any ID before the preload.
bool PlayerEventDataHelper::IsEventFish(const std::string& fishSpeciesID) const {
    return std::ranges::any_of(_allEventSpecies,
                               [&](const auto& species) { return species->id == fishSpeciesID; });
}

bool PlayerEventDataHelper::IsEventDecor(const std::string& decorSpeciesID) const {
    return std::ranges::any_of(_eventDecorItems,
                               [&](const auto& decor) { return decor->id == decorSpeciesID; });
}

std::shared_ptr<EntityStatsItem> PlayerEventDataHelper::GetFirstFish() const {
    std::shared_ptr<EntityStatsItem> first;
    // The strict comparison lets the earlier species win a tie: orders 3, 1, 1 give the second. An
    // empty list gives null.
    for (const auto& species : _allEventSpecies)
        if (!first || species->displayOrder < first->displayOrder)
            first = species;
    return first;
}

// Matches by ID as well as by address, so another copy of the record is accepted. The reference
// points into _speciesRewards and is good until the next load rebuilds that list.
const RarityTier& PlayerEventDataHelper::GetRewardsForSpecies(const EntityStatsItem& species) const {
    for (const auto& [record, tier] : _speciesRewards)
        if (record.get() == &species || record->id == species.id)
            return tier;
    throw std::invalid_argument("No event reward details found for species " + species.id);
}

// Reads the count before raising it. With rolls 3, 7, 2 the first call returns 3, the third 2, and
// the fourth -1; the count goes on rising past the end.
int PlayerEventDataHelper::GetNextEventGachaForcedRoll() {
    const int index = GetEventGachaProgress();
    IncrementEventGachaProgress();
    const auto& rolls = _configuration->ForcedGachaRolls;
    return index >= 0 && index < static_cast<int>(rolls.size()) ? rolls[static_cast<size_t>(index)] : -1;
}

int PlayerEventDataHelper::GetEventGachaProgress() const {
    return _eventConfig->progress ? _eventConfig->progress->eventGachaBurntInProgress : 0;
}

void PlayerEventDataHelper::IncrementEventGachaProgress() {
    if (_eventConfig->progress)
        ++_eventConfig->progress->eventGachaBurntInProgress;
}

bool PlayerEventDataHelper::CurrentlyForcingEventGachaRolls() const {
    // With nine rolls, a count of 8 still has one to give and 9 has none.
    return GetEventGachaProgress() < static_cast<int>(_configuration->ForcedGachaRolls.size());
}

void PlayerEventDataHelper::EnableEventCraftingCosts() {
    if (!_speciesLoaded)
        throw std::logic_error("Attempt to enable event crafting costs before event data is loaded");
    const auto& costs = _configuration->EventSpeciesCosts;
    // Costs are matched to species by position, so too few entries is an error, while surplus ones
    // go unused. This is checked before the calculators in place are touched.
    if (costs.size() < _allEventSpecies.size())
        throw std::invalid_argument(fmt::format(
            "EventSpeciesCosts does not have enough entries for speciesTier {}", _allEventSpecies.size()));

    // Enabled twice, as a resume after a resume would, the costs stand in the chain once.
    DisableEventCraftingCosts();
    for (size_t index = 0; index < _allEventSpecies.size(); ++index) {
        const EventSpeciesCost& cost = costs[index];
        // The summoning stone leads the list, followed by one item for each configured rarity; an
        // amount of 3 with two rarities makes three entries.
        std::vector<ItemInfo> items{_craftingStone.WithAmount(cost.SpeciesStoneAmount)};
        for (const StoneRarityAmounts& stone : cost.RareStoneCost) {
            // Takes the first item of that rarity among those recorded for this event's kind, gem
            // or not.
            const auto item = std::ranges::find_if(_eventCraftingItems, [&](const auto& crafting) {
                return crafting->Rarity() == stone.Rarity;
            });
            if (item == _eventCraftingItems.end())
                throw std::invalid_argument("No event crafting item of rarity " + EnumName(stone.Rarity) +
                                            " for the costs of " + _allEventSpecies[index]->id);
            items.push_back(ItemInfo((*item)->id, stone.Amount));
        }
        auto calculator =
            std::make_shared<EventCraftingCalculator>(_allEventSpecies[index]->id, std::move(items));
        _craftingCostCalculator->AddCalculator(calculator);
        // The same pointer is kept here because removal hands it back to the shared calculator.
        _craftingCalculators.push_back(std::move(calculator));
    }
}

// Removes just the calculators added by this helper. Clearing the list makes a repeated call, or
// one before any enabling, do nothing.
void PlayerEventDataHelper::DisableEventCraftingCosts() {
    for (const auto& calculator : _craftingCalculators)
        _craftingCostCalculator->RemoveCalculator(calculator);
    _craftingCalculators.clear();
}

} // namespace game
