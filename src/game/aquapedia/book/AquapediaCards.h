#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Factory.h"
#include "game/data/items/Rarity.h"
#include "game/data/sheets/AquapediaData.h"

namespace engine {
class Image;
} // namespace engine

namespace foundation {
class AsyncImage;
class IAudioController;
class LocalisedText;
} // namespace foundation

namespace game {

class AquapediaDecorInfoController;
class CardLayoutElement;
class DecorCollection;
class DecorStatsItem;
class PeloraGameData;
class RaritySprites;
class SpeciesReference;

/// What the book knows of one kind of collection: its items in display order, their sets, pictures and
/// states. A set's items lie next to each other in that order.
class IAquapediaCollectionInfo {
public:
    virtual ~IAquapediaCollectionInfo() = default;
    /// None outside the list.
    virtual std::shared_ptr<IAquapediaCardData> GetItemForDisplayOrderedIndex(int index) const = 0;
    virtual std::vector<std::shared_ptr<IAquapediaCardData>>
    GetItemsInSameSetForItemID(const std::string& itemID) const = 0;
    /// Its ID is also the atlas of the set's pictures.
    virtual std::shared_ptr<IAquapediaSetData> GetSetDataForItem(const IAquapediaCardData& item) const = 0;
    virtual int GetDisplayOrderedIndexForItem(const std::string& itemID) const = 0;
    /// The picture's name in its set's atlas.
    virtual std::string GetAssetPathForItem(const IAquapediaCardData& item) const = 0;
    virtual bool IsItemDiscovered(const IAquapediaCardData& item) const = 0;
    virtual bool IsItemLocked(const IAquapediaCardData& item) const = 0;
};

/// The backings and frames of the book's cards, by card size and by the stage of what they show.
struct AquapediaCardSprites {
    struct SpriteSet {
        static void Describe(Fields<SpriteSet>& fields);
        /// None outside the list.
        SpritePtr GetBackingForStage(int stage) const;
        SpritePtr GetFrameForStage(int stage) const;

        /// Width, "x", height: "2x1".
        std::string SpriteSize;
        std::vector<SpritePtr> Backings;
        std::vector<SpritePtr> Frames;
    };

    static void Describe(Fields<AquapediaCardSprites>& fields);
    /// Logs an error when the size has no set.
    const SpriteSet* TryGetSpriteSet(int cardWidth, int cardHeight) const;

    std::vector<SpriteSet> SpriteSets;
};

/// A card of the book. The set lays it out (`UpdateLayout`, synchronously, so that the grid has its final
/// size) and then awaits its pictures (`RenderAsync`). Cards are pooled, so each layout starts over.
class AquapediaCard : public Component {
public:
    enum class CardThemes { Normal, Event };

    static void Describe(Fields<AquapediaCard>& fields);

    const Ref<CardLayoutElement>& LayoutElement() const { return _layoutElement; }
    const std::shared_ptr<IAquapediaCardData>& CardData() const { return _cardData; }

    virtual const AquapediaCardSprites& CardSprites() const;
    virtual void UpdateLayout(std::shared_ptr<IAquapediaCardData> data);
    virtual Task<> RenderAsync() = 0;
    virtual void OnDespawned() = 0;
    virtual void OnSpawned() = 0;
    virtual void SetTheme(CardThemes theme) = 0;

    /// Throws for a size without sprites.
    void SetSize(int width, int height);
    void ShowBacking(int stage);
    void ShowFrame(int stage);

protected:
    void Inject(Injector& inject) override;

    Ref<CardLayoutElement> _layoutElement;
    Ref<Image> _backingImage;
    Ref<Image> _frameImage;
    std::shared_ptr<AquapediaCardSprites> _speciesSprites;
    std::shared_ptr<AquapediaCardSprites> _decorSprites;
    const AquapediaCardSprites::SpriteSet* _spriteSet = nullptr;
    std::shared_ptr<IAquapediaCardData> _cardData;
};

/// The rarity banner of the info and crafting pages.
class AquapediaRarityLabel final : public Component {
public:
    static constexpr std::array<const char*, 4> RARITY_BACKING_PATHS = {
        "rarity_banner_common", "rarity_banner_uncommon", "rarity_banner_rare", "rarity_banner_epic"};

