#pragma once

#include "game/aquapedia/book/AquapediaCards.h"
#include "game/aquapedia/book/AquapediaView.h"

namespace engine {
class Label;
class ScrollView;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
class LocalisedText;
class TimeManager;
} // namespace foundation

namespace game {

class AquapediaSet;
class AquapediaSetSection;
class CardLayout;
class CollectionManager;
class DecorSetStatsItem;
class PlayerEventLoader;

/// A page of sets: an optional block of event sets on top, and columns of the others side by side, in a
/// view that scrolls.
class AquapediaSetSection : public AquapediaSection {
public:
    static constexpr float CONTENT_PADDING_BOTTOM = 100;

    static void Describe(Fields<AquapediaSetSection>& fields);

    Task<> ShowAsync() override;
    /// The scroll view goes with the page.
    Task<> HideAsync() override;
    Task<> ShowForIDAsync(std::string id) override;
    void Clear() override;
    Task<> UpdateLayoutAsync();
    Task<> RenderAsync();

    /// None when the page has no event block to show.
    virtual std::optional<std::vector<std::shared_ptr<IAquapediaSetData>>> GetEventSetsToDisplay() const = 0;
    virtual std::vector<std::shared_ptr<IAquapediaSetData>> GetNormalSetsToDisplay() const = 0;
    virtual Ref<AquapediaCard> SpawnCard(const std::shared_ptr<IAquapediaCardData>& data) = 0;
    virtual void DespawnCard(const Ref<AquapediaCard>& card) = 0;
    /// True when the set is shown as known: with its name and without its unlock line.
    virtual bool ShowSetAsUndiscovered(const std::string& setID) const = 0;
    virtual std::string GetHowToUnlockLocalisedString(const std::string& setID) const = 0;

protected:
    void OnCreated() override;

    Ref<ScrollView> _scrollRect;
    Ref<Node> _content;
    Ref<class AquapediaSetVerticalLayout> _eventSetsLayout;
    std::vector<Ref<AquapediaSetVerticalLayout>> _normalSetsLayouts;
    Ref<Node> _normalSetsLayoutGroup;
    std::vector<Vec2> _originalNormalSetsPositions;
    float _originalGroupTop = 0;
    bool _isInitialised = false;
};

/// The decorations' page.
class AquapediaDecorSetSection final : public AquapediaSetSection {
public:
    bool CanShowForID(const std::string& id) const override;
    std::optional<std::vector<std::shared_ptr<IAquapediaSetData>>> GetEventSetsToDisplay() const override {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<IAquapediaSetData>> GetNormalSetsToDisplay() const override;
    Ref<AquapediaCard> SpawnCard(const std::shared_ptr<IAquapediaCardData>& data) override;
    void DespawnCard(const Ref<AquapediaCard>& card) override;
    bool ShowSetAsUndiscovered(const std::string& setID) const override;
    std::string GetHowToUnlockLocalisedString(const std::string& setID) const override;

private:
    void Inject(Injector& inject) override;

    Ref<AquapediaDecorCardPoolManager> _cardPool;
    Ref<DecorCollection> _collectionManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<IDatabaseTable<DecorSetStatsItem>> _decorSetDatabase;
    std::vector<Ref<AquapediaDecorCard>> _decorCards;
};

/// One column of sets, or the event block: set panels stacked from the top, made as needed and kept.
class AquapediaSetVerticalLayout final : public Component {
public:
    static void Describe(Fields<AquapediaSetVerticalLayout>& fields);

    void UpdateLayout(std::vector<std::shared_ptr<IAquapediaSetData>> sets, bool isEventSet);
    Task<> RenderAsync();
    void Clear();
    float Height() const;

private:
    void Inject(Injector& inject) override;

    float _spacing = 30;
    float _topMargin = 0;
    float _bottomMargin = 0;
    std::vector<std::shared_ptr<IAquapediaSetData>> _setDataToRender;
    std::vector<Ref<AquapediaSet>> _sets;
    Ref<Factory<AquapediaSet>> _nonEventSetFactory;
    Ref<Factory<AquapediaSet>> _eventSetFactory;
    bool _isEventSet = false;
    float _height = 0;
};

/// A set's panel: its title, its cards on a grid, an unlock line while it is unknown, and how far its
/// species have come.
class AquapediaSet : public Component {
public:
    static void Describe(Fields<AquapediaSet>& fields);

    void Construct(Ref<AquapediaSetSection> section) { _setSection = std::move(section); }
    void UpdateLayoutForSet(std::shared_ptr<IAquapediaSetData> set, bool isEventSet);
    Task<> RenderAsync();
    void Clear();
    bool IsDecorSet() const;

protected:
    void Inject(Injector& inject) override;

    Ref<LocalisedText> _localisedSetName;
    Ref<Node> _titleRectTransform;
    float _spacing = 24;
    float _sideMargin = 20;
    Ref<CardLayout> _cardLayout;
    Ref<Node> _howToUnlock;
    Ref<Label> _howToUnlockText;
    Ref<Node> _milestoneContainer;
    std::vector<Ref<Node>> _milestoneStages;
    std::shared_ptr<IAquapediaSetData> _setDetails;
    std::vector<Ref<AquapediaCard>> _cards;
    Ref<AquapediaSetSection> _setSection;
    Ref<CollectionManager> _collectionManager;
};

/// The panel of the running event's set, with the time the event has left.
class AquapediaEventSet final : public AquapediaSet {
public:
    static constexpr int REFRESH_INTERVAL_SECONDS = 1;

    static void Describe(Fields<AquapediaEventSet>& fields);

private:
    void Inject(Injector& inject) override;
    void Start() override;
    void Update() override;
    void RefreshCountdown();

    Ref<LocalisedText> _daysLeftText;
    Ref<TimeManager> _timeManager;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<PlayerEventLoader> _playerEventLoader;
    float refreshTimer = 0;
    int64_t _eventEndTime = 0;
    std::vector<std::string> _timeTexts;
};

/// A page of one decor set alone.
class AquapediaDecorSetPage final : public Component {
public:
    static constexpr char UNDISCOVERED_KEY[] = "UNDISCOVERED";
    static constexpr char UNLOCK_KEY[] = "UNLOCK_DESC";

    static void Describe(Fields<AquapediaDecorSetPage>& fields);

    void UpdateLayoutForSet(std::shared_ptr<DecorSetStatsItem> set);
    Task<> RenderAsync();
    void Clear();

private:
    void Inject(Injector& inject) override;

    Ref<LocalisedText> _localisedSetName;
    Ref<LocalisedText> _localisedDescription;
    Ref<CardLayout> _cardLayout;
    std::shared_ptr<DecorSetStatsItem> _setDetails;
    Ref<AquapediaDecorCardPoolManager> _cardPool;
    Ref<DecorCollection> _collectionManager;
    std::vector<Ref<AquapediaDecorCard>> _cards;
};

} // namespace game
