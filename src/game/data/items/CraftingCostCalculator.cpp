/*
 * Finds the price of a species by walking a linked chain from the newest event to the species' own
 * recipe. The service holds the head; an event link answers for its one species and passes other
 * questions on, and the base link ends the walk.
 */
#include "game/data/items/CraftingCostCalculator.h"

namespace game {
namespace {

[[noreturn]] void FailAtEndOfChain() {
    throw std::logic_error("No crafting calculator follows this one");
}

} // namespace

std::vector<ItemInfo> BaseCraftingCalculator::GetCraftingCost(const EntityStatsItem& species) const {
    return species.CraftingCosts();
}

ICraftingCalculatorChain::Link BaseCraftingCalculator::NextCalculator() const {
    FailAtEndOfChain();
}

void BaseCraftingCalculator::RemoveCalculator(const Link&) {
    FailAtEndOfChain();
}

void BaseCraftingCalculator::SetNextCalculator(Link) {
    FailAtEndOfChain();
}

EventCraftingCalculator::EventCraftingCalculator(std::string speciesID, std::vector<ItemInfo> craftingItems)
    : _speciesID(std::move(speciesID)), _craftingItems(std::move(craftingItems)) {}

std::vector<ItemInfo> EventCraftingCalculator::GetCraftingCost(const EntityStatsItem& species) const {
    return species.id == _speciesID ? _craftingItems : Next().GetCraftingCost(species);
}

bool EventCraftingCalculator::IsEventActive(const EntityStatsItem& species) const {
    return species.id == _speciesID || Next().IsEventActive(species);
}

void EventCraftingCalculator::RemoveCalculator(const Link& link) {
    // A null link is ruled out first, as it would equal an unset next link. A link that is not
    // found travels on to the base, which throws.
    if (link && _next == link)
        _next = link->NextCalculator();
    else
        Next().RemoveCalculator(link);
}

ICraftingCalculatorChain& EventCraftingCalculator::Next() const {
    if (!_next)
        FailAtEndOfChain();
    return *_next;
}

std::vector<ItemInfo> CraftingCostCalculator::GetCraftingCost(const EntityStatsItem& species) const {
    return _head->GetCraftingCost(species);
}

bool CraftingCostCalculator::IsEventActive(const EntityStatsItem& species) const {
    return _head->IsEventActive(species);
}

void CraftingCostCalculator::AddCalculator(Link link) {
    // The new link must point to the old head before it takes its place, or the rest of the chain
    // would be lost.
    link->SetNextCalculator(_head);
    _head = std::move(link);
}

void CraftingCostCalculator::RemoveCalculator(const Link& link) {
    // No earlier link points to the head, so it is replaced here. The base cannot be removed: its
    // NextCalculator throws.
    if (_head == link)
        _head = link->NextCalculator();
    else
        _head->RemoveCalculator(link);
}

} // namespace game