    static void Describe(Fields<AquapediaRarityLabel>& fields);

    game::Rarity Rarity() const { return _rarity; }
    void SetRarity(game::Rarity rarity);

private:
    void Inject(Injector& inject) override;

    Ref<Image> _backing;
    Ref<LocalisedText> _rarityText;
    game::Rarity _rarity = game::Rarity::Common;
    std::shared_ptr<RaritySprites> _raritySprites;
};

/// A decoration's card: a picture for each of its stages, dark until it is found.
class AquapediaDecorCard final : public AquapediaCard {
public:
    /// Cards of one size, made from one template.
    class Pool final : public engine::Pool<AquapediaDecorCard> {
    public:
        Pool(Template<AquapediaDecorCard> source, Ref<Node> parent, std::pair<int, int> size)
            : engine::Pool<AquapediaDecorCard>(std::move(source), std::move(parent)),
              Width(size.first),
              Height(size.second) {}
        const int Width;
        const int Height;
    };

    static void Describe(Fields<AquapediaDecorCard>& fields);

    int Width() const { return _cardData ? _cardData->Width() : 0; }
    int Height() const { return _cardData ? _cardData->Height() : 0; }
    std::shared_ptr<DecorStatsItem> DecorData() const;
    const AquapediaCardSprites& CardSprites() const override;

    void UpdateLayout(std::shared_ptr<IAquapediaCardData> data) override;
    Task<> RenderAsync() override;
    void OnDespawned() override { CancelAsyncOperation(); }
    void OnSpawned() override {}
    void SetTheme(CardThemes) override {}

    void SetAppearanceForUnlockLevel();
    void ShowLockedState();
    void ShowUnlockedState();
    void ShowDiscoveredState();
    void ShowVisitedState();
    void ShowSpecies(Color colour);
    void ShowNewBadge(bool show);
    void HandleOnClicked();
    Task<> ShowDecorInfoAsync();
    void CancelAsyncOperation();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    /// Stages past the highest one reached stay dark.
    void ShowStagesReached();

    std::vector<Ref<AsyncImage>> _speciesImages;
    std::vector<float> _speciesImagesScales;
    /// Each slot's scale as the template has it; a render scales from these, never from the last render.
    std::vector<Vec2> _templateScales;
    Color _fadedColor{0, 0, 0, 0.5f};
    Color _silhouetteColor{0, 0, 0, 1};
    Color _fullColor{1, 1, 1, 1};
    Ref<Node> _newBadge;
    Ref<PeloraGameData> _peloraGameData;
    Ref<DecorCollection> _collectionManager;
    Ref<IAudioController> _audioController;
    Ref<AquapediaDecorInfoController> _decorInfoController;
    std::optional<CancellationSource> _internalCancellationSource;
    bool _locked = false;
    bool _showingInfo = false;
};

/// The three pools of decor cards of a book, by card size.
class AquapediaDecorCardPoolManager final : public Object {
public:
    AquapediaDecorCardPoolManager() = default;

    /// Throws for a size without a pool.
    Ref<AquapediaDecorCard> Spawn(int width, int height);
    void Despawn(const Ref<AquapediaDecorCard>& card);

private:
    void Inject(Injector& inject) override;
    Ref<AquapediaDecorCard::Pool> PoolFor(int width, int height) const;

    Ref<AquapediaDecorCard::Pool> _smallAquapediaDecorCardPool;
    Ref<AquapediaDecorCard::Pool> _wideAquapediaDecorCardPool;
    Ref<AquapediaDecorCard::Pool> _largeAquapediaDecorCardPool;
    std::vector<Ref<AquapediaDecorCard::Pool>> _pools;
};

/// The decorations, as the book's navigation walks them.
class AquapediaDecorCollectionProvider final : public IAquapediaCollectionInfo {
public:
    AquapediaDecorCollectionProvider(Ref<DecorCollection> collectionManager,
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
    Ref<DecorCollection> _collectionManager;
    Ref<SpeciesReference> _speciesReference;
};

} // namespace game
