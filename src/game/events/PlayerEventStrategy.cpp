/*
 * Carries one calendar event from preload through resume and stop to cleanup. Preloading builds
 * the data helper, milestone track and score provider that the later steps use. Resuming waits for
 * a clear map, starts listening, puts out the chest while it is unopened, marks the fish and eggs
 * of the set and shows the event's food pot; stopping pays the milestones and turns event items
 * back into ordinary ones. The stage bits and the progress record in the shared config decide
 * which one-time steps are still due, so a repeated resume does not start the event over. Fish
 * created or released in between arrive as messages and are handled against the same state.
 */
#include "game/events/PlayerEventStrategy.h"

#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/IAudioController.h"
#include "game/aquapedia/gacha/GachaController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/ForcedItemManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/events/EventGlow.h"
#include "game/events/EventPanels.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/MapView.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/shop/ShopMenu.h"
#include "game/tutorial/PlayerEventTutorialView.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEventEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/unlockers/EventUnlockerEntity.h"

namespace game {
namespace {

// Keys of the two pots in the pool's dictionary. A pot missing under its key makes the show and
// hide steps log an error and do nothing else.
constexpr std::string_view IN_EVENT_FOOD_POT = "InEventFoodPot";
constexpr std::string_view OUT_EVENT_FOOD_POT = "OutEventFoodPot";
constexpr std::string_view FOOD_POT_NOT_FOUND =
    "Not Found in PlayerEventStrategy, cannot find FoodPotEventEntity in _foodPotEntityPool";

} // namespace

// The config is shared, not copied: stage bits and progress written here are seen by its other
// holders. It is used at once, so it must not be null.
PlayerEventStrategy::PlayerEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig)
    : _eventConfig(std::move(eventConfig)) {
    // Reads the entry's configuration, and throws for one that makes no sense.
    _eventConfig->SetupConfigData();
}

void PlayerEventStrategy::Inject(Injector& inject) {
    inject(_startRequirements, _configuration, _dataHelperFactory, _scoreProviderFactory,
           _milestoneManagerFactory);
    inject(_gameData, _playerLevelManager, _eggSlotEntityPool, _fishEntityPool, _decorSlotEntityPool,
           _foodPotEntityPool, _giftEntityPool, _eventEntityPool, _decorManager, _inventoryManager,
           _globalEntitySpawner, _glowFactory, _timeManager, _masterCancellation, _gachaController,
           _forcedItemManager, _shopMenuController, _mapViewController, _analyticsManager, _audioController);
    inject(_eventIntroController, _eventEndController, _tutorialViewController);
}

// An event without a calendar entry counts as inactive, so ResumeEvent returns early for it.
bool PlayerEventStrategy::IsEventActive() const {
    const auto& calendarItem = _eventConfig->calendarConfig;
    return calendarItem && calendarItem->IsActiveAt(_timeManager->GetCurrentTimestamp());
}

bool PlayerEventStrategy::IsStageFlagSet(EventStages stage) const {
    const auto bits = static_cast<int32_t>(stage);
    // Compares with the whole mask, not with zero, so a stage of several bits needs all of them.
    // With unlockStep 5, stage 4 gives 5 & 4 = 4 and passes, while stage 6 also gives 4, which is
    // not 6, and fails.
    return (_eventConfig->unlockStep & bits) == bits;
}

void PlayerEventStrategy::SetStageFlag(EventStages stage, bool isSet) {
    const auto bits = static_cast<int32_t>(stage);
    // Touches the bits of this stage alone: setting 2 in 5 gives 7, and clearing 4 in 7 leaves 3.
    _eventConfig->unlockStep = isSet ? _eventConfig->unlockStep | bits : _eventConfig->unlockStep & ~bits;
}

// Before the event is preloaded there is no data helper, and no decoration counts as an event one.
bool PlayerEventStrategy::IsEventDecor(const std::string& decorSpeciesID) const {
    return _dataHelper && _dataHelper->IsEventDecor(decorSpeciesID);
}

bool PlayerEventStrategy::IsTutorialSkippable() const {
    // The running event is filed here by StopEvent at its end, so its own unfinished tutorial does
    // not count. Entries without a record are passed over.
    return std::ranges::any_of(_gameData->eventData.previousEvents, [](const auto& entry) {
        return entry.second && entry.second->tutorialCompleted;
    });
}

