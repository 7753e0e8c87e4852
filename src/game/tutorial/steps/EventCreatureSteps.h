#pragma once

#include "game/tutorial/steps/EventSteps.h"

namespace game {

/// Hatch an egg of the event's species; any hatch ends it.
class PlayerEventTutorialHatchEgg final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialHatchEgg>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    void OnPrerequisitesUnmet() override;
    void OnEggReadyToHatchHandle(const std::string& slotGUID);
    Task<> StartUpAsync() override;
    void OnEggHatchedHandle(const std::string& speciesID);

    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    std::vector<Ref<EggSlotEntity>> _readyToHatchEggSlots;
};

/// Feed an event fish at the event's pot.
class PlayerEventTutorialFeedFish final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialFeedFish>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    Task<> StartUpAsync() override;
    void OnFishFedHandle(const Ref<FishEntity>& fishEntity);

    Ref<FishEntityPool> _fishEntityPool;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    Ref<HudFoodPotViewController> _foodPotViewController;
    Ref<FoodPotEntity> _foodPotEntity;
    Ref<FishEntity> _toFedFish;
};

/// Collect the yield of the event's decoration, which the step makes ready at once.
class PlayerEventTutorialCollectFood final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialCollectFood>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    void OnPrerequisitesUnmet() override;
    Task<> StartUpAsync() override;
    void OnDecorYieldCollectedHandle(const std::pair<Ref<DecorSlotEntity>, std::string>& harvest);

    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<DecorSlotEntity> _decorSlotEntity;
};

/// Release a grown event fish; it waits for the first one to grow up.
class PlayerEventTutorialReleaseFish final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialReleaseFish>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    void OnPrerequisitesUnmet() override;
    void OnFishMatureHandle(const std::string& fishGUID);
    Task<> StartUpAsync() override;
    void OnFishReleasedHandle(const Ref<FishEntity>& fishEntity);

    Ref<FishEntityPool> _fishEntityPool;
    Ref<FishEntity> _fishToRelease;
};

/// Open the event's milestones from its strip on the HUD, once the crab's screen has closed.
class PlayerEventTutorialMilestone final : public PlayerEventTutorialNode {
public:
    static void Describe(Fields<PlayerEventTutorialMilestone>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet() override;
    Task<> StartUpAsync() override;
    void OnMilestoneViewedHandle();

    Ref<PlayerEventHudController> _playerEventHudController;
    Ref<GachaController> _gachaController;
    Ref<PlayerEventHudView> _playerEventHudView;
};

} // namespace game
