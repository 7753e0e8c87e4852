#pragma once

#include "game/aquapedia/book/AquapediaSets.h"

namespace game {

class AquapediaSpeciesInfoController;
class EggSlotEntityPool;
class EntityStatsItem;
class FishEntityPool;
class PlayerEventLoader;
class ProgressBar;
class SummonManager;

/// A species' card: a silhouette until it is found, a lock while its set is locked, a badge for news and a
/// bar of its releases towards the next milestone. A tap opens the species' page.
class AquapediaSpeciesCard final : public AquapediaCard {
public:
    using Pool = engine::Pool<AquapediaSpeciesCard>;

    static void Describe(Fields<AquapediaSpeciesCard>& fields);

    /// None when the card shows something else.
    std::shared_ptr<EntityStatsItem> SpeciesData() const;
    void UpdateLayout(std::shared_ptr<IAquapediaCardData> cardData) override;
    Task<> RenderAsync() override;
    void SetTheme(CardThemes cardTheme) override;
    void OnDespawned() override;
    void OnSpawned() override {}
    void HandleOnClicked();
    void ShowSpecies(Color colour);
    void ShowLock(bool show);
    void ShowBadge(bool show);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void OnChallengeClaimed(const std::string& speciesID);
    Task<> ShowDecorInfoAsync();

    Ref<AsyncImage> _speciesImage;
    Color _fadedColor{0, 0, 0, 0.5f};
    Color _silhouetteColor{0, 0, 0, 1};
    Color _fullColor{1, 1, 1, 1};
    Ref<Node> _createableEffect;
    Ref<Node> _badge;
    Ref<Node> _lockObject;
    Ref<Node> _lockNormalBacking;
    Ref<Node> _lockEventBacking;
    Ref<ProgressBar> _releaseMilestoneProgressBar;
    std::string addressableBasePathName = "Aquapedia_Image_";
    Ref<CollectionManager> _collectionManager;
    Ref<IAudioController> _audioController;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<AquapediaSpeciesInfoController> _speciesInfoController;
    Ref<SummonManager> _summonManager;
    std::optional<CancellationSource> _internalCancellationSource;
    bool _showingInfo = false;
};

/// The species' page of the book: the running event's set on top, the other sets below.
class AquapediaSpeciesSetSection final : public AquapediaSetSection {
public:
    bool CanShowForID(const std::string& id) const override;
    std::optional<std::vector<std::shared_ptr<IAquapediaSetData>>> GetEventSetsToDisplay() const override;
    std::vector<std::shared_ptr<IAquapediaSetData>> GetNormalSetsToDisplay() const override;
    Ref<AquapediaCard> SpawnCard(const std::shared_ptr<IAquapediaCardData>& data) override;
    void DespawnCard(const Ref<AquapediaCard>& card) override;
    bool ShowSetAsUndiscovered(const std::string& setID) const override;
    std::string GetHowToUnlockLocalisedString(const std::string& setID) const override;
    /// The card handed out for the species, if any.
    Ref<AquapediaCard> GetCard(const std::string& speciesID) const;

private:
    void Inject(Injector& inject) override;

    Ref<AquapediaSpeciesCard::Pool> _cardPool;
    Ref<CollectionManager> _collectionManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<PlayerEventLoader> _playerEventLoader;
    std::vector<Ref<AquapediaSpeciesCard>> _speciesCards;
};

/// The count on the species' tab: species with news and challenges waiting to be collected.
class AquapediaSpeciesTabBadge final : public Component {
public:
    static void Describe(Fields<AquapediaSpeciesTabBadge>& fields);

    void RefreshAttentionBadgeCount();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override { RefreshAttentionBadgeCount(); }
    void OnDestroy() override;
    void OnChallengeClaimed(const std::string&) { RefreshAttentionBadgeCount(); }

    Ref<AquapediaTab> _speciesTab;
    Ref<CollectionManager> _collectionManager;
};

/// The species, as the book's navigation walks them.
class AquapediaSpeciesCollectionProvider final : public IAquapediaCollectionInfo {
public:
    AquapediaSpeciesCollectionProvider(Ref<CollectionManager> collectionManager,
                                       Ref<SpeciesReference> speciesReference)
        : _collectionManager(std::move(collectionManager)), _speciesReference(std::move(speciesReference)) {}

    std::shared_ptr<IAquapediaCardData> GetItemForDisplayOrderedIndex(int index) const override;
    std::vector<std::shared_ptr<IAquapediaCardData>>
    GetItemsInSameSetForItemID(const std::string& itemID) const override;
    std::shared_ptr<IAquapediaSetData> GetSetDataForItem(const IAquapediaCardData& item) const override;
    int GetDisplayOrderedIndexForItem(const std::string& itemID) const override;
    std::string GetAssetPathForItem(const IAquapediaCardData& item) const override;
    bool IsItemDiscovered(const IAquapediaCardData& item) const override;
    bool IsItemLocked(const IAquapediaCardData& item) const override;

private:
    Ref<CollectionManager> _collectionManager;
    Ref<SpeciesReference> _speciesReference;
};

} // namespace game