void PlayerEventStrategy::OnTutorialCompleteHandle() {
    _eventConfig->progress->tutorialCompleted = true;
    // Leaves an empty set, not an unset one, which is the form PreloadEvent also establishes.
    _eventConfig->sentAnalyticsEvents = IDSet{};
}

void PlayerEventStrategy::TerminateTutorials(bool skipped) {
    // Without a skip the flag stays as it was, so an unfinished tutorial starts again at the next
    // resume. The progress record may be absent here.
    if (skipped && _eventConfig->progress)
        _eventConfig->progress->tutorialCompleted = true;
    // The unloading runs by itself, and the caller does not wait for it.
    _tutorialViewController->TerminateSelf().Forget();
}

// Adds one entry per chest, each with a count of 1: an amount of 3 appends three entries, not one
// entry of 3. Zero or a negative amount appends nothing.
void PlayerEventStrategy::AddChestsToSpawnList(std::vector<ItemInfo>& itemsToSpawn,
                                               const std::string& chestID, int amount) {
    for (int i = 0; i < amount; ++i) {
        itemsToSpawn.push_back(ItemInfo(chestID, 1));
    }
}

// Tests the map at this moment without waiting. ResumeEvent waits for it separately, because the
// map can be covered again by then.
Task<bool> PlayerEventStrategy::IsEventPrerequisitesMet(CancellationToken) {
    co_return _startRequirements->IsPlayerEventPrerequisitesMet() && !_mapViewController->MapObscured();
}

Task<bool> PlayerEventStrategy::PreloadEvent(CancellationToken token) {
    // A second preload would replace helpers that other objects may already have taken from the
    // getters.
    if (_isPreloaded)
        throw std::logic_error("Attempting to preload an event " + _eventConfig->eventID +
                               " that has already been preloaded");
    // Filled in only when unset, so a set that already holds entries is kept.
    if (!_eventConfig->sentAnalyticsEvents)
        _eventConfig->sentAnalyticsEvents = IDSet{};
    if (!_eventConfig->completedTutorials)
        _eventConfig->completedTutorials = IDSet{};

    // Set before the first suspension, so that a second call made while the data is still loading
    // throws as well.
    _isPreloaded = true;
    _milestoneManager = _milestoneManagerFactory->Create();
    _dataHelper = _dataHelperFactory->Create(_eventConfig);
    // The score provider is created only after the data has loaded. On failure it stays null,
    // which StopEvent allows for.
    if (!co_await _dataHelper->PreloadEvent(token))
        co_return false;
    _scoreProvider = _scoreProviderFactory->Create(_eventConfig);
    // A cancellation during the load reports failure even though the helpers now exist.
    co_return !token.IsCancelled();
}

// Nothing belongs to the first start alone: steps due once are guarded by stage flags inside
// ResumeEvent.
Task<> PlayerEventStrategy::StartupEvent(CancellationToken) {
    co_return;
}

