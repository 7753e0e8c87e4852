/*
 * Runs the developers' cheat screen. The controller listens for two input actions, one that opens
 * or closes the screen and one that resets the game; the panel inside the screen ties its tabs,
 * buttons and lists to the game's managers. A button names an action, OnCreated checks that name
 * against the table at the top, and a tap goes through RunAction to the matching method, with
 * failures kept inside Guarded. Lists carry their data as text: the Populate methods write rows
 * that begin with an id, and ChosenID cuts that id out again, so the two sides must keep one
 * format.
 */
#include "game/menus/DebugMenu.h"

#include "engine/io/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/IDatabaseTable.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/characters/HCCharacter.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraTimeManager.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventHud.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventMilestoneManager.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/ReviewPrompt.h"
#include "game/menus/Notifications.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionStrategy.h"
#include "game/missions/XPController.h"
#include "game/progression/BuffManager.h"
#include "game/progression/FishRewards.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PeloraLeaderboardManager.h"
#include "game/progression/PeloraStatisticsManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/GameCore.h"
#include "game/shell/InputControls.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/shop/ShopPackManager.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/TutorialView.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "platform/IPlatformServer.h"

namespace game {
namespace {

const RegisterComponent<DebugMenuView, DebugMenuButton, DebugPanel> REGISTERED;

// Stands in for the rows of an empty list. ChosenID compares against it, so a list that shows it
// yields no id.
constexpr char NONE_AVAILABLE[] = "None available";
/// How far the rows under a set's header stand in.
constexpr char INDENT[] = "        ";
// Lengths in seconds: ten seconds, ten minutes (10 × 60) and ten hours (10 × 3600). The first also
// serves DebugApplyBuff when no length is typed.
constexpr int BUFF_SHORT_SECONDS = 10;
constexpr int BUFF_MEDIUM_SECONDS = 600;
constexpr int BUFF_LONG_SECONDS = 36000;
constexpr float RELEASE_BEFORE_COLLECT_SECONDS = 3;
/// The growth stages that a fish of every stage is shown at.
constexpr std::array GROWTH_STAGES{1, 2, 3};

using Action = void (DebugPanel::*)();

/// Every action of the panel by the name that the screen's buttons give.
const std::vector<std::pair<std::string, Action>>& Actions() {
    // Built on the first call and kept. The text is the contract with the screen's data: a button
    // finds its method by exact match, so a renamed entry needs the same change in the data.
    static const std::vector<std::pair<std::string, Action>> actions{
        {"DebugCheatTimeByAnHour", &DebugPanel::DebugCheatTimeByAnHour},
        {"DebugCheatTimeBy24Hours", &DebugPanel::DebugCheatTimeBy24Hours},
        {"DebugCheatTimeBySeconds", &DebugPanel::DebugCheatTimeBySeconds},
        {"DebugSpawnAllFish", &DebugPanel::DebugSpawnAllFish},
        {"DebugSpawnFishByID", &DebugPanel::DebugSpawnFishByID},
        {"DebugSpawnFishAllStagesByID", &DebugPanel::DebugSpawnFishAllStagesByID},
        {"DebugSpawnFishBySet", &DebugPanel::DebugSpawnFishBySet},
        {"DebugSpawnAnEgg", &DebugPanel::DebugSpawnAnEgg},
        {"DebugMatureAllFish", &DebugPanel::DebugMatureAllFish},
        {"DebugFeedAllFish", &DebugPanel::DebugFeedAllFish},
        {"DebugReleaseAllFish", &DebugPanel::DebugReleaseAllFish},
        {"DebugReleaseAInvisibleFish", &DebugPanel::DebugReleaseAInvisibleFish},
        {"DebugReleaseAllAndCollect", &DebugPanel::DebugReleaseAllAndCollect},
        {"DebugAmphibiansToLog", &DebugPanel::DebugAmphibiansToLog},
        {"DebugForceHatchAllEggs", &DebugPanel::DebugForceHatchAllEggs},
        {"DebugCollectAllGifts", &DebugPanel::DebugCollectAllGifts},
        {"DebugChangeBrookBehaviour", &DebugPanel::DebugChangeBrookBehaviour},
        {"DebugCreateAndAddRandomDecorToInventory", &DebugPanel::DebugCreateAndAddRandomDecorToInventory},
        {"DebugAddAllDecorItemsToInventory", &DebugPanel::DebugAddAllDecorItemsToInventory},
        {"DebugAddDecorByIDToInventory", &DebugPanel::DebugAddDecorByIDToInventory},
        {"DebugAddDecorSetByIDToInventory", &DebugPanel::DebugAddDecorSetByIDToInventory},
        {"DebugUnlockAllDecorSlots", &DebugPanel::DebugUnlockAllDecorSlots},
        {"DebugUpgradeAllDecors", &DebugPanel::DebugUpgradeAllDecors},
        {"DebugForceAllYieldsReady", &DebugPanel::DebugForceAllYieldsReady},
        {"DebugCollectAllReadyYields", &DebugPanel::DebugCollectAllReadyYields},
        {"DebugForceAllDecorYieldAndCollect", &DebugPanel::DebugForceAllDecorYieldAndCollect},
        {"DebugGive10Keys", &DebugPanel::DebugGive10Keys},
        {"DebugGive10PremiumAndNormalTickets", &DebugPanel::DebugGive10PremiumAndNormalTickets},
        {"DebugAddFoodPotFoodItemToInventory", &DebugPanel::DebugAddFoodPotFoodItemToInventory},
        {"DebugAddItemByID", &DebugPanel::DebugAddItemByID},
        {"DebugAddSoftCurrency", &DebugPanel::DebugAddSoftCurrency},
        {"DebugAddHardCurrency", &DebugPanel::DebugAddHardCurrency},
        {"DebugAddXP", &DebugPanel::DebugAddXP},
        {"DebugShowALevelUp", &DebugPanel::DebugShowALevelUp},
        {"DebugApply10SBuff", &DebugPanel::DebugApply10SBuff},
        {"DebugApply10MBuff", &DebugPanel::DebugApply10MBuff},
        {"DebugApply10hBuff", &DebugPanel::DebugApply10hBuff},
        {"DebugApplyBuff", &DebugPanel::DebugApplyBuff},
        {"DebugClearAllBuff", &DebugPanel::DebugClearAllBuff},
        {"DebugAddEventXP", &DebugPanel::DebugAddEventXP},
        {"DebugReachNextEventMilestone", &DebugPanel::DebugReachNextEventMilestone},
        {"DebugRestartEventProcess", &DebugPanel::DebugRestartEventProcess},
        {"DebugTerminateEventTutorials", &DebugPanel::DebugTerminateEventTutorials},
        {"DebugShowEventIntro", &DebugPanel::DebugShowEventIntro},
        {"DebugShowEventEnding", &DebugPanel::DebugShowEventEnding},
        {"DebugStartThemeEvent", &DebugPanel::DebugStartThemeEvent},
        {"DebugCompleteTurtleCurrentMissions", &DebugPanel::DebugCompleteTurtleCurrentMissions},
        {"DebugCompleteCrabCurrentMissions", &DebugPanel::DebugCompleteCrabCurrentMissions},
        {"DebugCompleteAllTurtleMissionsOfActiveType",
         &DebugPanel::DebugCompleteAllTurtleMissionsOfActiveType},
        {"DebugCompleteAllCrabMissionsOfActiveType", &DebugPanel::DebugCompleteAllCrabMissionsOfActiveType},
        {"DebugStartNewMissionWithID", &DebugPanel::DebugStartNewMissionWithID},
        {"DebugCompleteMissionWithID", &DebugPanel::DebugCompleteMissionWithID},
        {"DebugCompleteAllTutorials", &DebugPanel::DebugCompleteAllTutorials},
        {"DebugSetSoftGuidanceInfo", &DebugPanel::DebugSetSoftGuidanceInfo},
        {"DebugUnlockAllRooms", &DebugPanel::DebugUnlockAllRooms},
        {"TogglePlatformOnlineMode", &DebugPanel::TogglePlatformOnlineMode},
        {"DebugRequestNotifications", &DebugPanel::DebugRequestNotifications},
        {"DebugShowReviewPrompt", &DebugPanel::DebugShowReviewPrompt},
        {"DebugResetAchievements", &DebugPanel::DebugResetAchievements},
        {"DebugResetLeaderboard", &DebugPanel::DebugResetLeaderboard},
        {"DebugOpenSupportArticle", &DebugPanel::DebugOpenSupportArticle},
        {"Crash", &DebugPanel::Crash},
    };
    return actions;
}

} // namespace

// ApplyRandomBuff draws from these ids and passes the drawn one on unchecked, so an entry has to
// be an id that the buff manager knows.
const std::vector<std::string> DebugPanel::BUFF_LIST{"B_XP", "B_C",    "B_E", "B_FOOD",
                                                     "B_D",  "B_FISH", "B_A", "B_MINIXP"};

// The view and the controller.

void DebugMenuView::Describe(Fields<DebugMenuView>& fields) {
    fields.Include<ChildSceneView>();
}

void DebugMenuController::Inject(Injector& inject) {
    // This override replaces the base's, so the base's own references have to be asked for here
    // too.
    ChildSceneControllerBase<DebugMenuView>::Inject(inject);
    inject(_inputControls, _buildConfiguration, _gameCore);
}

Task<bool> DebugMenuController::PreStartController(CancellationToken) {
    // Bound at the controller's start and not with the view, because the first press has to be
    // heard while no view is loaded.
    _inputControls->DebugMenu().Performed.AddUnique(this, &DebugMenuController::HandleDebugButton);
    _inputControls->ResetGameButton().Performed.AddUnique(this, &DebugMenuController::HandleResetButton);
    return Completed(true);
}

Task<> DebugMenuController::Cleanup() {
    // Both handlers go before the base is awaited, so neither input can reach the controller while
    // the base's cleanup is under way.
    _inputControls->DebugMenu().Performed.Remove(this, &DebugMenuController::HandleDebugButton);
    _inputControls->ResetGameButton().Performed.Remove(this, &DebugMenuController::HandleResetButton);
    co_await ChildSceneControllerBase<DebugMenuView>::Cleanup();
}

void DebugMenuController::HandleDebugButton() {
    // An open menu closes whatever the build allows; only opening asks the configuration. Both
    // tasks are left to run by themselves, as this plain input handler cannot await them.
    if (IsLoaded())
        UnloadView().Forget();
    else if (_buildConfiguration->DebugMenuEnabled())
        ShowUI(MasterCancellationToken()).Forget();
}

void DebugMenuController::HandleResetButton() {
    if (_buildConfiguration->DebugMenuEnabled())
        _gameCore->Reset(false);
}

// The panel: its lists.

void DebugPanel::ActionButton::Describe(Fields<ActionButton>& fields) {
    fields.Add("action", &ActionButton::action);
    fields.Add("button", &ActionButton::button);
}

void DebugPanel::Page::Describe(Fields<Page>& fields) {
    fields.Add("tab", &Page::tab);
    fields.Add("page", &Page::page);
}

void DebugPanel::DaysButton::Describe(Fields<DaysButton>& fields) {
    fields.Add("button", &DaysButton::button);
    fields.Add("days", &DaysButton::days);
}

// The quoted names are the keys that the screen's data uses and differ from the members' names, as
// "view" does from _debugMenuView. A new control needs its line here as well as its member.
void DebugPanel::Describe(Fields<DebugPanel>& fields) {
    fields.Add("view", &DebugPanel::_debugMenuView);
    fields.Add("pages", &DebugPanel::_pages);
    fields.Add("actions", &DebugPanel::_actions);
    fields.Add("spawnEggByID", &DebugPanel::_spawnEggByIDDropdown);
    fields.Add("spawnFishByID", &DebugPanel::_spawnFishByIDDropdown);
    fields.Add("spawnFishAllStagesByID", &DebugPanel::_spawnFishAllStagesByIDDropdown);
    fields.Add("spawnSetByID", &DebugPanel::_spawnSetByIDDropdown);
    fields.Add("spawnDecorByID", &DebugPanel::_spawnDecorByIDDropdown);
    fields.Add("spawnDecorSetByID", &DebugPanel::_spawnDecorSetByIDDropdown);
    fields.Add("missionIDInput", &DebugPanel::_missionIDInputField);
    fields.Add("activeMissionID", &DebugPanel::_activeMissionIDDropdown);
    fields.Add("foodPotItemAmountInput", &DebugPanel::_foodPotItemAmountInputField);
    fields.Add("foodPotItemID", &DebugPanel::_foodPotItemIDDropdown);
    fields.Add("buffID", &DebugPanel::_buffIDDropdown);
    fields.Add("buffLastSecondsInput", &DebugPanel::_buffLastSecondsInput);
    fields.Add("softGuidanceType", &DebugPanel::_softGuidanceTypeDropdown);
    fields.Add("eventTheme", &DebugPanel::_eventThemeDropdown);
    fields.Add("eventThemeSecondsInput", &DebugPanel::_eventThemeSecondsInputField);
    fields.Add("eventXPInput", &DebugPanel::_eventXPInputField);
    fields.Add("supportArticle", &DebugPanel::_supportArticle);
    fields.Add("brookBehaviour", &DebugPanel::_brookBehaviourDropdown);
    fields.Add("brookDays", &DebugPanel::_brookDayButtons);
    fields.Add("timeSecondsInput", &DebugPanel::_timeSecondsInputField);
    fields.Add("itemIDInput", &DebugPanel::_itemIDInputField);
    fields.Add("softCurrencyInput", &DebugPanel::_softCurrencyInputField);
    fields.Add("hardCurrencyInput", &DebugPanel::_hardCurrencyInputField);
    fields.Add("xpInput", &DebugPanel::_xpInputField);
}

void DebugPanel::Inject(Injector& inject) {
    inject(_speciesTable, _sceneEntitySpawner, _inventoryManager, _playerLevelManager, _decorManager,
           _timeManager, _currencyManager, _fishEntityPool, _fishReleaseRewardManager, _xpController,
           _tutorialViewController, _missionManager, _decorSlotEntityPool, _eggSlotEntityPool,
           _giftEntityPool, _buffManager);
    inject(_platformServer, _reviewPromptViewController, _notificationManager, _statisticsManager,
           _leaderboardManager, _softGuidanceManager, _localisationProvider, _setTable, _decorTable,
           _decorSetTable, _sceneExpansionManager, _hcCharacterEntityController, _cameraController);
    inject(_playerEventLoader, _eventEntityPool, _shopPackManager, _analyticsManager, _supportCentreManager,
           _playerEventHudController);
}

// The names that the table holds, plus DebugModifyBrookLastDays, which takes a number and so has
// its own buttons. RunAction does not find that one and returns false for it.
std::vector<std::string> DebugPanel::ActionNames() {
    std::vector<std::string> names;
    for (const auto& [name, action] : Actions())
        names.push_back(name);
    names.emplace_back("DebugModifyBrookLastDays");
    return names;
}

void DebugPanel::OnCreated() {
    for (const Page& entry : _pages) {
        // The tab's event tells only of later changes, so the page is first set to match the tab
        // as it stands.
        entry.page->SetActive(entry.tab->IsOn());
        entry.tab->OnValueChanged.Add(this, [page = entry.page](bool on) { page->SetActive(on); });
    }
    for (const ActionButton& entry : _actions) {
        // A misspelt action stops the panel when it is created, rather than at a tap that would do
        // nothing.
        if (std::ranges::none_of(Actions(), [&](const auto& action) { return action.first == entry.action; }))
            throw std::invalid_argument("The debug panel has no action \"" + entry.action + "\"");
        entry.button->OnClick.Add(this, [this, name = entry.action] { RunAction(name); });
    }
    // These buttons carry a number of days, which the table's methods without parameters cannot
    // take, so they bypass RunAction and enter Guarded themselves.
    for (const DaysButton& entry : _brookDayButtons)
        entry.button->OnClick.Add(
            this, [this, days = entry.days] { Guarded([&] { DebugModifyBrookLastDays(days); }); });
    // The lists are filled before SkipHeaderRows runs, since that reads their rows at once to
    // choose the first selection.
    PopulateSpawnFishByIDDropdown(_spawnFishByIDDropdown);
    PopulateSpawnFishByIDDropdown(_spawnEggByIDDropdown);
    PopulateSpawnFishByIDDropdown(_spawnFishAllStagesByIDDropdown);
    PopulateSetDropdown();
    PopulateDecorDropdown();
    PopulateDecorSetDropdown();
    PopulateActiveMissionDropdown();
    PopulateFoodItemDropdown();
    for (const Ref<Dropdown>& dropdown : {_spawnFishByIDDropdown, _spawnEggByIDDropdown,
                                          _spawnFishAllStagesByIDDropdown, _spawnDecorByIDDropdown})
        SkipHeaderRows(dropdown);
}

void DebugPanel::Start() {
    // After the lists' own start, which shows their choices as they stand.
    for (const Ref<Dropdown>& dropdown : {_spawnFishByIDDropdown, _spawnEggByIDDropdown,
                                          _spawnFishAllStagesByIDDropdown, _spawnDecorByIDDropdown})
        dropdown->Caption()->SetText(TrimmedCaption(dropdown));
}

// True says that the name was found, not that the action worked: a failure inside Guarded is not
// reported to the caller.
bool DebugPanel::RunAction(const std::string& name) {
    const auto found = std::ranges::find(Actions(), name, &std::pair<std::string, Action>::first);
    if (found == Actions().end())
        return false;
    // A developer's action may fail in any way; the game goes on.
    Guarded([&] { (this->*found->second)(); });
    return true;
}

// Writes a header row for each set and under it the set's species, indented. A table with F1 and
// F2 in set A and F3 in set B gives five rows: A, F1, F2, B, F3.
void DebugPanel::PopulateSpawnFishByIDDropdown(const Ref<Dropdown>& dropdown) {
    auto species = _speciesTable->GetAllItemsSynchronous();
    // Sorting brings the species of a set together, or a set would get a new header at each return
    // to it. Being stable, it keeps the table's order within the set.
    std::ranges::stable_sort(species, {}, [](const auto& row) { return row->set; });
    std::vector<std::string> options;
    std::optional<std::string> lastSetNameKey;
    for (const auto& row : species) {
        // A set whose details are missing falls back to a key made from its id: "S1" gives
        // "S1_NAME".
        const std::string setNameKey =
            row->SetDetails() ? row->SetDetails()->SetNameKey() : row->set + "_NAME";
        // The empty optional equals no string, so the first row always gets its header.
        if (setNameKey != lastSetNameKey) {
            options.push_back(fmt::format("{} ({})", row->set, _localisationProvider->GetString(setNameKey)));
            lastSetNameKey = setNameKey;
        }
        // The id comes first and the name in brackets after it, because ChosenID keeps what
        // precedes the first "(".
        options.push_back(
            fmt::format("{}{} ({})", INDENT, row->id, _localisationProvider->GetString(row->name)));
    }
    if (options.empty())
        options.emplace_back(NONE_AVAILABLE);
    dropdown->SetOptions(std::move(options));
}

void DebugPanel::PopulateSetDropdown() {
    std::vector<std::string> options;
    for (const auto& set : _setTable->GetAllItemsSynchronous())
        options.push_back(
            fmt::format("{} ({})", set->id, _localisationProvider->GetString(set->SetNameKey())));
    if (options.empty())
        options.emplace_back(NONE_AVAILABLE);
    _spawnSetByIDDropdown->SetOptions(std::move(options));
}

void DebugPanel::PopulateDecorDropdown() {
    auto decorations = _decorTable->GetAllItemsSynchronous();
    const auto setNameKey = [](const DecorStatsItem& row) {
        return row.SetDetails() ? row.SetDetails()->SetNameKey() : row.setID + "_NAME";
    };
    // Sorted by the name key, the same value that decides on a header below, so that sets sharing
    // a name key share one header, which shows the set id of the first row.
    std::ranges::stable_sort(decorations, {}, [&](const auto& row) { return setNameKey(*row); });
    std::vector<std::string> options;
    std::optional<std::string> lastSetNameKey;
    for (const auto& row : decorations) {
        if (setNameKey(*row) != lastSetNameKey) {
            lastSetNameKey = setNameKey(*row);
            options.push_back(row->setID + " " + _localisationProvider->GetString(*lastSetNameKey));
        }
        options.push_back(
            fmt::format("{}{} ({})", INDENT, row->id, _localisationProvider->GetString(row->name)));
    }
    if (options.empty())
        options.emplace_back(NONE_AVAILABLE);
    _spawnDecorByIDDropdown->SetOptions(std::move(options));
}

void DebugPanel::PopulateDecorSetDropdown() {
    std::vector<std::string> options;
    for (const auto& set : _decorSetTable->GetAllItemsSynchronous())
        options.push_back(
            fmt::format("{} ({})", set->id, _localisationProvider->GetString(set->SetNameKey())));
    if (options.empty())
        options.emplace_back(NONE_AVAILABLE);
    _spawnDecorSetByIDDropdown->SetOptions(std::move(options));
}

void DebugPanel::PopulateActiveMissionDropdown() {
    std::vector<std::string> options;
    // Taken from the missions active at the call, so one that starts or ends later is not
    // reflected until the list is filled again.
    for (const auto& mission : _missionManager->ActiveMissions())
        options.push_back(mission->MissionDefinition()->ID());
    if (options.empty())
        options.emplace_back(NONE_AVAILABLE);
    _activeMissionIDDropdown->SetOptions(std::move(options));
}

void DebugPanel::PopulateFoodItemDropdown() {
    // Bare ids with no name or indent, since DebugAddFoodPotFoodItemToInventory passes the row's
    // text on as the id.
    _foodPotItemIDDropdown->SetOptions({"I_F_S001", "I_F_S006", "I_F_S004", "I_F_S021"});
}

void DebugPanel::SkipHeaderRows(const Ref<Dropdown>& dropdown) {
    // The first row is a set's header; the list starts on the first species under it.
    if (dropdown->Options().size() > 1)
        dropdown->SetValueWithoutNotify(1);
    // The parameter refers to OnCreated's loop variable, which is gone when a choice is made, so
    // the handler captures a reference of its own.
    const Ref<Dropdown> list = dropdown;
    dropdown->OnValueChanged.Add(this, [list](int index) {
        const auto& options = list->Options();
        // A header is a row without the indent that has a row after it. With the rows A, F1, F2,
        // B, F3, choosing B at 3 moves on to F3 at 4. The last row never counts as a header, so
        // index + 1 stays in range.
        const bool header = index < static_cast<int>(options.size()) && !options[index].starts_with(INDENT) &&
                            index + 1 < static_cast<int>(options.size());
        // The value is set silently, so the handler does not run a second time for the row it
        // picked itself.
        if (header && options.size() > 1)
            list->SetValueWithoutNotify(index + 1);
        // Written last, so that the caption shows the row finally chosen and without the indent.
        list->Caption()->SetText(TrimmedCaption(list));
    });
}

// Reads the chosen row, not the caption on the screen, so it is right even before the caption is
// updated. An index outside the rows gives an empty string.
std::string DebugPanel::TrimmedCaption(const Ref<Dropdown>& dropdown) {
    const auto& options = dropdown->Options();
    const int index = dropdown->Value();
    return index >= 0 && index < static_cast<int>(options.size()) ? Text::Trim(options[index])
                                                                  : std::string();
}

// The row "F1 (Carp)" gives "F1". Without a bracket find returns npos and substr keeps the entire
// row, as for plain mission ids.
std::string DebugPanel::ChosenID(const Ref<Dropdown>& dropdown) {
    const std::string caption = TrimmedCaption(dropdown);
    return caption == NONE_AVAILABLE ? std::string() : Text::Trim(caption.substr(0, caption.find('(')));
}

// Text that is no whole number gives nothing, and the caller decides: the currency actions then do
// nothing, the food action takes 0 and the buff action 10 seconds.
std::optional<int> DebugPanel::TypedNumber(const Ref<TextInput>& field) {
    return Text::TryParseInt(field->Text());
}

// An id that is empty or unknown falls back to a random species, so the spawn actions still work
// with nothing chosen. Null comes back only from an empty table, which is why the callers test for
// it.
std::shared_ptr<EntityStatsItem> DebugPanel::ChosenSpecies(const Ref<Dropdown>& dropdown) const {
    if (const std::string id = ChosenID(dropdown); !id.empty())
        if (auto species = _speciesTable->GetItemSynchronous(id))
            return species;
    const auto& all = _speciesTable->GetAllItemsSynchronous();
    return all.empty() ? nullptr : all[Random::Index(all.size())];
}

// Time, fish and eggs.

void DebugPanel::DebugCheatTimeByAnHour() {
    _timeManager->IncrementTimeCheated(3600);
}

void DebugPanel::DebugCheatTimeBy24Hours() {
    _timeManager->IncrementTimeCheated(86400);
}

void DebugPanel::DebugCheatTimeBySeconds() {
    if (const auto seconds = TypedNumber(_timeSecondsInputField))
        _timeManager->IncrementTimeCheated(*seconds);
}

void DebugPanel::DebugSpawnAllFish() {
    // Starts all the spawns at one position without waiting for any, so they may finish in any
    // order.
    for (const auto& species : _speciesTable->GetAllItemsSynchronous())
        _sceneEntitySpawner->SpawnFish(species->id, DEBUG_FISH_SPAWN_POSITION, {}, false).Forget();
}

void DebugPanel::DebugSpawnFishByID() {
    if (const auto species = ChosenSpecies(_spawnFishByIDDropdown))
        _sceneEntitySpawner->SpawnFish(species->id, DEBUG_FISH_SPAWN_POSITION, {}, false).Forget();
}

void DebugPanel::DebugSpawnFishAllStagesByID() {
    if (const auto species = ChosenSpecies(_spawnFishAllStagesByIDDropdown))
        SpawnFishAllStages(species->id).Forget();
}

void DebugPanel::DebugSpawnFishBySet() {
    const std::string setID = ChosenID(_spawnSetByIDDropdown);
    // The predicate keeps the rows of the chosen set; each of them gets a task of its own, so the
    // species of a set spawn side by side and not in turn.
    for (const auto& species :
         _speciesTable->GetItemsWhereSynchronous([&](const auto& row) { return row.set == setID; }))
        SpawnFishAllStages(species->id).Forget();
}

// The id is taken by value because the callers let the task run on by itself, when the row it came
// from may be gone.
Task<> DebugPanel::SpawnFishAllStages(std::string speciesID) {
    for (const int stage : GROWTH_STAGES) {
        // Awaited one at a time, so the spawn for stage 1 has ended before stage 2 is asked for.
        // The destroy token ties the spawning to the panel's life.
        const Ref<FishEntity> fish = co_await _sceneEntitySpawner->SpawnFish(
            speciesID, DEBUG_FISH_SPAWN_POSITION, DestroyToken(), false);
        // A spawn that yields no fish costs only that stage; the loop goes on with the next.
        if (!fish)
            continue;
        // The data gets the stage first; refreshed before that, the skeleton would have only the
        // old stage to go by.
        fish->Data()->BucketData()->stage = stage;
        fish->SkeletonSelector()->RefreshGrowthStage();
    }
}

void DebugPanel::DebugSpawnAnEgg() {
    if (const auto species = ChosenSpecies(_spawnEggByIDDropdown)) {
        _sceneEntitySpawner->SpawnEgg(species->id);
        Log::Info("Spawn An Egg {}", species->id);
    }
}

void DebugPanel::DebugMatureAllFish() {
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish())
        fish->ForceSetStage(fish->Data()->FishMaxStage());
}

