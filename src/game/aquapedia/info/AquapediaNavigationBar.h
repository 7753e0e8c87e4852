#pragma once

#include "game/aquapedia/book/AquapediaCards.h"

namespace engine {
class Button;
} // namespace engine

namespace game {

enum class AquapediaNavigationTypes { Species, Decor };

/// One item of the navigation bar: its picture, dark until it is found, and a ring when it is selected.
class AquapediaNavigationBarButton final : public Component {
public:
    static void Describe(Fields<AquapediaNavigationBarButton>& fields);

    void Select(bool selected);
    void SetDiscovered(bool discovered);
    /// A picture that cannot be loaded is logged, and the render still completes.
    Task<> RenderAsync(std::string atlasID, std::string assetPath, CancellationToken token);

private:
    Ref<AsyncImage> _image;
    Ref<Node> _highlight;
    Ref<Node> _lockedIcon;
    Color _silhouetteColour{0, 0, 0, 1};
    Color _opaqueColour{1, 1, 1, 1};
};

/// The strip along an info page: the items of one set, with arrows that step from card to card and, past
/// either end of a set, on to the nearest item of the others that has been found.
class AquapediaNavigationBar final : public Component {
public:
    static void Describe(Fields<AquapediaNavigationBar>& fields);

    void SetupCollectionInfo(AquapediaNavigationTypes type,
                             std::shared_ptr<IAquapediaCollectionInfo> provider);
    /// Loads the card's set, with the card selected.
    Task<> ShowForCardAsync(std::string cardID, CancellationToken token);
    Task<> SelectButtonForIndexAsync(int currentIndex, int incrementIndex, CancellationToken token);
    Task<> RenderAsync(CancellationToken token);
    void UpdateNavigationButtons();
    bool NextUnlockedItemExists() const;
    bool PreviousUnlockedItemExists() const;
    bool DoesUnlockedItemExistForIndex(int index) const;
    std::shared_ptr<IAquapediaCardData> CurrentSelection() const;

    void HandleOnNextButtonClicked();
    void HandleOnPreviousButtonClicked();
    void HandleOnNavigationClicked(int index);

    /// The id of the item that is selected now.
    Event<std::string> OnItemClicked;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<Button> _previousSpeciesButton;
    Ref<Button> _nextSpeciesButton;
    Ref<LocalisedText> _localisedSetName;
    std::vector<Ref<AquapediaNavigationBarButton>> _defaultButtons;
    std::vector<Ref<AquapediaNavigationBarButton>> _decorButtons;
    std::vector<Ref<AquapediaNavigationBarButton>> _navigationButtons;
    Ref<IAudioController> _audioController;
    int _firstItemIndex = 0;
    int _selectedButtonIndex = 0;
    std::vector<std::shared_ptr<IAquapediaCardData>> _itemsInSameSet;
    std::shared_ptr<IAquapediaCollectionInfo> _collectionInfoProvider;
};

/// Tells of a sideways swipe within its bounds: -1 to the right, +1 to the left. Idle until switched on.
class UISwipeListener final : public Component {
public:
    static constexpr float MINIMUM_DRAG_PERCENTAGE = 0.1f;

    static void Describe(Fields<UISwipeListener>& fields);

    void SetMenuActive(bool active) { _menuActive = active; }
    /// Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    void SetCustomBounds(std::array<Vec2, 4> corners) { _bounds = corners; }
    void SetBoundsParent(Ref<Node> rect) { _boundsParent = std::move(rect); }

    Event<int> OnSwipeComplete;

private:
    void OnCreated() override;
    void Update() override;
    std::array<Vec2, 4> Bounds() const;
    bool IsInside(Vec2 point) const;
    void EvaluateSwipe(Vec2 end);

    float _minimumDragDistance = 0;
    bool _menuActive = false;
    /// Reads the fingers in place of the mouse, as on a touch screen; the desktop's build has the mouse.
    bool _isMobile = false;
    Vec2 _initialTouchPosition{};
    bool _pressTakenAbove = false;
    std::array<Vec2, 4> _bounds{};
    Ref<Node> _boundsParent;
};

/// The world map on a species' page, with the regions where it lives.
class AquapediaMap final : public Component {
public:
    static constexpr char AFRICA_CODE[] = "AF";
    static constexpr char ASIA_CODE[] = "AS";
    static constexpr char EUROPE_CODE[] = "EU";
    static constexpr char NORTH_AMERICA_CODE[] = "NA";
    static constexpr char OCEANA_CODE[] = "OC";
    static constexpr char SOUTH_AMERICA_CODE[] = "SA";

    static void Describe(Fields<AquapediaMap>& fields);

    /// Codes are matched exactly; others are ignored.
    void ShowRegions(const std::vector<std::string>& codes);

private:
    void OnCreated() override;

    Ref<Node> _africa;
    Ref<Node> _asia;
    Ref<Node> _europe;
    Ref<Node> _northAmerica;
    Ref<Node> _oceana;
    Ref<Node> _southAmerica;
    std::map<std::string, Ref<Node>> _regionMapping;
};

} // namespace game