// Sets the event up on the map, at its first start and at later ones alike. Cancellation is caught
// inside, so the caller sees an ordinary completion and cannot tell how far the set-up came.
Task<> PlayerEventStrategy::ResumeEvent(CancellationToken token) {
    _hasPlayerJustFinishedEvent = false;
    if (!IsEventActive())
        co_return;
    // Held in the coroutine's frame, this share keeps the strategy alive across the waits below,
    // and it is handed to the helpers as well.
    const auto self = std::static_pointer_cast<PlayerEventStrategy>(shared_from_this());
    try {
        co_await WaitWhile([this] { return _mapViewController->MapObscured(); }, token);
        token.ThrowIfCancelled();
        // Asked again because the event may have run out while the map was covered.
        if (!IsEventActive())
            co_return;

        // Listening starts before the awaits that follow, so fish created while those are pending
        // are handled too.
        SetupListeners();
        Ref<EventUnlockerEntity> unlocker;
        // Until the chest is opened, a later start puts it out again; once the flag is set, no
        // further chest appears.
        if (!IsStageFlagSet(EventStages::ChestsOpen)) {
            unlocker = co_await CreateEventUnlocker(token);
            // Registered under a fresh id in the event pool, where RemoveEventUnlockers looks for
            // chests still shut at the end.
            if (unlocker)
                _eventEntityPool->RegisterEntity(SceneEntitySpawner::NewGuid(), Ref<SceneEntity>(unlocker));
        }

        co_await _milestoneManager->ManualStart(self, _eventConfig, token);
        co_await _scoreProvider->ManualStart(self, token);

        const std::string& setID = _dataHelper->EventSpeciesSetID();
        // OnSpeciesCreated covers fish that appear from now on; this pass covers those already in
        // the scene.
        for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish({}, setID))
            MarkFishInEvent(*fish);
        // Eggs get the glow alone, since the event diet is set on fish.
        for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->GetInSceneEggSlots({}, setID))
            AttachGlow(*slot);

        _gachaController->SetupEventGacha();
        co_await ShowEventFoodpot(std::string(IN_EVENT_FOOD_POT));
        token.ThrowIfCancelled();
        // The shop sets itself up alongside; neither the tutorial nor the chest waits for it.
        _shopMenuController->SetupEventShopAsync(token).Forget();

        if (!_eventConfig->progress->tutorialCompleted) {
            // The tutorial leads the player to the chest.
            co_await _tutorialViewController->StartUp(
                std::static_pointer_cast<PlayerEventStrategy>(shared_from_this()), token);
        } else if (unlocker) {
            // Taps are enabled after the appearance has finished, so the chest cannot be opened
            // halfway through it.
            co_await unlocker->ShowUp();
            unlocker->EnableTap();
        }
    } catch (const Cancelled&) {
        // What was set up so far stays; the event goes on at the next start.
    }
}

// Fills the chest from the configured amounts, spawns it at the event's marker and reports the
// start once. An empty result is no failure for ResumeEvent, which carries on without a chest.
Task<Ref<EventUnlockerEntity>> PlayerEventStrategy::CreateEventUnlocker(CancellationToken token) {
    token.ThrowIfCancelled();
    const EventSpawnAmounts& spawns = _configuration->EventStartSpawns;
    const std::shared_ptr<EntityStatsItem> firstFish = _dataHelper->GetFirstFish();

    std::vector<ItemInfo> items;
    // One entry for each starter stage, so three stages give three entries. OnSpeciesCreated later
    // reads the same list to give the fish their stages, which ties the two together.
    AddChestsToSpawnList(items, "I_E_" + firstFish->id, static_cast<int>(spawns.StarterFishStages.size()));
    const auto& decor = _dataHelper->FirstEventDecorItem();
    // Without a decoration of the starting yield, the chest holds none rather than an empty item.
    if (decor)
        AddChestsToSpawnList(items, decor->id, spawns.DecorChests);
    else
        Log::Warning("Event {} has no decoration for its chest", _eventConfig->eventID);
    // Food goes in as a single entry that carries its count, unlike the entries above, which
    // repeat with a count of 1.
    items.push_back(ItemInfo(_dataHelper->EventFood(), spawns.FoodChests));

    std::vector<std::string> texts;
    for (const ItemInfo& item : items)
        texts.push_back(item.ToString());
    Log::Info("<color=cyan>Spawning event unlocker entity:{}</color>", Text::Join(texts, " | "));
    _audioController->PlayAudioEvent("SFX/sfx_spawn_event_entity");

    const auto* markers =
        _globalEntitySpawner->GetSceneMarkerManager()->GetMarkerOfType(SceneMarkerTypes::EventSet);
    if (!markers || markers->empty()) {
        // A map without the event's place offers no chest; the event then runs without one.
        Log::Error("The map has no EventSet marker for the chest of event {}", _eventConfig->eventID);
        co_return Ref<EventUnlockerEntity>();
    }
    // With several markers on the map the first one is used.
    const Vec2 position = markers->front()->Position;
    const Ref<EventUnlockerEntity> unlocker =
        co_await _globalEntitySpawner->GetSceneEntitySpawner()->SpawnEventUnlockerAsync(firstFish->set, items,
                                                                                        position);
    // Returning here keeps the start of the event from being flagged and logged when no chest came
    // into being.
    if (!unlocker)
        co_return unlocker;
    // Opening the chest is what counts as starting the event: HasPlayerStartedEvent reads this
    // flag, and StopEvent needs it to show the end panel and file the event.
    unlocker->OnOpenAction.Add(this, [this] { SetStageFlag(EventStages::ChestsOpen, true); });

    // The chest can be created anew at several starts, but this flag lets the event be logged at
    // the first of them only.
    if (!IsStageFlagSet(EventStages::SetUnlockerCreated)) {
        SetStageFlag(EventStages::SetUnlockerCreated, true);
        _analyticsManager->LogEvent(
            "EventStarted", {{"EventID", _eventConfig->eventID},
                             {"PlayerLevel", static_cast<double>(_playerLevelManager->FractionalLevel())},
                             {"EventSet", _eventConfig->ConfigSetID()},
                             {"IsLooped", _eventConfig->progress->loopableSetID ? "True" : "False"}});
    }
    co_return unlocker;
}

