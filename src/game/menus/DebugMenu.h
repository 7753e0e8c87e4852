#pragma once

#include "engine/math/Geometry.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"

namespace engine {
class Dropdown;
class TextInput;
class Toggle;
} // namespace engine

namespace foundation {
class AnalyticsManager;
struct BuildConfiguration;
template <class T>
class IDatabaseTable;
class ILocalisationProvider;
} // namespace foundation

namespace platform {
class IPlatformServer;
}

namespace game {

class BuffManager;
class CameraController;
class CurrencyManager;
class DecorManager;
class DecorSetStatsItem;
class DecorSlotEntityPool;
class DecorStatsItem;
class EggSlotEntityPool;
class EventEntityPool;
class EntityStatsItem;
class FishEntity;
class FishEntityPool;
class FishReleaseRewardManager;
class GameCore;
class GiftEntityPool;
class HCCharacterEntityController;
class InputControls;
class InventoryManager;
class MissionManager;
class NotificationManager;
class PeloraLeaderboardManager;
class PeloraStatisticsManager;
class PeloraTimeManager;
class PlayerEventHudController;
class PlayerEventLoader;
class PlayerLevelManager;
class ReviewPromptViewController;
class SceneEntitySpawner;
class SceneExpansionManager;
class SetStatsItem;
class ShopPackManager;
class SoftGuidanceManager;
class SupportCentreManager;
class TutorialViewController;
class XPController;

/// The developers' screen of cheats. Its panel does the work.
class DebugMenuView final : public ChildSceneView {
public:
    static void Describe(Fields<DebugMenuView>& fields);

    /// As its close button does.
    void RequestClose() override { ChildSceneView::RequestClose(); }
};

/// Opens and closes the developers' screen with Ctrl+D, and restarts the game with Ctrl+Shift+R, in a
/// build whose developer menu is on. The main menu's button opens it for a player whose save allows it.
class DebugMenuController final : public ChildSceneControllerBase<DebugMenuView> {
public:
    std::string SceneName() const override { return "DebugMenuView"; }
    bool SupportsBackButton() const override { return true; }
    Task<bool> PreStartController(CancellationToken token) override;
    Task<> Cleanup() override;

    /// Closes the screen when it is open, and opens it otherwise.
    void HandleDebugButton();
    void HandleResetButton();

private:
    void Inject(Injector& inject) override;

    Ref<InputControls> _inputControls;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<GameCore> _gameCore;
};

/// The main menu's way into the developers' screen; whether it shows is the menu's to decide.
class DebugMenuButton final : public SimpleChildControllerButton<DebugMenuController> {
public:
    static void Describe(Fields<DebugMenuButton>&) {}
};

/// The developers' actions over the running game: the clock, fish, eggs, decorations, the inventory and
/// currencies, experience, missions, tutorials, hints, the server's online mode and the notices. Each
/// button of the screen names the action that it runs, and a failing action is logged, not fatal.
class DebugPanel final : public Component {
public:
    static void Describe(Fields<DebugPanel>& fields);

    /// Where the fish that the panel makes appear.
    static constexpr Vec2 DEBUG_FISH_SPAWN_POSITION{33.1f, -16.4f};
    static const std::vector<std::string> BUFF_LIST;

    /// Runs the action of that name, as its button does; false for a name that is no action.
    bool RunAction(const std::string& name);
    /// The names of every action, in the order of the screen's tables.
    static std::vector<std::string> ActionNames();

    // Time, fish and eggs.
    void DebugCheatTimeByAnHour();
    void DebugCheatTimeBy24Hours();
    void DebugCheatTimeBySeconds();
    void DebugSpawnAllFish();
    void DebugSpawnFishByID();
    void DebugSpawnFishAllStagesByID();
    void DebugSpawnFishBySet();
    void DebugSpawnAnEgg();
    void DebugMatureAllFish();
    void DebugFeedAllFish();
    void DebugReleaseAllFish();
    void DebugReleaseAInvisibleFish();
    void DebugReleaseAllAndCollect();
    void DebugAmphibiansToLog();
    void DebugForceHatchAllEggs();
    void DebugCollectAllGifts();
    void DebugChangeBrookBehaviour();
    void DebugModifyBrookLastDays(int days);

    // Decorations, the inventory, currencies and experience.
    void DebugCreateAndAddRandomDecorToInventory();
    void DebugAddAllDecorItemsToInventory();
    void DebugAddDecorByIDToInventory();
    void DebugAddDecorSetByIDToInventory();
    void DebugUnlockAllDecorSlots();
    void DebugUpgradeAllDecors();
    void DebugForceAllYieldsReady();
    void DebugCollectAllReadyYields();
    void DebugForceAllDecorYieldAndCollect();
    void DebugGive10Keys();
    void DebugGive10PremiumAndNormalTickets();
    void DebugAddFoodPotFoodItemToInventory();
    void DebugAddItemByID();
    void DebugAddSoftCurrency();
    void DebugAddHardCurrency();
    void DebugAddXP();
    void DebugShowALevelUp();
    void DebugApply10SBuff();
    void DebugApply10MBuff();
    void DebugApply10hBuff();
    void DebugApplyBuff();
    void DebugClearAllBuff();