void DebugPanel::DebugFeedAllFish() {
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish())
        fish->AI()->DebugFeedFish();
}

void DebugPanel::DebugReleaseAllFish() {
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish())
        fish->AI()->BeReleased();
}

void DebugPanel::DebugReleaseAInvisibleFish() {
    const auto& species = _speciesTable->GetAllItemsSynchronous();
    if (species.empty())
        return;
    // With no fish to take a position from, the reward is given at the camera's place, where the
    // player is looking.
    const Vec2 where = _cameraController->MainCamera()->GetNode().Position();
    _fishReleaseRewardManager->GiveRewardForFishRelease(*species[Random::Index(species.size())], where);
}

void DebugPanel::DebugReleaseAllAndCollect() {
    ReleaseAllAndCollect().Forget();
}

Task<> DebugPanel::ReleaseAllAndCollect() {
    // Released fish are given three seconds before the gifts are opened; the last step takes
    // whatever gifts are in the pool by then, older ones included.
    DebugReleaseAllFish();
    co_await Delay(RELEASE_BEFORE_COLLECT_SECONDS, DestroyToken());
    DebugCollectAllGifts();
}

void DebugPanel::DebugAmphibiansToLog() {
    // Goes through the pool's entities, not only the fish in the scene, and without a test for
    // kind: the call itself has to cope with a fish that is no amphibian.
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities())
        fish->AI()->DebugForceToLog();
}