void PlayerEventStrategy::SetupListeners() {
    MessagePost::Listen(MessageIDs::OnSpeciesCreated, this, &PlayerEventStrategy::OnSpeciesCreated);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &PlayerEventStrategy::OnSpeciesReleased);
    // Follows the saved flag, so a player who was given the ticket before a restart has the
    // support again.
    _forcedItemManager->EnableEventTicketSupport(IsStageFlagSet(EventStages::EventTicketGiven));
    _dataHelper->EnableEventCraftingCosts();
}

// Undoes SetupListeners. Ticket support goes off whatever the flag says, and the helper is checked
// because an event may be cleaned up without having been preloaded.
void PlayerEventStrategy::CleanupListeners() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesCreated, this, &PlayerEventStrategy::OnSpeciesCreated);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &PlayerEventStrategy::OnSpeciesReleased);
    _forcedItemManager->EnableEventTicketSupport(false);
    if (_dataHelper)
        _dataHelper->DisableEventCraftingCosts();
}

// Counts event fish and gives the first ones their configured stages. With three stages, the fish
// with index 0 to 2 take stages[0] to stages[2]; for the fourth, 3 + 1 > 3 sets FishUpgraded, and
// it keeps its own stage, as do those after it. The glow and the event diet go to each event fish
// regardless.
void PlayerEventStrategy::OnSpeciesCreated(Ref<FishEntity> fish) {
    if (!fish || !_dataHelper->IsEventFish(*fish))
        return;
    PlayerEventProgress& progress = *_eventConfig->progress;
    const int index = progress.eventFishSpawnedCount++;
    if (!IsStageFlagSet(EventStages::FishUpgraded)) {
        const auto& stages = _configuration->EventStartSpawns.StarterFishStages;
        if (index + 1 > static_cast<int>(stages.size()))
            SetStageFlag(EventStages::FishUpgraded, true);
        else
            fish->ForceSetStage(stages[static_cast<size_t>(index)]);
    }
    MarkFishInEvent(*fish);
}

// Rewards the first released event fish only; once EventTicketGiven is set, later releases return
// at the top.
void PlayerEventStrategy::OnSpeciesReleased(Ref<FishEntity> fish) {
    if (!fish || IsStageFlagSet(EventStages::EventTicketGiven) ||
        !_dataHelper->IsEventFish(fish->SpeciesID()))
        return;
    const std::string id = fish->EntityId();
    // The fish is leaving, so its glow is taken out of the list by entity id.
    if (const auto glow = std::ranges::find(_eventGlowList, id, &decltype(_eventGlowList)::value_type::first);
        glow != _eventGlowList.end()) {
        // The glow may already have gone, in which case the reference is empty and the entry alone
        // is dropped.
        if (glow->second)
            glow->second->GetNode().Destroy();
        _eventGlowList.erase(glow);
    }
    GiveExtraRewardAfterRelease(fish, _masterCancellation->Token()).Forget();
    // Set at once rather than when the gift appears, so a second fish released during the wait
    // earns no second ticket.
    SetStageFlag(EventStages::EventTicketGiven, true);
}

