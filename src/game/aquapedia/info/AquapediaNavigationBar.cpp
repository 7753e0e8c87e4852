/*
 * Steps through the cards of a collection with a row of buttons and two arrows, and adds a swipe
 * detector and a map of region overlays. SetupCollectionInfo must come first, as the bar asks its
 * provider for the items. ShowForCardAsync then loads the set around a card; arrows and row
 * buttons both go through SelectButtonForIndexAsync, which moves inside the set or on to a
 * neighbouring one and raises OnItemClicked. Places in the row count from _firstItemIndex, where
 * the set begins in the whole collection. The swipe detector and the map share no state with the
 * bar.
 */
#include "game/aquapedia/info/AquapediaNavigationBar.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shade.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/LocalisedText.h"

namespace game {
namespace {

const RegisterComponent<AquapediaNavigationBarButton, AquapediaNavigationBar, UISwipeListener, AquapediaMap>
    REGISTERED;

} // namespace

void AquapediaNavigationBarButton::Describe(Fields<AquapediaNavigationBarButton>& fields) {
    fields.Add("image", &AquapediaNavigationBarButton::_image);
    fields.Add("highlight", &AquapediaNavigationBarButton::_highlight);
    fields.Add("lockedIcon", &AquapediaNavigationBarButton::_lockedIcon);
    fields.Optional("silhouetteColour", &AquapediaNavigationBarButton::_silhouetteColour);
    fields.Optional("opaqueColour", &AquapediaNavigationBarButton::_opaqueColour);
}

void AquapediaNavigationBarButton::Select(bool selected) {
    _highlight->SetActive(selected);
}

void AquapediaNavigationBarButton::SetDiscovered(bool discovered) {
    _image->SetColor(discovered ? _opaqueColour : _silhouetteColour);
    _lockedIcon->SetActive(!discovered);
}

Task<> AquapediaNavigationBarButton::RenderAsync(std::string atlasID, std::string assetPath,
                                                 CancellationToken token) {
    // A picture that fails with a std::logic_error is logged here, so it does not fail the joint
    // wait in the bar's RenderAsync; other exceptions still pass through to it.
    try {
        co_await _image->LoadSpriteFromAtlasAsync(atlasID, assetPath, token);
    } catch (const std::logic_error& error) {
        Log::Error("Failed to load image: {}, from atlas: {}. {}", assetPath, atlasID, error.what());
    }
}

void AquapediaNavigationBar::Describe(Fields<AquapediaNavigationBar>& fields) {
    fields.Add("previous", &AquapediaNavigationBar::_previousSpeciesButton);
    fields.Add("next", &AquapediaNavigationBar::_nextSpeciesButton);
    fields.Add("setName", &AquapediaNavigationBar::_localisedSetName);
    fields.Add("speciesButtons", &AquapediaNavigationBar::_defaultButtons);
    fields.Add("decorButtons", &AquapediaNavigationBar::_decorButtons);
}

void AquapediaNavigationBar::Inject(Injector& inject) {
    inject(_audioController);
}

void AquapediaNavigationBar::OnCreated() {
    _previousSpeciesButton->OnClick.Add(this, &AquapediaNavigationBar::HandleOnPreviousButtonClicked);
    _nextSpeciesButton->OnClick.Add(this, &AquapediaNavigationBar::HandleOnNextButtonClicked);
    // Both rows are wired, since SetupCollectionInfo settles which one is used. A button's place
    // in its row is also its item's place in _itemsInSameSet.
    for (const auto* buttons : {&_defaultButtons, &_decorButtons})
        for (size_t i = 0; i < buttons->size(); ++i)
            if (const Ref<Button> button = (*buttons)[i]->GetNode().Get<Button>()) {
                const int index = static_cast<int>(i);
                button->OnClick.Add(this, [this, index] { HandleOnNavigationClicked(index); });
            }
}

void AquapediaNavigationBar::SetupCollectionInfo(AquapediaNavigationTypes type,
                                                 std::shared_ptr<IAquapediaCollectionInfo> provider) {
    const bool decor = type == AquapediaNavigationTypes::Decor;
    for (const Ref<AquapediaNavigationBarButton>& button : decor ? _defaultButtons : _decorButtons)
        button->GetNode().SetActive(false);
    _navigationButtons = decor ? _decorButtons : _defaultButtons;
    _collectionInfoProvider = std::move(provider);
}

std::shared_ptr<IAquapediaCardData> AquapediaNavigationBar::CurrentSelection() const {
    return _selectedButtonIndex >= 0 && _selectedButtonIndex < std::ssize(_itemsInSameSet)
               ? _itemsInSameSet[static_cast<size_t>(_selectedButtonIndex)]
               : nullptr;
}

Task<> AquapediaNavigationBar::ShowForCardAsync(std::string cardID, CancellationToken token) {
    if (!_collectionInfoProvider)
        throw MissingReference(
            "Collection info provider has not been assigned for AquapediaSpeciesNavigation: " +
            GetNode().Name());
    _itemsInSameSet = _collectionInfoProvider->GetItemsInSameSetForItemID(cardID);
    // The order matters: the front item fixes _firstItemIndex, and place i in the row is taken as
    // _firstItemIndex + i. With a first index of 12 and five items, the row covers 12 to 16. Items
    // of equal order keep the provider's order.
    std::ranges::stable_sort(_itemsInSameSet, {}, [](const auto& item) { return item->DisplayOrder(); });
    if (_itemsInSameSet.empty())
        co_return;
    _firstItemIndex = _collectionInfoProvider->GetDisplayOrderedIndexForItem(_itemsInSameSet.front()->ID());
    const auto selected =
        std::ranges::find_if(_itemsInSameSet, [&](const auto& item) { return item->ID() == cardID; });
    // A card missing from the list gives the list's size here, for which CurrentSelection returns
    // null.
    _selectedButtonIndex = static_cast<int>(selected - _itemsInSameSet.begin());
    if (const auto set = _collectionInfoProvider->GetSetDataForItem(*_itemsInSameSet.front()))
        _localisedSetName->SetKeyAndUpdate(set->NameKey());
    UpdateNavigationButtons();
    co_await RenderAsync(token);
}

// Arrows pass the current place with a step of 1 or -1, a row button its own place with 0. In a
// set of five starting at 12, going on from place 4 gives target 5, which is outside, so item 17
// is fetched and its set loaded. A step of 0 belongs only with a place inside the set, as passing
// over a locked item would otherwise never move on.
Task<> AquapediaNavigationBar::SelectButtonForIndexAsync(int currentIndex, int incrementIndex,
                                                         CancellationToken token) {
    const int target = currentIndex + incrementIndex;
    // Inside the set, locks and discovery are not asked about, so an item not yet found can be
    // selected.
    if (target >= 0 && target < std::ssize(_itemsInSameSet)) {
        _selectedButtonIndex = target;
        UpdateNavigationButtons();
    } else if (const auto item =
                   _collectionInfoProvider->GetItemForDisplayOrderedIndex(_firstItemIndex + target)) {
        if (_collectionInfoProvider->IsItemLocked(*item) ||
            !_collectionInfoProvider->IsItemDiscovered(*item)) {
            // Passed over, in the same direction. Each step past it raises the selection again; the
            // page shows the same item once more, which changes nothing.
            co_await SelectButtonForIndexAsync(target, incrementIndex, token);
        } else {
            co_await ShowForCardAsync(item->ID(), token);
        }
    }
    // At the end of the collection no item is found and the old selection is raised again. After a
    // change of set, the event comes only once ShowForCardAsync has finished waiting for the row's
    // pictures.
    if (const auto selection = CurrentSelection())
        OnItemClicked.Raise(selection->ID());
}

Task<> AquapediaNavigationBar::RenderAsync(CancellationToken token) {
    std::vector<Task<>> renders;
    for (size_t i = 0; i < _navigationButtons.size(); ++i) {
        const Ref<AquapediaNavigationBarButton>& button = _navigationButtons[i];
        const bool used = i < _itemsInSameSet.size();
        button->GetNode().SetActive(used);
        if (!used)
            continue;
        const auto& item = _itemsInSameSet[i];
        const auto set = _collectionInfoProvider->GetSetDataForItem(*item);
        button->SetDiscovered(_collectionInfoProvider->IsItemDiscovered(*item));
        renders.push_back(button->RenderAsync(set ? set->ID() : std::string(),
                                              _collectionInfoProvider->GetAssetPathForItem(*item), token));
    }
    co_await WithCancellation(WhenAll(std::move(renders)), token);
}

void AquapediaNavigationBar::UpdateNavigationButtons() {
    _previousSpeciesButton->SetInteractable(PreviousUnlockedItemExists());
    _nextSpeciesButton->SetInteractable(NextUnlockedItemExists());
    for (size_t i = 0; i < _navigationButtons.size() && i < _itemsInSameSet.size(); ++i)
        _navigationButtons[i]->Select(static_cast<int>(i) == _selectedButtonIndex);
}

// True for a later place in the row or an item just after the set: with five items from 12, place
// 4 asks for index 17.
bool AquapediaNavigationBar::NextUnlockedItemExists() const {
    return _selectedButtonIndex < std::ssize(_itemsInSameSet) - 1 ||
           DoesUnlockedItemExistForIndex(_firstItemIndex + static_cast<int>(_itemsInSameSet.size()));
}

bool AquapediaNavigationBar::PreviousUnlockedItemExists() const {
    return _selectedButtonIndex >= 1 || DoesUnlockedItemExistForIndex(_firstItemIndex - 1);
}

// Only existence is tested; locked or undiscovered items are passed over later by
// SelectButtonForIndexAsync, so an enabled arrow does not promise a move. The index can be -1,
// when the set begins the collection, so the provider has to answer null outside its range.
bool AquapediaNavigationBar::DoesUnlockedItemExistForIndex(int index) const {
    return _collectionInfoProvider &&
           _collectionInfoProvider->GetItemForDisplayOrderedIndex(index) != nullptr;
}

void AquapediaNavigationBar::HandleOnNextButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_tab_switch");
    // Tied to the bar's own lifetime: the decor view cancels its page token at each Refresh, and
    // this step itself leads to one.
    SelectButtonForIndexAsync(_selectedButtonIndex, 1, DestroyToken()).Forget();
}

