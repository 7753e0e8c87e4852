/*
 * Registers the set row, binds its columns and keeps the set's species in display order. The
 * species do not come from the table: they are added one by one, and every lookup goes through the
 * bounds check in SpeciesAt.
 */
#include "game/data/sheets/SetStatsItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<SetStatsItem> REGISTERED;

} // namespace

void SetStatsItem::Describe(Fields<SetStatsItem>& fields) {
    fields.Add("id", &SetStatsItem::id);
    fields.Add("setName", &SetStatsItem::setName);
    fields.Add("milestoneRewards", &SetStatsItem::milestoneRewards);
    fields.Add("validFood", &SetStatsItem::validFood);
    fields.Add("displayOrder", &SetStatsItem::displayOrder);
    fields.Add("keysNeeded", &SetStatsItem::keysNeeded);
    fields.Add("scale", &SetStatsItem::scale);
    fields.Add("cardWidth", &SetStatsItem::cardWidth);
    fields.Add("cardHeight", &SetStatsItem::cardHeight);
    fields.Add("active", &SetStatsItem::active);
    fields.Add("eggSize", &SetStatsItem::eggSize);
    fields.Add("buyValue", &SetStatsItem::buyValue);
    fields.Add("sellValue", &SetStatsItem::sellValue);
    fields.Add("eventSelectionOrder", &SetStatsItem::eventSelectionOrder);
    fields.Add("extraSet", &SetStatsItem::extraSet);
    fields.Add("baseXP", &SetStatsItem::baseXP);
    fields.Add("prerequisites", &SetStatsItem::prerequisites);
    fields.AfterRead(&SetStatsItem::OnAfterDeserialize);
}

void SetStatsItem::AddSpeciesData(std::shared_ptr<EntityStatsItem> species) {
    // The binary search relies on the list being sorted, so a species' displayOrder must not
    // change while it is here. Equal orders keep the order of adding: a new 2 put into 1, 2, 2, 3
    // lands at index 3. Duplicates are not filtered out.
    const auto place =
        std::ranges::upper_bound(_sortedSpecies, species->displayOrder, {}, &EntityStatsItem::displayOrder);
    _sortedSpecies.insert(place, std::move(species));
}

std::shared_ptr<EntityStatsItem> SetStatsItem::GetSpeciesByID(std::string_view speciesID) const {
    return GetSpeciesInSetByOffset(speciesID, 0);
}

std::shared_ptr<EntityStatsItem> SetStatsItem::GetSpeciesInSetByOffset(std::string_view speciesID,
                                                                       int offset) const {
    const auto found = std::ranges::find(_sortedSpecies, speciesID, &EntityStatsItem::id);
    // An unknown species counts as position -1, so offset 0 gives null and offset 1 gives the
    // first species.
    return SpeciesAt((found == _sortedSpecies.end() ? -1 : found - _sortedSpecies.begin()) + offset);
}

std::shared_ptr<EntityStatsItem> SetStatsItem::SpeciesAt(std::ptrdiff_t position) const {
    // std::ssize is signed, so a negative position is compared as such and not as a huge unsigned
    // number.
    return position >= 0 && position < std::ssize(_sortedSpecies) ? _sortedSpecies[position] : nullptr;
}

std::vector<std::shared_ptr<IAquapediaCardData>> SetStatsItem::ItemsInSet() const {
    // Builds a new vector of interface pointers that share ownership of the species.
    return {_sortedSpecies.begin(), _sortedSpecies.end()};
}

} // namespace game