void DebugPanel::DebugForceHatchAllEggs() {
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->GetInSceneEggSlots())
        slot->ForceReadyAndHatch();
}

void DebugPanel::DebugCollectAllGifts() {
    for (const Ref<GiftEntity>& gift : _giftEntityPool->Entities())
        gift->DebugForceOpenGift();
}

void DebugPanel::DebugChangeBrookBehaviour() {
    // The row's text is passed on as the behaviour, so the rows in the screen's data must be
    // spelled as the character's controller expects them.
    _hcCharacterEntityController->DebugChangeBehaviour(TrimmedCaption(_brookBehaviourDropdown));
}

void DebugPanel::DebugModifyBrookLastDays(int days) {
    _hcCharacterEntityController->DebugModifyHireDurationBy(days);
}

// Decorations, the inventory, currencies and experience.

void DebugPanel::DebugCreateAndAddRandomDecorToInventory() {
    _decorManager->DEBUG_CreateAndAddRandomDecorToInventory();
}

void DebugPanel::DebugAddAllDecorItemsToInventory() {
    _decorManager->DEBUG_AddAllDecorsToInventory();
}

void DebugPanel::DebugAddDecorByIDToInventory() {
    if (const std::string id = ChosenID(_spawnDecorByIDDropdown); !id.empty())
        _inventoryManager->TryModifyAmount(id, 1);
}