void AquapediaNavigationBar::HandleOnPreviousButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_tab_switch");
    SelectButtonForIndexAsync(_selectedButtonIndex, -1, DestroyToken()).Forget();
}

void AquapediaNavigationBar::HandleOnNavigationClicked(int index) {
    if (index == _selectedButtonIndex)
        return;
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    SelectButtonForIndexAsync(index, 0, DestroyToken()).Forget();
}

void UISwipeListener::Describe(Fields<UISwipeListener>& fields) {
    fields.Optional("boundsParent", &UISwipeListener::_boundsParent);
    fields.Optional("touchScreen", &UISwipeListener::_isMobile);
}

void UISwipeListener::OnCreated() {
    // The shorter side sets the threshold, so turning the same screen would not alter it. The
    // viewport's far corner gives the size; with no camera, 1280 by 720 is used and 720 counts. It
    // is measured once, at creation.
    const Ref<Camera> camera = Camera::Main();
    Vec2 screen{1280, 720};
    if (camera)
        screen = camera->WorldToScreenPoint(camera->ViewportToWorldPoint({1, 1}));
    _minimumDragDistance = MINIMUM_DRAG_PERCENTAGE * std::min(screen.x, screen.y);
}

// IsInside reads these corners by place, so their order must hold: low x and low y, low x and high
// y, high x and high y, high x and low y.
std::array<Vec2, 4> UISwipeListener::Bounds() const {
    if (!_boundsParent)
        return _bounds;
    const Rect rect = _boundsParent->WorldRect();
    return {Vec2{rect.min.x, rect.min.y}, Vec2{rect.min.x, rect.max.y}, Vec2{rect.max.x, rect.max.y},
            Vec2{rect.max.x, rect.min.y}};
}

