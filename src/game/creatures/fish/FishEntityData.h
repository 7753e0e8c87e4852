#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishStates.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/world/EntityInterfaces.h"

namespace foundation {
class TimeManager;
}

namespace game {

class AbilityManager;
class BuffManager;
class EntityStatsItem;
class FishEntityLeaderAI;
class FoodPotEntity;
class FishEntityTagAction;
class SetStatsItem;
struct EntityBucketFishData;

/// What a fish is and what it is doing: its species, its saved record, its state, and the working
/// fields that its other components share.
class FishEntityData final : public Component {
public:
    static void Describe(Fields<FishEntityData>&) {}

    void Initialise(std::shared_ptr<SetStatsItem> set, std::shared_ptr<EntityStatsItem> species,
                    std::shared_ptr<EntityBucketFishData> bucket, int playerLevel);

    const std::shared_ptr<EntityStatsItem>& SheetData() const { return _sheetData; }
    const std::shared_ptr<SetStatsItem>& SetData() const { return _setData; }
    /// The fish's record in the save; writes go straight into it.
    const std::shared_ptr<EntityBucketFishData>& BucketData() const { return _bucketData; }
    bool HasFlag(std::string_view flag) const;

    /// Seconds from one feeding to the next.
    int FeedCooldown() const;
    void SetFeedCooldown(int seconds) { _feedCooldown = seconds; }
    /// Seconds until the fish may eat again; 0 or less once it may.
    int FeedingCountDown() const;
    /// The countdown as the behaviour sees it: at most 3, and never running out for a mature fish.
    int HungryCheckFSM() const;
    bool IsHungry() const;
    bool Mature() const;
    int FishMaxStage() const;
    int FishFeedStage() const;
    FishGrowStages GrowStage() const;
    /// Writes both fields of the record and nothing else.
    void SetStage(int stage, int64_t timeStamp);
    /// Lets the countdown run out at once.
    void ForceHungry();

    FishStates FishState() const { return _fishState; }
    /// Once a fish is being released, nothing changes its state again.
    void ChangeFishState(FishStates state);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool Sociable = false;
    LanePreferences LanePreference() const { return _lanePreference; }
    void SetLanePreference(LanePreferences preference) { _lanePreference = preference; }

    bool Dragging() const { return DragPos.has_value(); }
    bool IsSafe() const;
    bool IsFollowingALeader() const;
    bool HaveALeaderUnderDragging() const;

    /// Fills itself with the set's food when first read.
    const std::string& DietItemID();
    std::string BaseDietItemID() const;
    void SetDietItemID(std::string id);
    /// The key of the action that the fish's panel offers, or empty.
    std::string ActionTextBasedOnState() const;

    bool IsTagActionActive() const { return ActiveTagAction != nullptr; }
    void EnterTagAction();
    void UpdatingTagAction();
    bool WaitingTagActionFinish();
    void TerminateTagAction();

    const FishConfigs& Configs() const { return *_fishConfigs; }

    /// Raised after the state, the interactable flag or the diet changes.
    Event<> OnStateChange;
    Event<> OnInteractableChange;
    Event<> OnDietChanged;

    /// False from set-up until the fish starts.
    bool AllDataInitialised = false;
    /// Where the pointer is in the world while the fish is dragged.
    std::optional<Vec2> DragPos;
    /// What a defending fish flees from.
    Ref<Node> AvoidTransform;
    Ref<FoodPotEntity> BookedFoodSpot;
    std::optional<Vec2> FoodSpotSeatDir;
    Ref<FishEntityLeaderAI> FollowingLeader;
    Ref<Node> FollowingTransform;
    /// The booked lane, given by the lane manager.
    std::optional<game::SwimLaneInfo> SwimLaneInfo;
    std::shared_ptr<FishEntityTagAction> ActiveTagAction;
    std::optional<Vec2> ReleasePos;
    /// The way ahead; the first point is the next to reach.
    std::deque<Vec2> PathRoutine;

private:
    void Inject(Injector& inject) override;

    Ref<TimeManager> _timeManager;
    std::shared_ptr<FishConfigs> _fishConfigs;
    Ref<BuffManager> _buffManager;
    Ref<AbilityManager> _abilityManager;

    std::shared_ptr<EntityStatsItem> _sheetData;
    std::shared_ptr<SetStatsItem> _setData;
    std::shared_ptr<EntityBucketFishData> _bucketData;
    FishStates _fishState = FishStates::Relaxing;
    std::string _dietItemID;
    int _feedCooldown = -1;
    bool _interactable = false;
    LanePreferences _lanePreference = LanePreferences::Normal;
};

} // namespace game
