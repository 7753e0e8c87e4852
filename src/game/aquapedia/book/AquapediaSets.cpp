/*
 * Lays out pages of item sets as scrolling columns of panels filled with pooled cards. A section
 * first clears itself, then gives its sets to the vertical layouts, whose panels ask the section
 * for cards, and last sizes itself from the heights they report. Heights therefore flow upwards:
 * cards size a panel, panels a column, columns the page. Rendering is a second pass down the same
 * tree and works on the cards the layout pass left, so layout must come first. Cards are borrowed
 * from the section's pool and go back to it in Clear, while panels are kept and reused.
 */
#include "game/aquapedia/book/AquapediaSets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/TimeManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/hubs/CardLayout.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/decor/DecorCollection.h"

namespace game {
namespace {

// The abstract AquapediaSetSection is absent because it has pure virtual methods and can't be
// created itself.
const RegisterComponent<AquapediaDecorSetSection, AquapediaSetVerticalLayout, AquapediaSet, AquapediaEventSet,
                        AquapediaDecorSetPage>
    REGISTERED;

/// "5" or "6.5".
std::string Shortest(float value) {
    // With no precision given, fmt prints the fewest digits that read back as the same float, so
    // 0.1f gives "0.1" and not "0.100000001".
    return fmt::format("{}", value);
}

} // namespace

// Only the event block is optional, which is why the code below tests _eventSetsLayout for null
// but uses the other nodes unchecked.
void AquapediaSetSection::Describe(Fields<AquapediaSetSection>& fields) {
    fields.Add("scroll", &AquapediaSetSection::_scrollRect);
    fields.Add("content", &AquapediaSetSection::_content);
    fields.Optional("eventSets", &AquapediaSetSection::_eventSetsLayout);
    fields.Add("columns", &AquapediaSetSection::_normalSetsLayouts);
    fields.Add("columnGroup", &AquapediaSetSection::_normalSetsLayoutGroup);
}

// Records where the columns and their group stand before any layout moves them. Clear and
// UpdateLayoutAsync measure from these values, and Clear relies on one stored position per column,
// in the same order.
void AquapediaSetSection::OnCreated() {
    for (const Ref<AquapediaSetVerticalLayout>& column : _normalSetsLayouts)
        _originalNormalSetsPositions.push_back(column->GetNode().LocalPosition());
    _originalGroupTop = _normalSetsLayoutGroup->AnchoredPosition().y;
}

// The cards stay spawned while the page is hidden; they go back to the pool at the next Clear,
// which UpdateLayoutAsync also runs.
Task<> AquapediaSetSection::HideAsync() {
    _scrollRect->GetNode().SetActive(false);
    GetNode().SetActive(false);
    return {};
}

Task<> AquapediaSetSection::ShowAsync() {
    _scrollRect->GetNode().SetActive(true);
    GetNode().SetActive(true);
    co_await UpdateLayoutAsync();
    co_await RenderAsync();
}

// An ID the page can't show leaves everything as it is. Otherwise the page's own node is switched
// on last, after layout and rendering, whereas ShowAsync switches it on first.
Task<> AquapediaSetSection::ShowForIDAsync(std::string id) {
    if (!CanShowForID(id))
        co_return;
    _scrollRect->GetNode().SetActive(true);
    co_await UpdateLayoutAsync();
    co_await RenderAsync();
    GetNode().SetActive(true);
}

// Returns the cards and puts the columns back in place. The event block is also switched off, so
// RenderAsync passes over it unless the next layout finds event sets and switches it on again.
void AquapediaSetSection::Clear() {
    if (_eventSetsLayout) {
        _eventSetsLayout->GetNode().SetActive(false);
        _eventSetsLayout->Clear();
    }
    for (size_t i = 0; i < _normalSetsLayouts.size(); ++i) {
        _normalSetsLayouts[i]->GetNode().SetLocalPosition(_originalNormalSetsPositions[i]);
        _normalSetsLayouts[i]->Clear();
    }
}

// Rebuilds the page from the current sets. The event block goes first because its height decides
// where the columns start and how tall the page becomes.
Task<> AquapediaSetSection::UpdateLayoutAsync() {
    Clear();
    float eventHeight = 0;
    if (const auto eventSets = GetEventSetsToDisplay(); eventSets && _eventSetsLayout) {
        _eventSetsLayout->GetNode().SetActive(true);
        _eventSetsLayout->UpdateLayout(*eventSets, true);
        eventHeight = _eventSetsLayout->Height();
    }
    // The columns start below the event block.
    const Vec2 group = _normalSetsLayoutGroup->AnchoredPosition();
    // Measured from the stored top and not from the present position, so repeated layouts don't
    // push the group further down. With an event block 410.7 high, the group stands 410 below its
    // original top.
    _normalSetsLayoutGroup->SetAnchoredPosition({group.x, _originalGroupTop - std::trunc(eventHeight)});
    // The first layout waits one frame between the event block and the columns; later ones run
    // straight through. The normal sets are read after the wait, so they are the ones current at
    // that moment.
    if (!_isInitialised) {
        co_await NextFrame(DestroyToken());
        _isInitialised = true;
    }
    std::vector<std::vector<std::shared_ptr<IAquapediaSetData>>> columns(_normalSetsLayouts.size());
    const auto sets = GetNormalSetsToDisplay();
    // Sets are dealt out in turn to keep the reading order across the page: with two columns and
    // five sets, the first gets 0, 2 and 4, the second 1 and 3. The test for no columns also
    // prevents a remainder by zero.
    for (size_t k = 0; k < sets.size() && !columns.empty(); ++k)
        columns[k % columns.size()].push_back(sets[k]);
    float tallest = 0;
    for (size_t i = 0; i < _normalSetsLayouts.size(); ++i) {
        _normalSetsLayouts[i]->UpdateLayout(columns[i], false);
        tallest = std::max(tallest, _normalSetsLayouts[i]->Height());
    }
    // The tallest column decides. With columns of 1200 and 900 under a 400 event block, the page
    // is 1600 high and the scrolled content 1700, with the bottom padding.
    const Vec2 size = GetNode().Size();
    GetNode().SetSize({size.x, tallest + eventHeight});
    _content->SetSize({_content->Size().x, tallest + eventHeight + CONTENT_PADDING_BOTTOM});
    // Each layout resets the scroll position, so a refresh doesn't keep the reader's place. It
    // follows the resizing because a normalised position is relative to the content's size.
    _scrollRect->SetNormalisedPosition({0, 1});
}

Task<> AquapediaSetSection::RenderAsync() {
    std::vector<Task<>> renders;
    if (_eventSetsLayout && _eventSetsLayout->GetNode().IsActive())
        renders.push_back(_eventSetsLayout->RenderAsync());
    for (const Ref<AquapediaSetVerticalLayout>& column : _normalSetsLayouts)
        renders.push_back(column->RenderAsync());
    co_await WhenAll(std::move(renders));
}

void AquapediaDecorSetSection::Inject(Injector& inject) {
    inject(_cardPool, _collectionManager, _localisationProvider, _decorSetDatabase);
}

bool AquapediaDecorSetSection::CanShowForID(const std::string& id) const {
    return ItemInfo(id).ItemType() == ItemType::DecorSet;
}

// The sort is stable, so sets with equal displayOrder keep the order the collection gave them.
std::vector<std::shared_ptr<IAquapediaSetData>> AquapediaDecorSetSection::GetNormalSetsToDisplay() const {
    auto sets = _collectionManager->DisplayableDecorSets();
    std::ranges::stable_sort(sets, {}, [](const auto& set) { return set->displayOrder; });
    return {sets.begin(), sets.end()};
}

// The pool is asked for a card of the item's own width and height, since decor cards differ in
// size.
Ref<AquapediaCard> AquapediaDecorSetSection::SpawnCard(const std::shared_ptr<IAquapediaCardData>& data) {
    const Ref<AquapediaDecorCard> card = _cardPool->Spawn(data->Width(), data->Height());
    _decorCards.push_back(card);
    return card;
}

// The card must be one that SpawnCard made here, because it is cast back to a decor card before it
// returns to the pool.
void AquapediaDecorSetSection::DespawnCard(const Ref<AquapediaCard>& card) {
    const Ref<AquapediaDecorCard> decorCard = card.As<AquapediaDecorCard>();
    std::erase(_decorCards, decorCard);
    _cardPool->Despawn(decorCard);
}

bool AquapediaDecorSetSection::ShowSetAsUndiscovered(const std::string& setID) const {
    return _collectionManager->IsDecorSetUnlocked(setID);
}

// A set without a row in the table gives level 0 in the text instead of failing.
std::string AquapediaDecorSetSection::GetHowToUnlockLocalisedString(const std::string& setID) const {
    const auto set = _decorSetDatabase->GetItemSynchronous(setID);
    return _localisationProvider->GetString("UNLOCK_AT_LEVEL", {Shortest(set ? set->levelUnlocked : 0)});
}

void AquapediaSetVerticalLayout::Describe(Fields<AquapediaSetVerticalLayout>& fields) {
    fields.Optional("spacing", &AquapediaSetVerticalLayout::_spacing);
    fields.Optional("topMargin", &AquapediaSetVerticalLayout::_topMargin);
    fields.Optional("bottomMargin", &AquapediaSetVerticalLayout::_bottomMargin);
}

// Both factories have the same type, so only the names tell the injector which is which.
void AquapediaSetVerticalLayout::Inject(Injector& inject) {
    inject.Named("SetFactory", _nonEventSetFactory);
    inject.Named("EventSetFactory", _eventSetFactory);
}

float AquapediaSetVerticalLayout::Height() const {
    return _height;
}

// Stacks one panel per set downwards and measures the result. Callers should keep to one value of
// isEventSet for a layout, because panels made earlier are reused whichever factory built them.
void AquapediaSetVerticalLayout::UpdateLayout(std::vector<std::shared_ptr<IAquapediaSetData>> sets,
                                              bool isEventSet) {
    _setDataToRender = std::move(sets);
    _isEventSet = isEventSet;
    const size_t n = _setDataToRender.size();
    // Surplus panels are hidden, not destroyed: with five panels and three sets, panels 3 and 4 go
    // dark until a longer list needs them.
    for (size_t i = 0; i < _sets.size(); ++i)
        _sets[i]->GetNode().SetActive(i < n);
    const Ref<AquapediaSetSection> section = GetNode().GetInParents<AquapediaSetSection>();
    while (_sets.size() < n) {
        const Ref<Factory<AquapediaSet>>& factory = isEventSet ? _eventSetFactory : _nonEventSetFactory;
        _sets.push_back(factory->CreateUnder(&GetNode(), section));
    }
    float y = 0;
    for (size_t i = 0; i < n; ++i) {
        const Ref<AquapediaSet>& panel = _sets[i];
        // The panel must be sized before the next one is placed, as that one's position is worked
        // out from this one's height.
        panel->UpdateLayoutForSet(_setDataToRender[i], isEventSet);
        Node& node = panel->GetNode();
        if (i == 0)
            y = -_topMargin;
        else {
            const Node& previous = _sets[i - 1]->GetNode();
            // Positions run downwards as negative y. With no top margin, a spacing of 30 and a
            // first panel 200 high, the second stands at -230; if it is 150 high, the column
            // measures 230 + 150 = 380 plus the bottom margin.
            y = previous.AnchoredPosition().y - previous.Size().y - _spacing;
        }
        node.SetAnchoredPosition({node.AnchoredPosition().x, y});
    }
    if (n > 0) {
        const Node& last = _sets[n - 1]->GetNode();
        _height = std::abs(last.AnchoredPosition().y) + last.Size().y + _bottomMargin;
        GetNode().SetSize({GetNode().Size().x, _height});
    }
}

// Stops at the number of sets last laid out, so hidden surplus panels are not rendered.
Task<> AquapediaSetVerticalLayout::RenderAsync() {
    std::vector<Task<>> renders;
    for (size_t i = 0; i < _setDataToRender.size() && i < _sets.size(); ++i)
        renders.push_back(_sets[i]->RenderAsync());
    co_await WhenAll(std::move(renders));
}

void AquapediaSetVerticalLayout::Clear() {
    for (const Ref<AquapediaSet>& panel : _sets)
        panel->Clear();
}

void AquapediaSet::Describe(Fields<AquapediaSet>& fields) {
    fields.Add("name", &AquapediaSet::_localisedSetName);
    fields.Add("title", &AquapediaSet::_titleRectTransform);
    fields.Optional("spacing", &AquapediaSet::_spacing);
    fields.Optional("sideMargin", &AquapediaSet::_sideMargin);
    fields.Add("cards", &AquapediaSet::_cardLayout);
    fields.Add("howToUnlock", &AquapediaSet::_howToUnlock);
    fields.Add("howToUnlockText", &AquapediaSet::_howToUnlockText);
    fields.Add("milestone", &AquapediaSet::_milestoneContainer);
    fields.Optional("milestoneStages", &AquapediaSet::_milestoneStages);
}

void AquapediaSet::Inject(Injector& inject) {
    inject(_collectionManager);
}

// The first letter of the ID decides; a panel with no set yet, or a set with an empty ID, counts
// as not decor.
bool AquapediaSet::IsDecorSet() const {
    return _setDetails && !_setDetails->ID().empty() && _setDetails->ID()[0] == 'D';
}

// Fills the panel for one set, which must not be null. The section decides whether the set is
// known and supplies the cards, so the same panel serves decor and species pages.
void AquapediaSet::UpdateLayoutForSet(std::shared_ptr<IAquapediaSetData> set, bool isEventSet) {
    _setDetails = std::move(set);
    const std::string& id = _setDetails->ID();
    const bool known = _setSection->ShowSetAsUndiscovered(id);
    _localisedSetName->SetKeyAndUpdate(known ? _setDetails->NameKey() : "UNDISCOVERED_SET");
    for (const std::shared_ptr<IAquapediaCardData>& item : _setDetails->ItemsInSet()) {
        // An item that already has a card is skipped, so a second call without Clear in between
        // adds no duplicates.
        if (std::ranges::any_of(
                _cards, [&](const Ref<AquapediaCard>& card) { return card->CardData()->ID() == item->ID(); }))
            continue;
        const Ref<AquapediaCard> card = _setSection->SpawnCard(item);
        card->UpdateLayout(item);
        card->SetTheme(isEventSet ? AquapediaCard::CardThemes::Event : AquapediaCard::CardThemes::Normal);
        _cards.push_back(card);
        card->GetNode().SetName("SpeciesCard(" + item->ID() + ")");
        _cardLayout->AddCard(card->LayoutElement());
    }
    _cardLayout->StoreSetName(id);
    // The grid has to be arranged before the panel is measured, since its size goes into the width
    // and height below.
    _cardLayout->UpdateLayout();

    _howToUnlock->SetActive(!known);
    if (!known)
        _howToUnlockText->SetText(_setSection->GetHowToUnlockLocalisedString(id));

    if (!_milestoneStages.empty() && !IsDecorSet()) {
        const int milestone = _collectionManager->GetCurrentMilestoneForSet(id);
        // Picks the one indicator to light: 0 for an undiscovered set, 1 once it is discovered,
        // then 2 and 3 for milestones 1 and 2.
        const int stage = milestone == 0   ? (_collectionManager->IsSetDiscovered(id) ? 1 : 0)
                          : milestone == 1 ? 2
                          : milestone == 2 ? 3
                                           : 0;
        for (size_t i = 0; i < _milestoneStages.size(); ++i)
            _milestoneStages[i]->SetActive(static_cast<int>(i) == stage);
    }
    // A decor set has no milestones: its indicator stays, unseen.
    _milestoneContainer->SetActive(!IsDecorSet());

    Node& node = GetNode();
    // An event panel takes its width from its cards plus both side margins; another panel keeps
    // the width it has.
    const float width = isEventSet ? _cardLayout->GetNode().Size().x + 2 * _sideMargin : node.Size().x;
    const Node& title = *_titleRectTransform;
    // The title's offset is negative below the panel's top, so subtracting it adds the gap. A
    // title 40 high at scale 1 and y -10, with cards 300 high and spacing 24, gives 40 + 10 + 300
    // + 24 = 374.
    const float height = title.Size().y * title.LocalScale().y - title.AnchoredPosition().y +
                         _cardLayout->GetNode().Size().y + _spacing;
    node.SetSize({width, height});
}

Task<> AquapediaSet::RenderAsync() {
    std::vector<Task<>> renders;
    for (const Ref<AquapediaCard>& card : _cards)
        renders.push_back(card->RenderAsync());
    co_await WhenAll(std::move(renders));
}

// The grid lets go of the cards before they return to the pool, where they may be handed to
// another panel. Empty references are skipped.
void AquapediaSet::Clear() {
    _localisedSetName->SetTextExplicit("");
    _cardLayout->Clear();
    for (const Ref<AquapediaCard>& card : _cards)
        if (card)
            _setSection->DespawnCard(card);
    _cards.clear();
}

void AquapediaEventSet::Describe(Fields<AquapediaEventSet>& fields) {
    fields.Include<AquapediaSet>();
    fields.Add("daysLeft", &AquapediaEventSet::_daysLeftText);
}

// The base call is needed because the shared layout code uses the collection manager it injects.
// The event loader may be absent, which Start checks for.
void AquapediaEventSet::Inject(Injector& inject) {
    AquapediaSet::Inject(inject);
    inject(_timeManager, _localisationProvider);
    inject.Optional(_playerEventLoader);
}

// Without an end time the panel hides itself and sets up no countdown. The end time is read once
// here, so a later change to it is not picked up.
void AquapediaEventSet::Start() {
    const std::optional<int64_t> endTime =
        _playerEventLoader ? _playerEventLoader->EventEndTime() : std::nullopt;
    if (!endTime) {
        GetNode().SetActive(false);
        Log::Error("PlayerEventStrategy is null");
        return;
    }
    _eventEndTime = *endTime;
    _timeTexts = _localisationProvider->GetShortTimeSpanStrings();
    RefreshCountdown();
}

void AquapediaEventSet::Update() {
    refreshTimer += Time::Delta();
    if (refreshTimer < REFRESH_INTERVAL_SECONDS)
        return;
    // Resetting to zero drops the overshoot, so refreshes come slightly more than a second apart.
    // The countdown doesn't drift, because each refresh works from the current timestamp.
    refreshTimer = 0;
    RefreshCountdown();
}

void AquapediaEventSet::RefreshCountdown() {
    const int64_t remaining = _eventEndTime - _timeManager->GetCurrentTimestamp();
    std::string left = extensions::FormatTimeStringWithDigits(
        TimeSpan::FromSeconds(static_cast<double>(remaining)), _timeTexts, 1, " ", true);
    // Trailing spaces are cut so that they don't end up inside the THINGS_LEFT sentence.
    while (!left.empty() && left.back() == ' ')
        left.pop_back();
    _daysLeftText->SetTextExplicit(_localisationProvider->GetString("THINGS_LEFT", {left}));
}

void AquapediaDecorSetPage::Describe(Fields<AquapediaDecorSetPage>& fields) {
    fields.Add("name", &AquapediaDecorSetPage::_localisedSetName);
    fields.Add("description", &AquapediaDecorSetPage::_localisedDescription);
    fields.Add("cards", &AquapediaDecorSetPage::_cardLayout);
}

void AquapediaDecorSetPage::Inject(Injector& inject) {
    inject(_collectionManager, _cardPool);
}

// A null set hides the page and stops there. Cards are added with no check for earlier ones, so
// Clear must run before another set is laid out.
void AquapediaDecorSetPage::UpdateLayoutForSet(std::shared_ptr<DecorSetStatsItem> set) {
    _setDetails = std::move(set);
    GetNode().SetActive(static_cast<bool>(_setDetails));
    if (!_setDetails)
        return;
    const bool unlocked = _collectionManager->IsDecorSetUnlocked(_setDetails->id);
    _localisedSetName->SetKeyAndUpdate(unlocked ? _setDetails->SetNameKey() : UNDISCOVERED_KEY);
    // A locked set shows the level that unlocks it in place of its description; its cards are laid
    // out either way.
    if (unlocked)
        _localisedDescription->SetKeyAndUpdate(_setDetails->description);
    else
        _localisedDescription->SetKeyAndUpdate(UNLOCK_KEY, {Shortest(_setDetails->levelUnlocked)});
    for (const std::shared_ptr<DecorStatsItem>& decor : _setDetails->DecorInSet()) {
        const Ref<AquapediaDecorCard> card = _cardPool->Spawn(decor->cardWidth, decor->cardHeight);
        card->UpdateLayout(decor);
        _cards.push_back(card);
        _cardLayout->AddCard(card->LayoutElement());
    }
    _cardLayout->UpdateLayout();
}

Task<> AquapediaDecorSetPage::RenderAsync() {
    std::vector<Task<>> renders;
    for (const Ref<AquapediaDecorCard>& card : _cards)
        renders.push_back(card->RenderAsync());
    co_await WhenAll(std::move(renders));
}

// Same order as in AquapediaSet: the grid is emptied first, then the cards go back to the pool
// they were spawned from.
void AquapediaDecorSetPage::Clear() {
    _localisedSetName->SetTextExplicit("");
    _cardLayout->Clear();
    for (const Ref<AquapediaDecorCard>& card : _cards)
        if (card)
            _cardPool->Despawn(card);
    _cards.clear();
}

} // namespace game
