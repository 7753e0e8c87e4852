#pragma once

#include "game/Prelude.h"

namespace foundation {
class AnalyticsManager;
}

namespace game {

class EntityStatsItem;
class FishFeedRewardManager;
class FishReleaseRewardManager;
class HudFlyingWidgetViewController;
class PlayerEventConfig;
class PlayerEventDataHelper;
class PlayerEventHudController;
class PlayerEventMilestoneManager;
class PlayerEventStrategy;
class ShopPackManager;

/// Turns the feeding and release of event fish into event experience in place of the player's own,
/// climbs the event's milestone track with it, and shows the event's HUD.
class PlayerEventScoreProvider final : public Object {
public:
    /// Makes one for an event.
    class Factory final : public Object {
    public:
        std::shared_ptr<PlayerEventScoreProvider> Create(std::shared_ptr<PlayerEventConfig> eventConfig);
    };

    explicit PlayerEventScoreProvider(std::shared_ptr<PlayerEventConfig> eventConfig);

    /// Takes over the experience of event fish, and shows the event's HUD.
    Task<> ManualStart(std::shared_ptr<PlayerEventStrategy> eventStrategy, CancellationToken token);
    /// Gives the experience back, and unloads the HUD.
    Task<> Cleanup();

    /// True when it took the experience of the feeding.
    bool GiveFeedXpForEventFish(const EntityStatsItem& fish, Vec2 screenPos, int defaultXp);
    bool GiveReleaseXpForEventFish(const EntityStatsItem& fish, Vec2 screenPos, int defaultXp);
    /// Adds the experience, and reports every milestone that it reaches, in order.
    void AddEventXP(int xp, Vec2 screenPos);

protected:
    void Inject(Injector& inject) override;

private:
    /// Hands the experience of one kind of reward to the provider.
    class Override;

    Task<> FlyEventXP(int xp, Vec2 screenPos);

    std::shared_ptr<PlayerEventConfig> _eventConfig;
    std::shared_ptr<PlayerEventDataHelper> _dataHelper;
    std::shared_ptr<PlayerEventMilestoneManager> _milestoneManager;
    std::shared_ptr<Override> _feedOverride;
    std::shared_ptr<Override> _releaseOverride;

    Ref<PlayerEventHudController> _hudController;
    Ref<foundation::AnalyticsManager> _analyticsManager;
    Ref<HudFlyingWidgetViewController> _flyingWidgetController;
    Ref<FishFeedRewardManager> _feedRewardManager;
    Ref<FishReleaseRewardManager> _releaseRewardManager;
    Ref<ShopPackManager> _shopPackManager;
};

} // namespace game