bool UISwipeListener::IsInside(Vec2 point) const {
    const auto corners = Bounds();
    return corners[1].x < point.x && point.x < corners[2].x && corners[0].y < point.y &&
           point.y < corners[1].y;
}

void UISwipeListener::Update() {
    if (!_menuActive)
        return;
    // On a touch screen only a single finger swipes: a second one is a pinch, and ends nothing.
    if (_isMobile) {
        const std::vector<Touch>& touches = Input::Touches();
        if (touches.size() != 1)
            return;
        const Touch& touch = touches.front();
        if (touch.phase == TouchPhase::Began) {
            _initialTouchPosition = touch.position;
            // Recorded at the press, since the screen above may be gone by the time the finger
            // lifts.
            _pressTakenAbove = PressTakenAbove(GetNode());
        } else if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) &&
                   !_pressTakenAbove && IsInside(_initialTouchPosition))
            EvaluateSwipe(touch.position);
        return;
    }
    // The desktop's pointer: a press remembers where, a release judges the swipe. A press that a screen laid
    // over the book took, as a popup's, is no swipe of its pages.
    if (Input::WasPointerPressed()) {
        _initialTouchPosition = Input::PointerPosition();
        _pressTakenAbove = PressTakenAbove(GetNode());
    } else if (Input::WasPointerReleased() && !_pressTakenAbove && IsInside(_initialTouchPosition))
        EvaluateSwipe(Input::PointerPosition());
}

// The move must be longer than the minimum and more sideways than upright. With a minimum of 100,
// a drag from (600, 300) to (400, 350) covers about 206, with 200 across against 50 up, and raises
// 1; a drag to the right raises -1.
void UISwipeListener::EvaluateSwipe(Vec2 end) {
    const Vec2 moved = end - _initialTouchPosition;
    const float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y);
    if (distance > _minimumDragDistance && std::abs(moved.x) > std::abs(moved.y))
        OnSwipeComplete.Raise(_initialTouchPosition.x < end.x ? -1 : 1);
}

void AquapediaMap::Describe(Fields<AquapediaMap>& fields) {
    fields.Add("africa", &AquapediaMap::_africa);
    fields.Add("asia", &AquapediaMap::_asia);
    fields.Add("europe", &AquapediaMap::_europe);
    fields.Add("northAmerica", &AquapediaMap::_northAmerica);
    fields.Add("oceania", &AquapediaMap::_oceana);
    fields.Add("southAmerica", &AquapediaMap::_southAmerica);
}

void AquapediaMap::OnCreated() {
    _regionMapping = {{AFRICA_CODE, _africa}, {ASIA_CODE, _asia},
                      {EUROPE_CODE, _europe}, {NORTH_AMERICA_CODE, _northAmerica},
                      {OCEANA_CODE, _oceana}, {SOUTH_AMERICA_CODE, _southAmerica}};
}

void AquapediaMap::ShowRegions(const std::vector<std::string>& codes) {
    // Each overlay is set, on or off, so no region stays lit from an earlier call. Unknown or
    // repeated codes change nothing, and an empty list hides all six.
    for (const auto& [code, overlay] : _regionMapping)
        overlay->SetActive(std::ranges::find(codes, code) != codes.end());
}

} // namespace game