void DebugPanel::DebugAddDecorSetByIDToInventory() {
    const std::string setID = ChosenID(_spawnDecorSetByIDDropdown);
    for (const auto& decor :
         _decorTable->GetItemsWhereSynchronous([&](const auto& row) { return row.setID == setID; }))
        _inventoryManager->TryModifyAmount(decor->id, 1);
}

void DebugPanel::DebugUnlockAllDecorSlots() {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities()) {
        if (slot->IsUnlocked())
            continue;
        // The slot's data is changed first and the slot is then told to update, so that it finds
        // itself unlocked.
        _decorManager->MarkDecorSlotDataUnlocked(slot->GUID());
        slot->UpdateDecorSlotState();
    }
}

void DebugPanel::DebugUpgradeAllDecors() {
    // A slot may be empty, so HasDecorDisplayChild is asked before the display is used, here and
    // in the loops below.
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild())
            slot->DecorDisplayChild()->DEBUG_TryForceUpgrade();
}

void DebugPanel::DebugForceAllYieldsReady() {
    // Only makes yields ready and leaves them on the decorations; DebugCollectAllReadyYields picks
    // them up.
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild())
            slot->DecorDisplayChild()->ForceYieldReady();
}

void DebugPanel::DebugCollectAllReadyYields() {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild())
            slot->DecorDisplayChild()->CollectYield();
}