Task<> PlayerEventStrategy::GiveExtraRewardAfterRelease(Ref<FishEntity> fish, CancellationToken token) {
    // Read before the wait, because the fish and its node are gone afterwards and the gift has to
    // appear where the fish was.
    const Vec2 position = fish->GetNode().Position();
    // The reference turns empty once the fish has been destroyed, which is the signal to go on.
    co_await WaitUntil([fish] { return !fish; }, token);
    token.ThrowIfCancelled();
    Log::Info("Give extra rewards (an event ticket) for the first released event fish");
    _globalEntitySpawner->GetSceneEntitySpawner()->SpawnGiftGroup({ItemInfo::EventTicket(1)}, position,
                                                                  GiftGroupAnimTypes::SpreadingAround, false);
    // SetupListeners saw the flag unset in this session, so the support has to be switched on
    // here.
    _forcedItemManager->EnableEventTicketSupport(true);
}

void PlayerEventStrategy::MarkFishInEvent(FishEntity& fish) {
    AttachGlow(fish);
    // Starts from the base diet, not the current one, so marking a fish twice gives the same
    // result and MarkFishOutOfEvent can restore the base diet directly.
    const std::string baseDiet = fish.Data()->BaseDietItemID();
    fish.Data()->SetDietItemID(
        ItemInfo::ConvertEventItemID(baseDiet, ItemInfo::FOOD_ID, ItemInfo::EVENT_FOOD_ID));
}

void PlayerEventStrategy::MarkFishOutOfEvent(FishEntity& fish) {
    RemoveGlows(fish);
    fish.Data()->SetDietItemID(fish.Data()->BaseDietItemID());
}

// Hangs a glow under the entity and notes it by id in the glow list. Entities that cannot glow, or
// have no target to hang it on, are left alone.
void PlayerEventStrategy::AttachGlow(SceneEntity& entity) {
    auto* glowable = dynamic_cast<IGlowableEntity*>(&entity);
    if (!glowable || !glowable->GlowTargetTransform())
        return;
    // One glow to an entity, also when the event is resumed a second time.
    RemoveGlows(entity);
    const Ref<EventGlow> glow = _glowFactory->CreateUnder(glowable->GlowTargetTransform());
    // Fish and decoration slots share one way of scaling; whatever else can glow is scaled like an
    // egg.
    if (dynamic_cast<FishEntity*>(&entity) || dynamic_cast<DecorSlotEntity*>(&entity))
        glow->ApplyScale(*glowable, _masterCancellation->Token());
    else
        glow->ApplyEggScale(*glowable, _masterCancellation->Token());
    _eventGlowList.emplace_back(glowable->EntityId(), glow);
}

void PlayerEventStrategy::RemoveGlows(SceneEntity& entity) {
    auto* glowable = dynamic_cast<IGlowableEntity*>(&entity);
    if (!glowable || !glowable->GlowTargetTransform())
        return;
    // Searches the entity's children instead of the list, hidden ones included, so a glow the list
    // does not know is removed as well.
    for (const Ref<EventGlow>& glow :
         glowable->GlowTargetTransform()->GetAllInChildren<EventGlow>(Inactive::Include))
        glow->GetNode().Destroy();
    // Matches by id, so all entries of this entity go together.
    std::erase_if(_eventGlowList,
                  [id = glowable->EntityId()](const auto& entry) { return entry.first == id; });
}

// A missing key and an entity of another type both end as an empty reference, so callers need a
// single check.
Ref<FoodPotEventEntity> PlayerEventStrategy::FindEventFoodpot(const std::string& foodpotGUID) const {
    const Ref<FoodPotEventEntity> pot =
        _foodPotEntityPool->EntityDict().ValueOr(foodpotGUID).As<FoodPotEventEntity>();
    if (!pot)
        Log::Error("{}", FOOD_POT_NOT_FOUND);
    return pot;
}

// Takes the id by value, because the coroutine can outlast the caller's temporary string.
Task<> PlayerEventStrategy::ShowEventFoodpot(std::string foodpotGUID) {
    const Ref<FoodPotEventEntity> pot = FindEventFoodpot(foodpotGUID);
    if (!pot)
        co_return;
    // Refreshed while still hidden, before the pot is switched on and its effect plays.
    RefreshEventFoodpots();
    pot->GetNode().SetActive(true);
    co_await pot->PlaySpawnEffect();
}

Task<> PlayerEventStrategy::HideEventFoodpot(std::string foodpotGUID) {
    const Ref<FoodPotEventEntity> pot = FindEventFoodpot(foodpotGUID);
    if (!pot)
        co_return;
    RefreshEventFoodpots();
    // The pot is switched off by the effect's callback, not before it, so that the effect can be
    // seen. The reference is checked again because the pot may be gone by then.
    co_await pot->PlayDespawnEffect([pot] {
        if (pot)
            pot->GetNode().SetActive(false);
    });
}

