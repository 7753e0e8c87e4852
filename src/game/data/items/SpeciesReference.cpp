/*
 * Joins the rows of four tables into links between sets and their members, then builds the sorted
 * lists for display. ManualStart finishes the species before it begins the decorations, and each
 * pass links first and sorts afterwards, since the sorting reads the links. The lookups use these
 * lists and links, so they need a completed ManualStart.
 */
#include "game/data/items/SpeciesReference.h"

namespace game {
namespace {

template <class Set>
std::vector<std::shared_ptr<Set>> OrderSets(std::vector<std::shared_ptr<Set>> sets) {
    std::ranges::stable_sort(sets, {}, &Set::displayOrder);
    return sets;
}

/// Orders the cards that have a set by it and then by their own order, and tells each its place.
template <class Card>
std::vector<std::shared_ptr<Card>> OrderCards(std::vector<std::shared_ptr<Card>> cards) {
    // Must come before the sort, which reads the set of every card without a null test.
    std::erase_if(cards, [](const auto& card) { return !card->SetDetails(); });
    // Pairs compare the set's order first: a card at (1, 9) comes before one at (2, 1).
    std::ranges::stable_sort(cards, {}, [](const auto& card) {
        return std::pair(card->SetDetails()->displayOrder, card->displayOrder);
    });
    // Numbered after the sort, so that a card's index is its position in the list, from 0 without
    // gaps.
    for (int index = 0; const auto& card : cards)
        card->SetIndex(index++);
    return cards;
}

template <class Card>
std::shared_ptr<Card> CardAt(const std::vector<std::shared_ptr<Card>>& cards, int index) {
    return index >= 0 && index < std::ssize(cards) ? cards[index] : nullptr;
}

} // namespace

void SpeciesReference::Inject(Injector& inject) {
    inject(_species, _decor, _sets, _decorSets);
}

Task<> SpeciesReference::ManualStart(CancellationToken token) {
    co_await CrossReferenceSpecies(token);
    co_await CrossReferenceDecor(token);
}

Task<> SpeciesReference::CrossReferenceSpecies(CancellationToken token) {
    const SpeciesList allSpecies = co_await _species->GetAllItems(token);
    const auto sets = co_await _sets->GetAllItems(token);
    // Without this, a second start would add every species to its set again.
    for (const auto& set : sets)
        set->ClearSpeciesData();

    for (const auto& species : allSpecies) {
        const auto set = _sets->GetItemSynchronous(species->set);
        // Null is stored too: it removes an old link, and OrderCards leaves the species out
        // because of it.
        species->SetSetDetails(set);
        if (set)
            set->AddSpeciesData(species);
    }
    _orderedSpecies = OrderCards(allSpecies);
    _orderedSets = OrderSets(sets);
}

Task<> SpeciesReference::CrossReferenceDecor(CancellationToken token) {
    DecorList allDecor = co_await _decor->GetAllItems(token);
    const auto sets = co_await _decorSets->GetAllItems(token);
    for (const auto& set : sets)
        set->DecorInSet().clear();

    for (const auto& decor : allDecor) {
        const auto set = _decorSets->GetItemSynchronous(decor->setID);
        decor->SetSetDetails(set);
        if (!set)
            Log::Warning("Decor {} has no set data", decor->id);
        else if (!decor->isEvent)
            set->DecorInSet().push_back(decor);
    }
    // Done before OrderCards, so that event decorations take up no index.
    std::erase_if(allDecor, [](const auto& decor) { return ItemInfo::IsEventDecorItem(decor->id); });
    _orderedDecor = OrderCards(allDecor);
    _orderedDecorSets = OrderSets(sets);
}

std::shared_ptr<EntityStatsItem> SpeciesReference::GetSpeciesForDisplayOrderedIndex(int index) const {
    return CardAt(_orderedSpecies, index);
}

std::shared_ptr<DecorStatsItem> SpeciesReference::GetDecorForDisplayOrderedIndex(int index) const {
    return CardAt(_orderedDecor, index);
}

std::shared_ptr<EntityStatsItem> SpeciesReference::GetFirstSpeciesInSet(const std::string& setID) const {
    // Throws for a known set without species too.
    return RequireRow(*_sets, setID)->SortedSpeciesInSet().at(0);
}

const SpeciesList& SpeciesReference::GetSpeciesInSameSetForSpeciesID(const std::string& speciesID) const {
    return RequireRow(*_sets, RequireRow(*_species, speciesID)->set)->SortedSpeciesInSet();
}

const DecorList& SpeciesReference::GetDecorInSameSetForDecorID(const std::string& decorID) const {
    const auto decor = RequireRow(*_decor, decorID);
    if (decor->isEvent)
        throw std::invalid_argument("SpeciesReference doesn't support event decors in this look up.");
    // Refers to the set's own list, which is in table order and is refilled by the next
    // ManualStart.
    return RequireRow(*_decorSets, decor->setID)->DecorInSet();
}

} // namespace game
