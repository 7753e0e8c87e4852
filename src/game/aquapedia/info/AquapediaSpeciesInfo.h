#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Image;
class Label;
} // namespace engine

namespace foundation {
class AsyncImage;
class IAudioController;
class ILocalisationProvider;
} // namespace foundation

namespace game {

class AquapediaMap;
class AquapediaNavigationBar;
class AquapediaSpeciesCraftingPage;
class CollectionManager;
class EntityStatsItem;
class InventoryManager;
class PlayerEventLoader;
class RewardItem;
class SpeciesReference;

/// A species' challenge and, once it is collected, its true facts: classification, size, where it lives
/// with a map of its regions and its own range on them, and a word about it.
class AquapediaSpeciesInfoPage final : public Component {
public:
    static constexpr char SPECIES_CHALLENGE_DESC[] = "SPECIES_CHALLENGE_DESC";
    /// The atlas of the species' ranges, each named "Species" and the species' id.
    static constexpr char RANGE_ATLAS[] = "Ranges";
    static constexpr char RANGE_PREFIX[] = "Species";

    static void Describe(Fields<AquapediaSpeciesInfoPage>& fields);

    /// A species' size or place as its row gives it: a value that is a key of the texts is shown as its
    /// text, and any other, such as "5 cm", as it stands.
    static std::string FactText(const ILocalisationProvider& texts, const std::string& value);

    const std::shared_ptr<EntityStatsItem>& Species() const { return _species; }
    void UpdateInfo(std::shared_ptr<EntityStatsItem> species);
    void HandleOnCollectClicked();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void FillFacts();
    Task<> PlayRewardSequence();
    Task<> FlyReward(Ref<RewardItem> reward);
    /// Moves the alpha of everything drawn under the layout towards `to`, stopping within 0.05 of it.
    Task<> FadeLayout(Ref<Node> layout, float from, float to, float seconds);
    static void SetAlpha(Node& layout, float alpha);

    Ref<Node> _unlockedView;
    Ref<Node> _lockedView;
    Ref<Label> _challengeDescTMP;
    Ref<RewardItem> _rewardItem1;
    Ref<RewardItem> _rewardItem2;
    Ref<Node> _claimObject;
    int _delayBeforeRevealMs = 1000;
    Ref<Label> _classificationTMP;
    Ref<Label> _sizeTMP;
    Ref<Label> _regionTMP;
    Ref<Label> _speciesDescriptionTMP;
    Ref<AquapediaMap> _map;
    Ref<Image> _range;
    std::shared_ptr<EntityStatsItem> _species;
    bool _interruptRewardSequence = false;
    Ref<CollectionManager> _collectionManager;
    Ref<IAudioController> _audioController;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<InventoryManager> _inventoryManager;
};

/// The screen of one species over the book: its silhouette and how to find it while it is locked, else its
/// crafting page; its challenge or facts; and the bar that steps to its neighbours.
class AquapediaSpeciesInfoView final : public ChildSceneView {
public:
    static void Describe(Fields<AquapediaSpeciesInfoView>& fields);

    const std::shared_ptr<EntityStatsItem>& Species() const { return _species; }
    const Ref<AquapediaSpeciesCraftingPage>& CraftingPage() const { return _craftingPage; }

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    Task<> ShowForIDAsync(std::string id);
    Task<> Refresh(std::string id, bool updateNavigation);
    void UpdateSpawnCount(int count);
    void HandleOnCloseClicked();
    void HandleOnNavigationBarItemClicked(const std::string& itemID);
    void HandleOnSpeciesCreated();

    Event<std::string> OnSpeciesCreated;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void RequestClose() override { HandleOnCloseClicked(); }
    void LayOutPages();
    std::string UnlockTip() const;

    Ref<Node> _locked;
    Ref<AsyncImage> _silhouetteImage;
    Ref<Label> _unlockTip;
    Ref<Node> _unlocked;
    Ref<AquapediaSpeciesCraftingPage> _craftingPage;
    Ref<AquapediaSpeciesInfoPage> _infoPage;
    Ref<AquapediaNavigationBar> navigationBar;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesDatable;
    Ref<IAudioController> _audioController;
    Ref<CollectionManager> _collectionManager;
    Ref<SpeciesReference> _speciesReference;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<PlayerEventLoader> _playerEventLoader;
    std::shared_ptr<EntityStatsItem> _species;
    std::optional<CancellationSource> _cancellationTokenSource;
};

/// Opens a species' screen and tells when eggs were made on it.
class AquapediaSpeciesInfoController final : public ChildSceneControllerBase<AquapediaSpeciesInfoView> {
public:
    std::string SceneName() const override { return "AquapediaSpeciesInfoView"; }
    bool SupportsBackButton() const override { return true; }

    Task<> ShowForIDAsync(std::string speciesID, CancellationToken token);
    Task<bool> StartController(CancellationToken token) override;
    Task<> StopController() override;
    /// The screen must be open.
    void UpdateSpawnCount(int spawnCount);

    Event<> OnDisplayed;
    Event<std::string> OnSpeciesCreated;

private:
    void HandleOnSpeciesCreated(const std::string& speciesID) { OnSpeciesCreated.Raise(speciesID); }

    /// Each loaded view is heard once, however often the screen is asked to open.
    Ref<AquapediaSpeciesInfoView> _subscribedView;
};

} // namespace game
