/*
 * Feeding or releasing an event fish pays event experience here, in an amount looked up per
 * species. ManualStart fetches the event's helpers and registers two handlers with the feed and
 * release managers; each handler forwards to a method that either declines the fish or passes its
 * reward to AddEventXP. That raises the saved progress at once, while the HUD catches up after a
 * flying widget's animation. Cleanup removes both handlers and then the HUD.
 */
#include "game/events/PlayerEventScoreProvider.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventHud.h"
#include "game/events/PlayerEventMilestoneManager.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/FishRewards.h"
#include "game/shop/ShopPackManager.h"

namespace game {

// Adapts one member function of the provider to the handler interface, so a single class serves
// both feeding and release. It keeps a plain reference, so it must not be called once the provider
// is gone.
class PlayerEventScoreProvider::Override final : public Object, public XPRewardHandler {
public:
    using Handler = bool (PlayerEventScoreProvider::*)(const EntityStatsItem&, Vec2, int);

    Override(PlayerEventScoreProvider& provider, Handler handler) : _provider(provider), _handler(handler) {}

    bool HandleXPReward(const EntityStatsItem& fish, Vec2 screenPosition, int xp) override {
        return (_provider.*_handler)(fish, screenPosition, xp);
    }

private:
    PlayerEventScoreProvider& _provider;
    Handler _handler;
};

std::shared_ptr<PlayerEventScoreProvider>
PlayerEventScoreProvider::Factory::Create(std::shared_ptr<PlayerEventConfig> eventConfig) {
    return OwningContext()->Create<PlayerEventScoreProvider>(std::move(eventConfig));
}

PlayerEventScoreProvider::PlayerEventScoreProvider(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _eventConfig(std::move(eventConfig)),
      _feedOverride(std::make_shared<Override>(*this, &PlayerEventScoreProvider::GiveFeedXpForEventFish)),
      _releaseOverride(
          std::make_shared<Override>(*this, &PlayerEventScoreProvider::GiveReleaseXpForEventFish)) {}

void PlayerEventScoreProvider::Inject(Injector& inject) {
    inject(_analyticsManager, _flyingWidgetController, _feedRewardManager, _releaseRewardManager,
           _shopPackManager, _hudController);
}

Task<> PlayerEventScoreProvider::ManualStart(std::shared_ptr<PlayerEventStrategy> eventStrategy,
                                             CancellationToken token) {
    // Both helpers are set before the handlers are registered, because a reward may arrive while
    // the HUD is still loading and AddEventXP uses the milestone manager without a null check.
    _dataHelper = eventStrategy->DataHelper();
    _milestoneManager = eventStrategy->MilestoneManager();
    _feedRewardManager->RegisterRewardOverride(Ref<XPRewardHandler>(_feedOverride.get()));
    _releaseRewardManager->RegisterRewardOverride(Ref<XPRewardHandler>(_releaseOverride.get()));
    co_await _hudController->ShowUIForEvent(_milestoneManager, token);
    // Cancelling skips only the score; the handlers stay registered until Cleanup.
    if (token.IsCancelled())
        co_return;
    _hudController->SetScore(_milestoneManager->CurrentXpThisLevel(), _eventConfig->progress->eventLevel);
}

Task<> PlayerEventScoreProvider::Cleanup() {
    _feedRewardManager->DeregisiterRewardOverride(Ref<XPRewardHandler>(_feedOverride.get()));
    _releaseRewardManager->DeregisiterRewardOverride(Ref<XPRewardHandler>(_releaseOverride.get()));
    co_await _hudController->Cleanup();
}

// The unnamed last argument, the ordinary experience, is ignored. False means that nothing was
// added here, as happens for other fish or before ManualStart.
bool PlayerEventScoreProvider::GiveFeedXpForEventFish(const EntityStatsItem& fish, Vec2 screenPos, int) {
    if (!_dataHelper || !_dataHelper->IsEventFish(fish))
        return false;
    AddEventXP(_dataHelper->GetRewardsForSpecies(fish).FeedXP, screenPos);
    return true;
}

bool PlayerEventScoreProvider::GiveReleaseXpForEventFish(const EntityStatsItem& fish, Vec2 screenPos, int) {
    if (!_dataHelper || !_dataHelper->IsEventFish(fish))
        return false;
    AddEventXP(_dataHelper->GetRewardsForSpecies(fish).ReleaseXP, screenPos);
    return true;
}

void PlayerEventScoreProvider::AddEventXP(int xp, Vec2 screenPos) {
    PlayerEventProgress& progress = *_eventConfig->progress;
    progress.eventXP += xp;
    const int maxLevel = _milestoneManager->MaxLevel();
    // Experience is a running total that levels never use up. With totals of 100 for level 3 and
    // 150 for level 4, a player at level 2 with 90 who gains 70 has 160, so the loop runs twice
    // and reports 3, then 4. At the top level experience still grows, but nothing is reported.
    while (progress.eventLevel < maxLevel &&
           progress.eventXP >= _milestoneManager->GetTotalXPRequiredForLevel(progress.eventLevel + 1)) {
        progress.eventLevel = std::min(progress.eventLevel + 1, maxLevel);
        // Unlock states are refreshed before the broadcast, so its listeners find the new
        // milestone already updated.
        _milestoneManager->RefreshMilestoneUnlockState(_eventConfig);
        _analyticsManager->LogEvent("EventReachedMilestone",
                                    {{"EventID", _eventConfig->eventID},
                                     {"PlayerEventLevel", std::to_string(progress.eventLevel)},
                                     {"EventSet", _eventConfig->ConfigSetID()},
                                     {"IsLooped", progress.loopableSetID ? "True" : "False"}});
        MessagePost::Broadcast(MessageIDs::OnEventMilestoneReached, progress.eventLevel);
        _shopPackManager->ReloadEventListItems({});
    }
    FlyEventXP(xp, screenPos).Forget();
}

Task<> PlayerEventScoreProvider::FlyEventXP(int xp, Vec2 screenPos) {
    // The HUD gets only this gain, and only after the animation, so it can briefly trail the saved
    // total.
    co_await _flyingWidgetController->AnimateFlyingWidgetAsync(ItemInfo::EventXP(xp), screenPos);
    _hudController->AddXP(xp);
}

} // namespace game
