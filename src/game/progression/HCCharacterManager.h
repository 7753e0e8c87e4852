#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/sheets/HCCharacterDataItem.h"
#include "game/progression/CountingIconData.h"
#include "game/progression/HeldAtlas.h"

namespace foundation {
class AnalyticsManager;
class AssetLoader;
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace game {

struct HCCharacterDataBucket;
class HCCharacterController;
class InventoryManager;
class PeloraGameData;
class PlayerLevelManager;

/// The hiring of the visitor who, while hired, hands the player hard currency once a UTC day. A hire is
/// bought as a pack, or given once, for three days, when the player is first far enough on. The manager
/// looks at the hire every ten seconds, says when it is on its last day, when it has run out and when the
/// visitor goes, and tells the shop which of the two visitor packs it may offer.
class HCCharacterManager final : public Object {
public:
    static constexpr int CHECK_INTERVAL = 10;
    static constexpr float PLAYER_LEVEL_HC_CHARACTER = 5.5f;
    static constexpr int UNLOCK_ROOM_ID = 1;
    static constexpr int FREE_TRIAL_DAYS = 3;
    static constexpr int64_t DAY_SECONDS = 86400;
    static constexpr char FULL_PRICE_PACK_ID[] = "O_HCCHAR_001";
    static constexpr char ICON_ID[] = "B_HCCHAR";

    /// Fails without the icon's pictures.
    Task<> ManualStart(CancellationToken token);
    /// Looks at the hire now and every ten seconds, until `Cleanup`.
    void StartCheckLoop();
    /// Also for a manager that was never started.
    void Cleanup();

    /// Lengthens a running hire, or starts one now.
    void HireHCCharacter(int days);

    /// Seconds until the hire ends; below 0 once it has.
    int64_t GetTimeLeft() const;
    /// A hire of exactly three days counts as the trial, however it came.
    bool IsFreeTrial() const;
    bool IsHCCharacterActive() const;
    bool IsCurrentlyLeaving() const;
    bool IsLastDay() const;
    bool IsHCCharacterUnlocked() const;

    static ItemInfo HCCharacterReward() {
        return ItemInfo::HardCurrency(ItemInfo::HC_CHARACTER_REWARD_VALUE);
    }
    /// Whether today's hard currency is still to be handed over.
    bool ShouldGiveReward() const;
    void GiveReward();
    void AnnounceRewardReady() { OnHCCharacterRewardReady.Raise(); }

    /// One conversation of that type, never the same one twice in a row when there is a choice: its text
    /// keys and its animations.
    std::pair<std::vector<std::string>, std::vector<std::string>>
    GetConversationDataForType(HCConversationType type);
    std::vector<CountingIconData> GetHCCharacterIconData();

    bool DiscountShopPackAvailable() const;
    bool FullPriceShopPackAvailable() const;
    /// Empty when the full-price pack may not be offered.
    std::string GetValidShopPackID() const;
    void DiscountShopPackViewed();
    void ShowHCCharacterMenu();
    void OpenHCCharacterMenu(const CountingIconData& iconData);
    void CloseHCCharacterMenu(const CountingIconData& iconData);
    /// For the developer: a positive number hires for that many days; any other shortens the hire, to one
    /// day at least.
    void DebugModifyHireDurationBy(int days);

    Event<> OnHCCharacterHire;
    Event<> OnHCCharacterRewardReady;
    Event<> OnHCCharacterLastDay;
    Event<> OnHCCharacterTimeOut;
    Event<> OnHCCharacterLeave;
    Event<> OnDiscountPackViewed;

private:
    void Inject(Injector& inject) override;
    HCCharacterDataBucket& Data() const;
    int64_t Now() const;
    std::string IsFreeTrialText() const { return IsFreeTrial() ? "True" : "False"; }

    Task<> CheckLoop(CancellationToken token);
    void CheckHire();
    void CheckLastDay();
    void CheckTimeOut();
    void CheckLeaving();
    void CheckInitialVisit();
    void OnRoomUnlocked(int roomID);
    void OnCheatedTimeChanged() { _skipCheckInterval = true; }

    Ref<IDatabaseTable<HCCharacterDataItem>> _dialogue;
    Ref<PeloraGameData> _gameData;
    Ref<TimeManager> _timeManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<ILocalisationProvider> _localisation;
    Ref<AssetLoader> _assetLoader;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<HCCharacterController> _hcCharacterController;

    bool _isLoaded = false;
    bool _lastDayAnnounced = false;
    bool _skipCheckInterval = false;
    std::optional<CancellationSource> _checkLoopSource;
    HeldAtlas _atlas;
    HCConversationType _lastConversationType = HCConversationType::rehire;
    int _lastRollNum = -1;
    std::map<HCConversationType, std::vector<std::string>> _conversationsByType;
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> _conversationsByID;
};

} // namespace game
