#pragma once

#include "game/events/IEventStrategy.h"

namespace foundation {
class TimeManager;
}

namespace game {

class BuffManager;
class LTOManager;
class PlayerEventConfig;
class ShopAvailability;

/// A limited-time offer in the shop for the entry's window ("limitedSale").
class LimitedSaleEventStrategy final : public IEventStrategy {
public:
    explicit LimitedSaleEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig);

    Task<bool> IsEventPrerequisitesMet(CancellationToken token) override;
    Task<bool> PreloadEvent(CancellationToken token) override;
    Task<> StartupEvent(CancellationToken token) override;
    Task<> ResumeEvent(CancellationToken token) override;
    Task<> StopEvent(CancellationToken token) override;
    Task<> CleanupEvent(CancellationToken token) override;
    std::string ToString() const override;

protected:
    void Inject(Injector& inject) override;

private:
    void SanityCheck();
    void RefreshLTO();

    std::shared_ptr<PlayerEventConfig> _eventConfig;
    std::optional<std::string> _saleId;
    Ref<LTOManager> _ltoManager;
    Ref<foundation::TimeManager> _timeManager;
    Ref<ShopAvailability> _shopAvailability;
};

/// A timed buff that lasts until the entry ends ("weekendBonus"). The entry's id names the buff.
class WeekendBonusEventStrategy final : public IEventStrategy {
public:
    explicit WeekendBonusEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig);

    Task<bool> IsEventPrerequisitesMet(CancellationToken token) override;
    Task<bool> PreloadEvent(CancellationToken token) override;
    Task<> StartupEvent(CancellationToken token) override;
    Task<> ResumeEvent(CancellationToken token) override;
    Task<> StopEvent(CancellationToken token) override;
    Task<> CleanupEvent(CancellationToken token) override;
    std::string ToString() const override { return "WeekendBonusEventStrategy(" + _bonusId + ")"; }

    /// The buff of an entry id; empty for one that names none.
    static std::string BuffIDFor(const std::string& calendarID);
    const std::string& BonusID() const { return _bonusId; }

protected:
    void Inject(Injector& inject) override;

private:
    std::string GetBonusID() const;
    void RefreshBuff();

    std::shared_ptr<PlayerEventConfig> _eventConfig;
    std::string _bonusId;
    Ref<BuffManager> _buffManager;
    Ref<foundation::TimeManager> _timeManager;
    Ref<ShopAvailability> _shopAvailability;
};

/// An entry with no effect of its own in the game ("tamselEvent"); others only ask whether it runs.
class MiniEventStrategy final : public IEventStrategy {
public:
    explicit MiniEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig);

    Task<bool> IsEventPrerequisitesMet(CancellationToken token) override;
    Task<bool> PreloadEvent(CancellationToken token) override;
    Task<> StartupEvent(CancellationToken token) override;
    Task<> ResumeEvent(CancellationToken token) override;
    Task<> StopEvent(CancellationToken token) override;
    Task<> CleanupEvent(CancellationToken token) override;
    std::string ToString() const override { return "MiniEventStrategy"; }

private:
    std::shared_ptr<PlayerEventConfig> _eventConfig;
};

} // namespace game