void PlayerEventStrategy::RefreshEventFoodpots() {
    const auto& pots = _foodPotEntityPool->EntityDict();
    const Ref<FoodPotEventEntity> in = pots.ValueOr(std::string(IN_EVENT_FOOD_POT)).As<FoodPotEventEntity>();
    const Ref<FoodPotEventEntity> out =
        pots.ValueOr(std::string(OUT_EVENT_FOOD_POT)).As<FoodPotEventEntity>();
    // Both pots are needed: if one is missing, the other is not refreshed either.
    if (!in || !out) {
        Log::Error("{}", FOOD_POT_NOT_FOUND);
        return;
    }
    in->RefreshWithBucketData(nullptr);
    out->RefreshWithBucketData(nullptr);
}

// Ends the event in a set order: milestones are paid first, then the end panel is shown, then
// event items are converted and the entities removed, and last the event is filed.
Task<> PlayerEventStrategy::StopEvent(CancellationToken token) {
    _hasPlayerJustFinishedEvent = true;
    if (_milestoneManager) {
        // An event that ended while the game was closed was never resumed, so its track is not built yet:
        // build it from the save, so that the milestones the player reached are still paid.
        if (!_milestoneManager->IsBuilt() && _eventConfig->milestone && _eventConfig->progress &&
            _dataHelper) {
            const auto self = std::static_pointer_cast<PlayerEventStrategy>(shared_from_this());
            co_await _milestoneManager->ManualStart(self, _eventConfig, token);
        }
        // Paid before the conversions below, so that event items among the rewards can still be
        // turned into ordinary ones.
        _milestoneManager->ClaimAllRewards();
    }
    _mapViewController->CloseDecorMenu();
    // A player who never opened the chest sees no end panel.
    if (IsStageFlagSet(EventStages::ChestsOpen)) {
        co_await _eventEndController->ShowEndAsync(
            std::static_pointer_cast<PlayerEventStrategy>(shared_from_this()), token);
    }
    if (_scoreProvider)
        co_await _scoreProvider->Cleanup();

    RemoveEventGlows();
    ConvertEventDecorations();
    ConvertEventFood();
    _gachaController->CleanupEventGacha();
    _shopMenuController->CleanupEventShop();
    ConvertEventCraftingItems();
    RemoveEventGifts();
    RemoveEventUnlockers(*_eventEntityPool);
    // Passing false leaves the completion flag as the player left it.
    TerminateTutorials(false);
    co_await HideEventFoodpot(std::string(IN_EVENT_FOOD_POT));
    // The record is read before this event is filed below, so the first event to be filed still
    // finds it empty and brings out the other pot.
    if (_gameData->eventData.previousEvents.empty())
        co_await ShowEventFoodpot(std::string(OUT_EVENT_FOOD_POT));

    // An event whose chest stayed shut keeps its calendar entry and is not filed as a previous
    // one.
    if (IsStageFlagSet(EventStages::ChestsOpen)) {
        _eventConfig->SetCalendarConfig(nullptr);
        // Keyed by event id, so a later run under the same id replaces the earlier record.
        _gameData->eventData.previousEvents[_eventConfig->eventID] = _eventConfig->progress;
    }
}

void PlayerEventStrategy::RemoveEventGlows() {
    // Without a preloaded helper the event's set is unknown, and there is nothing to search for.
    // The conversions below return early for the same reason.
    if (!_dataHelper)
        return;
    const std::string& setID = _dataHelper->EventSpeciesSetID();
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish({}, setID))
        MarkFishOutOfEvent(*fish);
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->GetInSceneEggSlots({}, setID))
        RemoveGlows(*slot);
}