void DebugPanel::DebugForceAllDecorYieldAndCollect() {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild())
            slot->DecorDisplayChild()->DEBUG_ForceYieldAndCollect();
}

void DebugPanel::DebugGive10Keys() {
    _inventoryManager->TryModifyAmount(ItemInfo::Key(10));
}

void DebugPanel::DebugGive10PremiumAndNormalTickets() {
    _inventoryManager->TryModifyAmount(ItemInfo::Ticket(10));
    _inventoryManager->TryModifyAmount(ItemInfo::PremiumTicket(10));
}

void DebugPanel::DebugAddFoodPotFoodItemToInventory() {
    _inventoryManager->TryModifyAmount(TrimmedCaption(_foodPotItemIDDropdown),
                                       TypedNumber(_foodPotItemAmountInputField).value_or(0));
}

void DebugPanel::DebugAddItemByID() {
    // The optional carries the item out of the try, so that only the reading of the id is guarded
    // here; what TryModifyAmount throws goes on to the panel's dispatch.
    std::optional<ItemInfo> item;
    try {
        item = ItemInfo(Text::Trim(_itemIDInputField->Text()));
    } catch (const ItemTypeException& error) {
        Log::Warning("{}", error.what());
        return;
    }
    _inventoryManager->TryModifyAmount(*item);
}