    // The running player event, missions, tutorials and services.
    void DebugAddEventXP();
    void DebugReachNextEventMilestone();
    void DebugRestartEventProcess();
    void DebugTerminateEventTutorials();
    void DebugShowEventIntro();
    void DebugShowEventEnding();
    void DebugStartThemeEvent();
    void DebugCompleteTurtleCurrentMissions();
    void DebugCompleteCrabCurrentMissions();
    void DebugCompleteAllTurtleMissionsOfActiveType();
    void DebugCompleteAllCrabMissionsOfActiveType();
    void DebugStartNewMissionWithID();
    void DebugCompleteMissionWithID();
    void DebugCompleteAllTutorials();
    void DebugSetSoftGuidanceInfo();
    void DebugUnlockAllRooms();
    void TogglePlatformOnlineMode();
    void DebugRequestNotifications();
    void DebugShowReviewPrompt();
    void DebugResetAchievements();
    void DebugResetLeaderboard();
    void DebugOpenSupportArticle();
    [[noreturn]] void Crash();

private:
    /// A button and the action that it runs.
    struct ActionButton {
        static void Describe(Fields<ActionButton>& fields);
        std::string action;
        Ref<Button> button;
    };
    /// A tab and the page of actions that it shows.
    struct Page {
        static void Describe(Fields<Page>& fields);
        Ref<Toggle> tab;
        Ref<Node> page;
    };
    /// A button that changes the hired character's days by its number.
    struct DaysButton {
        static void Describe(Fields<DaysButton>& fields);
        Ref<Button> button;
        int days = 0;
    };

    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;

    void PopulateSpawnFishByIDDropdown(const Ref<Dropdown>& dropdown);
    void PopulateSetDropdown();
    void PopulateDecorDropdown();
    void PopulateDecorSetDropdown();
    void PopulateActiveMissionDropdown();
    void PopulateFoodItemDropdown();
    /// Keeps a list off its header rows, and its caption trimmed.
    void SkipHeaderRows(const Ref<Dropdown>& dropdown);

    /// The id before the first "(" of the list's caption.
    static std::string ChosenID(const Ref<Dropdown>& dropdown);
    static std::string TrimmedCaption(const Ref<Dropdown>& dropdown);
    static std::optional<int> TypedNumber(const Ref<TextInput>& field);
    /// The chosen species, or any when none is chosen.
    std::shared_ptr<EntityStatsItem> ChosenSpecies(const Ref<Dropdown>& dropdown) const;
    Task<> SpawnFishAllStages(std::string speciesID);
    /// Raises the event's level for each milestone that the experience reaches.
    void AddEventXP(int xp);
    Task<> ReleaseAllAndCollect();
    void ApplyRandomBuff(int seconds);

    std::vector<Page> _pages;
    std::vector<ActionButton> _actions;
    Ref<Dropdown> _spawnEggByIDDropdown;
    Ref<Dropdown> _spawnFishByIDDropdown;
    Ref<Dropdown> _spawnFishAllStagesByIDDropdown;
    Ref<Dropdown> _spawnSetByIDDropdown;
    Ref<Dropdown> _spawnDecorByIDDropdown;
    Ref<Dropdown> _spawnDecorSetByIDDropdown;
    Ref<TextInput> _missionIDInputField;
    Ref<Dropdown> _activeMissionIDDropdown;
    Ref<TextInput> _foodPotItemAmountInputField;
    Ref<Dropdown> _foodPotItemIDDropdown;
    Ref<Dropdown> _buffIDDropdown;
    Ref<TextInput> _buffLastSecondsInput;
    Ref<Dropdown> _eventThemeDropdown;
    Ref<TextInput> _eventThemeSecondsInputField;
    Ref<TextInput> _eventXPInputField;
    Ref<Dropdown> _softGuidanceTypeDropdown;
    Ref<Dropdown> _brookBehaviourDropdown;
    Ref<TextInput> _timeSecondsInputField;
    Ref<TextInput> _itemIDInputField;
    Ref<TextInput> _softCurrencyInputField;
    Ref<TextInput> _hardCurrencyInputField;
    Ref<TextInput> _xpInputField;
    /// The days that each of the hired character's buttons adds.
    std::vector<DaysButton> _brookDayButtons;
    Ref<DebugMenuView> _debugMenuView;

    Ref<IDatabaseTable<EntityStatsItem>> _speciesTable;
    Ref<SceneEntitySpawner> _sceneEntitySpawner;
    Ref<InventoryManager> _inventoryManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<DecorManager> _decorManager;
    Ref<PeloraTimeManager> _timeManager;
    Ref<CurrencyManager> _currencyManager;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<FishReleaseRewardManager> _fishReleaseRewardManager;
    Ref<XPController> _xpController;
    Ref<TutorialViewController> _tutorialViewController;
    Ref<MissionManager> _missionManager;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<BuffManager> _buffManager;
    Ref<IPlatformServer> _platformServer;
    Ref<ReviewPromptViewController> _reviewPromptViewController;
    Ref<NotificationManager> _notificationManager;
    Ref<PeloraStatisticsManager> _statisticsManager;
    Ref<PeloraLeaderboardManager> _leaderboardManager;
    Ref<SoftGuidanceManager> _softGuidanceManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IDatabaseTable<SetStatsItem>> _setTable;
    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<IDatabaseTable<DecorSetStatsItem>> _decorSetTable;
    Ref<SceneExpansionManager> _sceneExpansionManager;
    Ref<HCCharacterEntityController> _hcCharacterEntityController;
    Ref<CameraController> _cameraController;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<EventEntityPool> _eventEntityPool;
    Ref<ShopPackManager> _shopPackManager;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<SupportCentreManager> _supportCentreManager;
    Ref<PlayerEventHudController> _playerEventHudController;
    /// The help centre's article that the panel opens, by its name.
    std::string _supportArticle;
};

} // namespace game