// Covers decorations in two places, those standing in slots and those in storage. A placed one
// also has its slot refreshed so that the display follows the changed record; a stored one has no
// display to update.
void PlayerEventStrategy::ConvertEventDecorations() {
    if (!_dataHelper)
        return;
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->GetInSceneDecorSlots()) {
        if (!slot->HasDecorDisplayChild())
            continue;
        const auto& record = slot->DecorDisplayChild()->DecorData();
        if (!record || !_dataHelper->IsEventDecor(record->speciesID))
            continue;
        DecorManager::ConvertEventDecorDataToNonEvent(*record);
        slot->RefreshDecorInSlot();
    }
    for (const auto& record : _gameData->storedData.decors)
        if (record && _dataHelper->IsEventDecor(record->speciesID))
            DecorManager::ConvertEventDecorDataToNonEvent(*record);
}

void PlayerEventStrategy::ConvertEventFood() {
    if (!_dataHelper)
        return;
    auto& food = _gameData->itemData.foodDict;
    const std::string& eventFood = _dataHelper->EventFood();
    if (!food.contains(eventFood))
        return;
    // Exchanged one for one: 12 of the event food become 12 of the ordinary food. The count has to
    // be read before the entry is erased.
    const int count = food.ValueOr(eventFood);
    _gameData->itemData.TryModifyAmount(_dataHelper->NonEventFood(), count);
    food.erase(eventFood);
}

void PlayerEventStrategy::ConvertEventCraftingItems() {
    if (!_dataHelper)
        return;
    for (const auto& item : _dataHelper->EventCraftingItems()) {
        const int count = _inventoryManager->GetItemCount(ItemInfo(item->id));
        if (count < 1)
            continue;
        // The event item goes first, whether or not it has an ordinary counterpart to be credited
        // below.
        _gameData->itemData.craftingItemDict.erase(item->id);
        if (item->outsideEventItem.empty()) {
            Log::Error("The event crafting item {} names no ordinary item, and {} of it are lost", item->id,
                       count);
            continue;
        }
        _inventoryManager->TryModifyAmount(ItemInfo(item->outsideEventItem, count));
    }
}

// Works in two passes: the first takes the event mark and look off the gifts and collects them,
// the second destroys them. Gifts holding a summoning stone survive, now as ordinary gifts.
void PlayerEventStrategy::RemoveEventGifts() {
    std::vector<Ref<GiftEntity>> eventGifts;
    for (const Ref<GiftEntity>& gift : _giftEntityPool->Entities()) {
        const auto& record = gift->BucketData();
        if (!record || !record->isEventReward)
            continue;
        record->isEventReward = false;
        gift->RefreshSkin();
        eventGifts.push_back(gift);
    }
    // The reference is tested again because a gift may have gone since it was collected.
    for (const Ref<GiftEntity>& gift : eventGifts)
        if (gift && gift->RewardItem().ItemType() != ItemType::SummoningStone)
            gift->DestroySelf();
}

void PlayerEventStrategy::RemoveEventUnlockers(const EventEntityPool& pool) {
    // The pool can hold other kinds of event entity; the cast picks out the chests.
    for (const Ref<SceneEntity>& entity : pool.Entities())
        if (const auto unlocker = entity.As<EventUnlockerEntity>())
            unlocker->DestroySelf();
}

// Listening, ticket support and event crafting costs end here, not in StopEvent.
Task<> PlayerEventStrategy::CleanupEvent(CancellationToken) {
    CleanupListeners();
    co_return;
}

// Starts the event over for testing. It calls the helper's preload directly, because PreloadEvent
// here throws the second time, and it does so before ResumeEvent, which reads the progress record.
Task<> PlayerEventStrategy::DebugRestartProgress(CancellationToken token) {
    TerminateTutorials(false);
    _eventConfig->progress = nullptr;
    _eventConfig->unlockStep = 0;
    _eventConfig->completedTutorials = IDSet{};
    co_await _dataHelper->PreloadEvent(token);
    co_await ResumeEvent(token);
}

void PlayerEventStrategy::DebugShowIntroPanel() {
    _eventIntroController
        ->ShowIntroAsync(std::static_pointer_cast<PlayerEventStrategy>(shared_from_this()), {}, {},
                         _masterCancellation->Token())
        .Forget();
}

// Opens the panel by itself: unlike StopEvent, this pays no milestones and converts nothing.
void PlayerEventStrategy::DebugShowEndingPanel() {
    _eventEndController
        ->ShowEndAsync(std::static_pointer_cast<PlayerEventStrategy>(shared_from_this()),
                       _masterCancellation->Token())
        .Forget();
}

} // namespace game