void DebugPanel::DebugAddSoftCurrency() {
    if (const auto amount = TypedNumber(_softCurrencyInputField))
        _currencyManager->AddSoftCurrency(*amount);
}

void DebugPanel::DebugAddHardCurrency() {
    // The second argument names the reason for the hard currency; soft currency is added without
    // one.
    if (const auto amount = TypedNumber(_hardCurrencyInputField))
        _currencyManager->AddHardCurrency(*amount, "DEBUG");
}

void DebugPanel::DebugAddXP() {
    // Goes through the inventory, as a reward would, while DebugShowALevelUp hands its amount
    // straight to the experience controller.
    if (const auto amount = TypedNumber(_xpInputField))
        _inventoryManager->TryModifyAmount(ItemInfo::XP(*amount));
}

void DebugPanel::DebugShowALevelUp() {
    // Adds exactly what is missing: at 70 of 100 that is 30, enough to reach the next level and no
    // more.
    _xpController->AddXP(_playerLevelManager->RemainingXPToReachNextLevel());
}

void DebugPanel::ApplyRandomBuff(int seconds) {
    _buffManager->ApplyBuff(BUFF_LIST[Random::Index(BUFF_LIST.size())], seconds);
}

void DebugPanel::DebugApply10SBuff() {
    ApplyRandomBuff(BUFF_SHORT_SECONDS);
}

