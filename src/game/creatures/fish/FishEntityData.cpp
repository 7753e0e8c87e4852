/*
 * Works out when a fish may eat, whether it is grown and what its panel offers, from its saved
 * record, its species' sheet and the clock. Initialise must run before the feeding and stage
 * methods, which read the record and the sheet without a null check. Hunger is not stored as a
 * flag: it follows from the last feeding's time stamp and the cooldown, or from the Hungry state.
 * State, interactable flag and diet are changed through setters that raise an event, while writes
 * to the record raise none. The tag action is a shared object stepped from here until it reports
 * that it is done.
 */
#include "game/creatures/fish/FishEntityData.h"

#include "foundation/TimeManager.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/progression/BuffManager.h"
#include "game/world/decor/abilities/AbilityManager.h"

namespace game {
namespace {

const RegisterComponent<FishEntityData> REGISTERED;

constexpr int HUNGRY_CHECK_CAP = 3;

} // namespace

namespace FishGrowStagesExtension {

std::optional<std::string> GetLocalisationKey(FishGrowStages stage) {
    switch (stage) {
    case FishGrowStages::Baby: return "Baby";
    case FishGrowStages::Juvenile: return "Juvenile";
    case FishGrowStages::Adult: return "Adult";
    }
    return std::nullopt;
}

} // namespace FishGrowStagesExtension

void FishEntityData::Inject(Injector& inject) {
    inject(_timeManager, _fishConfigs, _buffManager);
    // Without this manager the feeding cooldown simply gets no discount.
    inject.Optional(_abilityManager);
}

void FishEntityData::Initialise(std::shared_ptr<SetStatsItem> set, std::shared_ptr<EntityStatsItem> species,
                                std::shared_ptr<EntityBucketFishData> bucket, int playerLevel) {
    _setData = std::move(set);
    _sheetData = std::move(species);
    _bucketData = std::move(bucket);
    if (playerLevel == 1) {
        // The first fish of a new player circle the first pot, and are hungry again soon.
        _lanePreference = LanePreferences::AroundFoodPot1;
        // Being 0 or more, this value overrides the worked-out cooldown in FeedCooldown, so buffs
        // and discounts do not touch it.
        _feedCooldown = _fishConfigs->FEED_CD_AT_LEVEL_1;
    }
    // While this is false, FishEntityMovement does not let a pointer or hint hold the fish.
    AllDataInitialised = false;
}

bool FishEntityData::HasFlag(std::string_view flag) const {
    return _sheetData && std::ranges::find(_sheetData->flags, flag) != _sheetData->flags.end();
}

int FishEntityData::FeedCooldown() const {
    if (_feedCooldown >= 0)
        return _feedCooldown;
    // In single precision and in this order, as the cooldowns have always been worked out.
    const float buffMultiplier = _buffManager ? _buffManager->GetMultiplier(BuffTypes::TimeFish) : 1;
    const float discount =
        _abilityManager && _setData ? _abilityManager->GetDiscountedMultiplier(_setData->id) : 1;
    // A multiplier of 0.5, a time of 75 and a discount of 1 give 37.5, floored to 37.
    const float cooldown = buffMultiplier * static_cast<float>(_sheetData->time) * discount;
    return static_cast<int>(std::floor(cooldown));
}

int FishEntityData::FeedingCountDown() const {
    // A record of long ago, or one made hungry on purpose, holds 0: work in 64 bits and then clamp.
    const int64_t left = static_cast<int64_t>(FeedCooldown()) + _bucketData->feedTimeStamp -
                         _timeManager->GetCurrentTimestamp();
    return static_cast<int>(
        std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int FishEntityData::HungryCheckFSM() const {
    if (Mature())
        return std::numeric_limits<int>::max();
    // A countdown of 500 reads as 3, while 2 and -10 pass unchanged.
    return std::min(FeedingCountDown(), HUNGRY_CHECK_CAP);
}

bool FishEntityData::IsHungry() const {
    return _fishState == FishStates::Hungry || FeedingCountDown() < 1;
}

bool FishEntityData::Mature() const {
    // With a hunger of 4, stage 3 still grows and stage 4 is mature.
    return _bucketData->stage >= _sheetData->hunger;
}

int FishEntityData::FishMaxStage() const {
    return _sheetData->hunger;
}

int FishEntityData::FishFeedStage() const {
    return _bucketData->stage;
}

FishGrowStages FishEntityData::GrowStage() const {
    return GrowStageOf(_bucketData->stage);
}

void FishEntityData::SetStage(int stage, int64_t timeStamp) {
    _bucketData->stage = stage;
    _bucketData->feedTimeStamp = timeStamp;
}

void FishEntityData::ForceHungry() {
    _bucketData->feedTimeStamp = 0;
}

void FishEntityData::ChangeFishState(FishStates state) {
    // A fish on its way out has been paid for: a bump, an ink cloud or the end of a meal must not
    // bring it back.
    if (_fishState == FishStates::Releasing)
        return;
    _fishState = state;
    // Raised even when the new state equals the old one, so listeners must bear repeats.
    OnStateChange.Raise();
}

void FishEntityData::SetInteractable(bool interactable) {
    _interactable = interactable;
    OnInteractableChange.Raise();
}

bool FishEntityData::IsSafe() const {
    if (!AvoidTransform)
        return true;
    // At exactly SAFE_DISTANCE the fish still has to flee.
    return glm::distance(AvoidTransform->Position(), GetNode().Position()) > _fishConfigs->SAFE_DISTANCE;
}

bool FishEntityData::IsFollowingALeader() const {
    if (!FollowingLeader || !FollowingTransform)
        return false;
    const Ref<FishEntityData>& leader = FollowingLeader->DataComp();
    // A leader that stops being interactable or sociable loses its followers here, though their
    // references to it remain.
    return leader && leader->Interactable() && leader->Sociable;
}

bool FishEntityData::HaveALeaderUnderDragging() const {
    return FollowingLeader && FollowingLeader->DataComp() && FollowingLeader->DataComp()->Dragging();
}

const std::string& FishEntityData::DietItemID() {
    // An empty id means not chosen yet, so setting an empty one brings back the set's food at the
    // next read. This filling raises no OnDietChanged.
    if (_dietItemID.empty())
        _dietItemID = BaseDietItemID();
    return _dietItemID;
}

std::string FishEntityData::BaseDietItemID() const {
    return _setData ? _setData->validFood : "";
}

void FishEntityData::SetDietItemID(std::string id) {
    _dietItemID = std::move(id);
    OnDietChanged.Raise();
}

std::string FishEntityData::ActionTextBasedOnState() const {
    // Tested first, since a mature fish's countdown can also have run out and would otherwise
    // offer feeding.
    if (Mature())
        return "RELEASE";
    if (_fishState == FishStates::Hungry || FeedingCountDown() < 1)
        return "FEED";
    return "";
}

void FishEntityData::EnterTagAction() {
    if (const auto action = ActiveTagAction)
        action->OnEnter();
}

void FishEntityData::UpdatingTagAction() {
    // Held here, for the action may clear itself from the fish while it runs.
    if (const auto action = ActiveTagAction; action && action->OnUpdate()) {
        action->OnExit();
        // OnExit may already have put another action in place, which must not be wiped.
        if (ActiveTagAction == action)
            ActiveTagAction = nullptr;
    }
}

bool FishEntityData::WaitingTagActionFinish() {
    if (!ActiveTagAction)
        return true;
    // This steps the action itself, so calling UpdatingTagAction as well in the same frame would
    // advance it twice.
    UpdatingTagAction();
    return !ActiveTagAction;
}

void FishEntityData::TerminateTagAction() {
    if (const auto action = ActiveTagAction)
        action->TerminateAction();
}

} // namespace game
