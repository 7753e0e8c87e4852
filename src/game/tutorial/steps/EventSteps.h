#pragma once

#include "game/tutorial/TutorialNode.h"
#include "game/tutorial/steps/GiftGuidance.h"

namespace engine {
class Button;
}

namespace game {

class EggSlotEntity;
class EggSlotEntityPool;
class EventEntityPool;
class EventIntroController;
class EventUnlockerEntity;
class FishEntity;
class FishEntityPool;
class FoodPotEntity;
class FoodPotEntityPool;
class DecorSlotEntity;
class DecorSlotEntityPool;
class GachaController;
class GachaEntity;
class GachaEntityPool;
class GiftEntityPool;
class HudFoodPotViewController;
class InventoryManager;
class MainHudController;
class PlayerEventDataHelper;
class PlayerEventHudController;
class PlayerEventHudView;
class PlayerEventStrategy;
class PopupLimiter;

/// A step of a player event's own tutorial. It shares the first-time tutorial's dialog panel, keeps out of
/// the scene loader's analytics, and knows the event that runs it and the view's continue button.
///
/// Every step begins alike: once active, it starts when its prerequisites are met, and otherwise does what
/// `OnPrerequisitesUnmet` says, which is to be skipped unless the step waits for something instead.
class PlayerEventTutorialNode : public TutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialNode>& fields);

    /// The list hands over the event before it activates anything.
    void InitProcess(std::shared_ptr<PlayerEventStrategy> eventStrategy) {
        _eventStrategy = std::move(eventStrategy);
    }

    Task<> ActiveNode(CancellationToken token) final;

protected:
    bool ShouldLogSceneAnalytics() const override { return false; }
    void Inject(Injector& inject) override;
    /// Finds what the step works on, and asks the list to start the step.
    virtual bool IsPrerequisitesMet() = 0;
    /// Runs without being awaited, on the step's own token.
    virtual Task<> StartUpAsync() = 0;
    virtual void OnPrerequisitesUnmet() { CompleteTutorial(true); }
    /// Null before the event is preloaded.
    std::shared_ptr<PlayerEventDataHelper> EventDataHelper() const;
    /// The first chest of the running event, or nothing.
    Ref<EventUnlockerEntity> FindUnlocker(const EventEntityPool& pool) const;

    Ref<Button> _continueButton;
    std::shared_ptr<PlayerEventStrategy> _eventStrategy;
};

/// Shows the event's chest and speaks, then opens the event's intro, where the player follows or skips the
/// tutorial. Closing the intro without a choice counts as following it.
class PlayerEventTutorialActivation final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialActivation>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    Task<> StartUpAsync() override;
    void OnContinueButtonClicked();
    Task<> ShowIntroAsync();
    void OnShowTutorialHandle();
    void OnSkipTutorialHandle();

    float _delayToActiveContinuebutton = 1;
    /// Set once the intro has had its answer, either way.
    bool _introAnswered = false;
    Ref<EventIntroController> _eventIntroController;
    Ref<EventEntityPool> _eventEntityPool;
    Ref<PopupLimiter> _popupLimiter;
    Ref<EventUnlockerEntity> _unlockerEntity;
};

/// Open the gifts that hold the event's tickets. The book's button waits meanwhile.
class PlayerEventTutorialCollectTicket final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialCollectTicket>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    void OnPrerequisitesUnmet() override;
    void OnGiftSpawnedHandle(const std::string& giftGUID);
    Task<> StartUpAsync() override;
    void OnGiftCollectedHandle(const std::string& entityGUID);

    GiftGuidance _gifts;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<MainHudController> _mainHudController;
};

/// Tap the event's chest open.
class PlayerEventTutorialTapSetUnlocker final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialTapSetUnlocker>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    Task<> StartUpAsync() override;
    void OnSetUnlockerOpen();

    Ref<EventEntityPool> _eventEntityPool;
    Ref<EventUnlockerEntity> _unlockerEntity;
};

/// Dig once on the crab's event board; the step gives a ticket when the player has none.
class PlayerEventTutorialUseTicket final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialUseTicket>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    void OnPrerequisitesUnmet() override;
    void OnRoomUnlockedHandle(int roomID);
    Task<> StartUpAsync() override;
    void OnGachaDiggedHandle(const std::string& ticketID);

    Ref<GachaEntityPool> _gachaEntityPool;
    Ref<InventoryManager> _inventoryManager;
    Ref<GachaEntity> _gachaEntity;
};

} // namespace game