void DebugPanel::DebugApply10MBuff() {
    ApplyRandomBuff(BUFF_MEDIUM_SECONDS);
}

void DebugPanel::DebugApply10hBuff() {
    ApplyRandomBuff(BUFF_LONG_SECONDS);
}

void DebugPanel::DebugApplyBuff() {
    _buffManager->ApplyBuff(TrimmedCaption(_buffIDDropdown),
                            TypedNumber(_buffLastSecondsInput).value_or(BUFF_SHORT_SECONDS));
}

void DebugPanel::DebugClearAllBuff() {
    _buffManager->DebugExpireAllBuff();
}

// Missions, tutorials and services.

void DebugPanel::DebugAddEventXP() {
    if (const auto xp = TypedNumber(_eventXPInputField))
        AddEventXP(*xp);
}

void DebugPanel::AddEventXP(int xp) {
    const auto strategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy();
    if (!strategy)
        return;
    const std::shared_ptr<PlayerEventConfig>& config = strategy->EventConfig();
    // A reference into the event's own configuration, so the changes below are seen by whatever is
    // handed config, the milestone manager included.
    PlayerEventProgress& progress = *config->progress;
    const auto& milestones = strategy->MilestoneManager();
    progress.eventXP += xp;
    // The thresholds are totals, not steps. With 90 XP at level 2, and 100 and 250 needed for
    // levels 3 and 4, adding 50 gives 140: level 3 is reached, and 140 < 250 ends the loop. Adding
    // 200 gives 290 and passes both, with one announcement for each level.
    while (progress.eventLevel < milestones->MaxLevel() &&
           progress.eventXP >= milestones->GetTotalXPRequiredForLevel(progress.eventLevel + 1)) {
        progress.eventLevel = std::min(progress.eventLevel + 1, milestones->MaxLevel());
        // The unlocks are refreshed before the broadcast, so that listeners find the new
        // milestone's state up to date.
        milestones->RefreshMilestoneUnlockState(config);
        _analyticsManager->LogEvent("EventReachedMilestone",
                                    {{"EventID", config->eventID},
                                     {"PlayerEventLevel", std::to_string(progress.eventLevel)},
                                     {"EventSet", config->ConfigSetID()},
                                     {"IsLooped", progress.loopableSetID ? "True" : "False"}});
        MessagePost::Broadcast(MessageIDs::OnEventMilestoneReached, progress.eventLevel);
        _shopPackManager->ReloadEventListItems({});
    }
    // The display is told last and once, of the amount added and not of the new total.
    _playerEventHudController->AddXP(xp);
}

void DebugPanel::DebugReachNextEventMilestone() {
    const auto strategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy();
    if (!strategy)
        return;
    const PlayerEventProgress& progress = *strategy->EventConfig()->progress;
    // The total for the next level less what is already there: at level 2 with 90 XP and 100
    // needed, 10 is added. As the loop tests with >=, that is enough.
    AddEventXP(strategy->MilestoneManager()->GetTotalXPRequiredForLevel(progress.eventLevel + 1) -
               progress.eventXP);
}

