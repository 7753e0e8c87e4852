#pragma once

#include "game/data/sheets/EntityStatsItem.h"

namespace game {

/// Says what the egg of a species costs to make.
class ICraftingCalculator {
public:
    virtual ~ICraftingCalculator() = default;
    virtual std::vector<ItemInfo> GetCraftingCost(const EntityStatsItem& species) const = 0;
    /// Whether an event has changed the cost.
    virtual bool IsEventActive(const EntityStatsItem& species) const = 0;
};

/// A link in a chain of calculators: what it does not answer, it passes on.
class ICraftingCalculatorChain : public ICraftingCalculator {
public:
    using Link = std::shared_ptr<ICraftingCalculatorChain>;

    virtual Link NextCalculator() const = 0;
    /// Takes a later link out of the chain.
    virtual void RemoveCalculator(const Link& link) = 0;
    virtual void SetNextCalculator(Link link) = 0;
};

/// The end of every chain, which answers with the species' own recipe. Nothing can follow it, so the three
/// operations on later links throw.
class BaseCraftingCalculator final : public ICraftingCalculatorChain {
public:
    std::vector<ItemInfo> GetCraftingCost(const EntityStatsItem& species) const override;
    bool IsEventActive(const EntityStatsItem&) const override { return false; }

    Link NextCalculator() const override;
    void RemoveCalculator(const Link& link) override;
    void SetNextCalculator(Link link) override;
};

/// What one species costs while an event runs.
class EventCraftingCalculator final : public ICraftingCalculatorChain {
public:
    EventCraftingCalculator(std::string speciesID, std::vector<ItemInfo> craftingItems);

    std::vector<ItemInfo> GetCraftingCost(const EntityStatsItem& species) const override;
    bool IsEventActive(const EntityStatsItem& species) const override;

    Link NextCalculator() const override { return _next; }
    void RemoveCalculator(const Link& link) override;
    void SetNextCalculator(Link link) override { _next = std::move(link); }

private:
    ICraftingCalculatorChain& Next() const;

    std::string _speciesID;
    std::vector<ItemInfo> _craftingItems;
    Link _next;
};

/// The service that knows what each species costs now.
class CraftingCostCalculator final : public Object, public ICraftingCalculator {
public:
    using Link = ICraftingCalculatorChain::Link;

    std::vector<ItemInfo> GetCraftingCost(const EntityStatsItem& species) const override;
    bool IsEventActive(const EntityStatsItem& species) const override;

    /// The link that was added last answers first.
    void AddCalculator(Link link);
    /// Throws when the link is not in the chain.
    void RemoveCalculator(const Link& link);

private:
    Link _head = std::make_shared<BaseCraftingCalculator>();
};

} // namespace game