void DebugPanel::DebugRestartEventProcess() {
    const auto strategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy();
    if (!strategy)
        return;
    // What the event put into the world goes before its progress restarts: its own entities, then
    // eggs, fish and decorations.
    for (const Ref<SceneEntity>& entity : _eventEntityPool->Entities())
        entity->DestroySelf();
    _eventEntityPool->CleanUp();
    // Read before the restart below; the same id picks both eggs and fish, so those of other sets
    // stay.
    const std::string setID = strategy->DataHelper()->EventSpeciesSetID();
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->GetInSceneEggSlots({}, setID))
        slot->ForceAbortion();
    for (const Ref<FishEntity>& fish : _fishEntityPool->GetInSceneFish({}, setID))
        fish->DestroySelf();
    // Decorations are not matched by set id; the strategy decides from the decoration's own id
    // whether it belongs. Only the display goes, the slot stays.
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild() &&
            strategy->IsEventDecor(slot->DecorDisplayChild()->DecorData()->speciesID))
            slot->DestroyAndReleaseDecorDisplayChild();
    strategy->DebugRestartProgress(DestroyToken()).Forget();
}

void DebugPanel::DebugTerminateEventTutorials() {
    if (const auto strategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy())
        strategy->TerminateTutorials(true);
}

void DebugPanel::DebugShowEventIntro() {
    if (const auto strategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy())
        strategy->DebugShowIntroPanel();
}

void DebugPanel::DebugShowEventEnding() {
    if (const auto strategy = _playerEventLoader->GetCurrentActivePlayerEventStrategy())
        strategy->DebugShowEndingPanel();
}

void DebugPanel::DebugStartThemeEvent() {
    // Text that is no number is a fault of the developer's, which the panel's dispatch logs.
    const int seconds = Text::ParseInt(_eventThemeSecondsInputField->Text());
    // Reached only when the seconds could be read, so a typing error starts no event and leaves
    // the menu open.
    _playerEventLoader->DebugStartThemeEvent(TrimmedCaption(_eventThemeDropdown), seconds);
    _debugMenuView->RequestClose();
}

void DebugPanel::DebugCompleteTurtleCurrentMissions() {
    // The two actions with Current in their names finish the missions now active; the two after
    // them call for all missions of the active type instead.
    _missionManager->DebugCompleteAllActiveMissions(MissionCategory::Turtle);
}

void DebugPanel::DebugCompleteCrabCurrentMissions() {
    _missionManager->DebugCompleteAllActiveMissions(MissionCategory::Crab);
}

void DebugPanel::DebugCompleteAllTurtleMissionsOfActiveType() {
    _missionManager->DebugCompleteAllMissionsInActiveType(MissionCategory::Turtle);
}

void DebugPanel::DebugCompleteAllCrabMissionsOfActiveType() {
    _missionManager->DebugCompleteAllMissionsInActiveType(MissionCategory::Crab);
}

void DebugPanel::DebugStartNewMissionWithID() {
    _missionManager->DebugStartNewMissionWithID(Text::Trim(_missionIDInputField->Text()));
}

void DebugPanel::DebugCompleteMissionWithID() {
    // With no active mission the list shows "None available", and an empty id goes to the manager.
    _missionManager->DebugCompleteMissionWithID(ChosenID(_activeMissionIDDropdown));
}

void DebugPanel::DebugCompleteAllTutorials() {
    _tutorialViewController->DebugCompleteAllTutorials();
}

void DebugPanel::DebugSetSoftGuidanceInfo() {
    const std::string caption = TrimmedCaption(_softGuidanceTypeDropdown);
    // The row's text has to spell an enumerator of SoftGuidanceType; when it does not, nothing is
    // set and the menu stays open.
    const auto type = TryParseEnum<SoftGuidanceType>(caption);
    if (!type) {
        Log::Info(
            "DebugSetSoftGuidanceInfo: {} is not a soft guidance type, please check the dropdown option.",
            caption);
        return;
    }
    _softGuidanceManager->DebugSetSoftGuidanceInfo(*type);
    _debugMenuView->RequestClose();
}

void DebugPanel::DebugUnlockAllRooms() {
    _sceneExpansionManager->DebugUnlockAllRooms();
}

void DebugPanel::TogglePlatformOnlineMode() {
    // The server's own state decides, so the toggle is right even when something else has changed
    // the mode.
    if (_platformServer->IsOnline())
        _platformServer->GoOffline();
    else
        _platformServer->GoOnline();
}

void DebugPanel::DebugRequestNotifications() {
    _notificationManager->RequestPermissionsAsync(true).Forget();
}

void DebugPanel::DebugShowReviewPrompt() {
    _reviewPromptViewController->RequestUserReview(DestroyToken());
}

void DebugPanel::DebugResetAchievements() {
    _statisticsManager->ResetAchievements();
}

void DebugPanel::DebugResetLeaderboard() {
    _leaderboardManager->ResetLeaderboard();
}

void DebugPanel::DebugOpenSupportArticle() {
    _supportCentreManager->OpenArticle(_supportArticle);
}

void DebugPanel::Crash() {
    // An exception and not a real crash: through RunAction it ends in Guarded like other failures,
    // and the game goes on.
    throw std::logic_error("The debug menu's crash is not implemented, on purpose");
}

} // namespace game
