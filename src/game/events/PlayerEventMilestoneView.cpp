/*
 * Shows an event's reward track: a header with the set's species, a row of reward nodes, an
 * experience bar, a countdown and a developers' panel. The controller brings the claim states up
 * to date, opens the screen and hands it the strategy, whose milestone manager feeds the parts.
 * The nodes on screen share their data objects with the manager, so a state changed there appears
 * at the next refresh without a copy. A claim runs from the button through the node's data to the
 * manager, which pays, and only then does the screen react. Loads stop when the screen is
 * destroyed.
 */
#include "game/events/PlayerEventMilestoneView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "extensions/text/StringExtensions.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/constants/SpriteKeys.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/aquapedia/book/AquapediaCards.h"
#include "game/aquapedia/book/AquapediaView.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/hud/CountdownWidget.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/CollectionManager.h"
#include "game/shop/ShopMenu.h"

namespace game {
namespace {

const RegisterComponent<PlayerEventMilestoneHeader, PlayerEventMilestoneNode, PlayerEventMilestoneNodeList,
                        PlayerEventMilestoneProcess, PlayerEventMilestoneDebugView, PlayerEventMilestoneView>
    REGISTERED;

/// Places the track's nodes, made from the scene's template, under the row of the screen.
class BrennockEventMilestoneInstaller final : public Installer {
public:
    static void Describe(Fields<BrennockEventMilestoneInstaller>& fields) {
        fields.Add("nodeListRoot", &BrennockEventMilestoneInstaller::_nodeListRoot);
        fields.Add("node", &BrennockEventMilestoneInstaller::_node);
    }

    void InstallBindings(Context& context) override {
        context.Bind<PlayerEventMilestoneNode::Factory>(_node, _nodeListRoot);
    }

private:
    Ref<Node> _nodeListRoot;
    Template<PlayerEventMilestoneNode> _node;
};

const RegisterComponent<BrennockEventMilestoneInstaller> REGISTERED_INSTALLER;

std::string Grouped(int value) {
    return extensions::AddCommasToNumber(value);
}

} // namespace

// The header.

void PlayerEventMilestoneHeader::Describe(Fields<PlayerEventMilestoneHeader>& fields) {
    fields.Add("titleText", &PlayerEventMilestoneHeader::_titleText);
    fields.Add("speciesImages", &PlayerEventMilestoneHeader::_speciesImagesAsync);
    fields.Optional("lockedColor", &PlayerEventMilestoneHeader::_lockedColor);
    fields.Optional("discoveredColor", &PlayerEventMilestoneHeader::_discoveredColor);
}

// Sets the title at once, then loads the portraits, slot i showing species i in the set's sorted
// order. The colours come last, after every load has finished. If the set is not found the species
// list stays empty, and no portrait is loaded or coloured.
Task<> PlayerEventMilestoneHeader::InitHeadAsync(std::shared_ptr<PlayerEventStrategy> strategy,
                                                 CancellationToken token) {
    const std::string setID = strategy->DataHelper()->EventSpeciesSetID();
    _titleText->SetKeyAndUpdate(setID + "_NAME");
    const std::shared_ptr<SetStatsItem> set = co_await _setStatsTable->GetItem(setID, token);
    token.ThrowIfCancelled();
    // Cleared only after the wait, so a repeated call replaces the earlier species rather than
    // adding to them.
    _speciesIDList.clear();
    if (set)
        for (const std::shared_ptr<EntityStatsItem>& species : set->SortedSpeciesInSet())
            _speciesIDList.push_back(species->id);
    std::vector<Task<>> loads;
    for (size_t slot = 0; slot < _speciesImagesAsync.size(); ++slot) {
        if (slot >= _speciesIDList.size()) {
            _speciesImagesAsync[slot]->GetNode().SetActive(false);
            break;
        }
        loads.push_back(_speciesImagesAsync[slot]->LoadSpriteFromAtlasAsync(
            setID, FishConstants::GetSpritePathForSpeciesID(_speciesIDList[slot]), token));
    }
    co_await WhenAll(std::move(loads));
    token.ThrowIfCancelled();
    RefreshSpeciesImages();
}

// Stops at the shorter of the two lists, since the number of slots comes from the scene and the
// number of species from the set. Only Locked gets the locked colour, so a species that is merely
// ready to unlock already appears as discovered.
void PlayerEventMilestoneHeader::RefreshSpeciesImages() {
    for (size_t slot = 0; slot < _speciesImagesAsync.size() && slot < _speciesIDList.size(); ++slot) {
        const bool found =
            _collectionManager->GetSpeciesUnlockLevel(_speciesIDList[slot]) != SpeciesUnlockLevel::Locked;
        _speciesImagesAsync[slot]->SetColor(found ? _discoveredColor : _lockedColor);
    }
}

// A node.

void PlayerEventMilestoneNode::Describe(Fields<PlayerEventMilestoneNode>& fields) {
    // SetClaimedState picks from this list by the number of the state, so the objects must stand
    // in the order not reached, to claim, claimed.
    fields.Add("claimStatesObjects", &PlayerEventMilestoneNode::_claimStatesObjects);
    fields.Add("claimedTick", &PlayerEventMilestoneNode::_claimedTick);
    fields.Add("toClaimBG", &PlayerEventMilestoneNode::_toClaimBG);
    fields.Add("itemIconTransform", &PlayerEventMilestoneNode::_itemIconTransform);
    fields.Add("largeIconLvBG", &PlayerEventMilestoneNode::_largeIconLvBG);
    fields.Add("smallIconLvBG", &PlayerEventMilestoneNode::_smallIconLvBG);
    fields.Add("rewardItemNameText", &PlayerEventMilestoneNode::_rewardItemNameText);
    fields.Add("rewardItemAmountText", &PlayerEventMilestoneNode::_rewardItemAmountText);
    fields.Add("lvText", &PlayerEventMilestoneNode::_lvText);
    fields.Add("expText", &PlayerEventMilestoneNode::_expText);
    fields.Add("claimLocalisedText", &PlayerEventMilestoneNode::_claimLocalisedText);
    fields.Add("claimedLocalisedText", &PlayerEventMilestoneNode::_claimedLocalisedText);
    fields.Add("itemSpriteLoader", &PlayerEventMilestoneNode::_itemSpriteLoader);
    fields.Add("rarityLabel", &PlayerEventMilestoneNode::_rarityLabel);
    fields.Add("claimButton", &PlayerEventMilestoneNode::_claimButton);
    fields.Optional("largeSize", &PlayerEventMilestoneNode::_largeSize);
    fields.Optional("smallSize", &PlayerEventMilestoneNode::_smallSize);
    fields.Optional("fadedColor", &PlayerEventMilestoneNode::_fadedColor);
    fields.Optional("silhouetteColor", &PlayerEventMilestoneNode::_silhouetteColor);
    fields.Optional("fullColor", &PlayerEventMilestoneNode::_fullColor);
}

void PlayerEventMilestoneNode::Inject(Injector& inject) {
    inject(_flyingWidgetViewController, _localisationProvider, _collectionManager, _itemLocalizer,
           _audioController);
    // The book is a screen of the whole game; a track shown without it still pays.
    inject.Optional(_aquapediaController);
}

void PlayerEventMilestoneNode::OnCreated() {
    _claimButton->OnClick.Add(this, &PlayerEventMilestoneNode::ClaimReward);
}

bool PlayerEventMilestoneNode::IsSpeciesReward() const {
    return _nodeData->RewardItem.ItemType() == ItemType::Species;
}

// Fills the card in two stages. Texts, size and frame are set before the sprite is requested, so
// the card is laid out while the picture loads. The claim state follows the load, because it
// applies the tint again, this time with the new picture in place.
Task<> PlayerEventMilestoneNode::RefreshAsync() {
    PlayerEventMilestoneNodeData& data = *_nodeData;
    // A species found some other way needs no claiming here.
    if (IsSpeciesReward() && _collectionManager->GetSpeciesUnlockLevel(data.RewardItem.Species()) >
                                 SpeciesUnlockLevel::ReadyToUnlock)
        data.RewardClaimState = MilestoneRewardClaimStates::Claimed;
    // On a card of its own, a species to come reads as a name beside the decorations' "New decoration".
    _rewardItemNameText->SetText(IsSpeciesReward() ? _localisationProvider->GetString("NEW_SPECIES")
                                                   : data.RewardItemName);
    // A single item shows no number; only larger amounts are written out.
    _rewardItemAmountText->SetText(data.RewardItem.Amount() == 1 ? std::string()
                                                                 : Grouped(data.RewardItem.Amount()));
    _lvText->SetText(std::to_string(data.ID));
    _expText->SetText(data.ExpVisible ? Grouped(data.TotalExp) : std::string());
    SetTheme();
    // Taken before the wait, because afterwards the node may already be destroyed. The check after
    // the load then throws before any widget is touched.
    const CancellationToken token = DestroyToken();
    co_await _itemSpriteLoader->LoadItemSpriteAsync(data.RewardItem, token);
    token.ThrowIfCancelled();
    SetClaimedState(data.RewardClaimState);
}

// Shows the one object whose index equals the state's number, with Claimed being index 2, for
// example. The tint is chosen in SetTheme from the node's data and not from this argument, so the
// data must already hold the same state when this is called.
void PlayerEventMilestoneNode::SetClaimedState(MilestoneRewardClaimStates state) {
    for (size_t index = 0; index < _claimStatesObjects.size(); ++index)
        _claimStatesObjects[index]->SetActive(static_cast<int>(index) == static_cast<int>(state));
    _claimedTick->SetActive(state == MilestoneRewardClaimStates::Claimed);
    _toClaimBG->SetActive(state == MilestoneRewardClaimStates::ToClaim);
    SetTheme();
}

// Decorations and species get the large layout, a rarity label and a tint that follows the claim
// state: a silhouette before the milestone, faded when ready, full once claimed. Other rewards use
// the small layout and keep the full colour in every state. Species also swap the claim wording
// for unlock wording.
void PlayerEventMilestoneNode::SetTheme() {
    const ItemType type = _nodeData->RewardItem.ItemType();
    const bool large = type == ItemType::Decor || type == ItemType::Species;
    _rarityLabel->GetNode().SetActive(large);
    SetGridSize(large ? GridSizes::Large : GridSizes::Small);
    if (type == ItemType::Species) {
        _claimLocalisedText->SetKeyAndUpdate("UNLOCK");
        _claimedLocalisedText->SetKeyAndUpdate("UNLOCKED");
    }
    Color tint = _fullColor;
    if (large) {
        _rarityLabel->SetRarity(_nodeData->RewardItemRarity);
        switch (_nodeData->RewardClaimState) {
        case MilestoneRewardClaimStates::Claimed: tint = _fullColor; break;
        case MilestoneRewardClaimStates::ToClaim: tint = _fadedColor; break;
        case MilestoneRewardClaimStates::NotReach: tint = _silhouetteColor; break;
        }
    }
    // The loader may have no image to give, in which case the tint is dropped. RefreshAsync
    // therefore comes through here again after its load.
    if (const Ref<Image> image = _itemSpriteLoader->GetImage())
        image->SetColor(tint);
}

void PlayerEventMilestoneNode::SetGridSize(GridSizes size) {
    _itemIconTransform->SetSize(size == GridSizes::Large ? _largeSize : _smallSize);
    _largeIconLvBG->SetActive(size == GridSizes::Large);
    _smallIconLvBG->SetActive(size == GridSizes::Small);
}

// The data object decides first: it returns false for a reward that is not ready or already
// claimed, so a repeated press plays no sound and sends no message. When it returns true the
// manager has already saved the claim and paid, and all that follows is presentation.
void PlayerEventMilestoneNode::ClaimReward() {
    if (!_nodeData->ClaimReward())
        return;
    _audioController->PlayAudioEvent("SFX/sfx_com_pop_chest_gold");
    Log::Info("Player Event Milestone Node ({}) Reward ({}) Claimed", _nodeData->ID,
              _nodeData->RewardItem.ID());
    SetClaimedState(MilestoneRewardClaimStates::Claimed);
    if (IsSpeciesReward())
        OpenSpeciesPage();
    else
        _flyingWidgetViewController
            ->AnimateFlyingWidgetAsync(_nodeData->RewardItem,
                                       _itemLocalizer->GetLocalisedNameForItem(_nodeData->RewardItem),
                                       GetNode().Position(), DestroyToken())
            .Forget();
    // Sent for species and items alike, and only after a successful claim, so listeners find the
    // node's data already in its Claimed state.
    MessagePost::Broadcast(MessageIDs::OnEventMilestoneClaimed, _nodeData->ID);
}

// Opens the page of the set that holds the species, where the player completes the unlocking.
// Without the book nothing opens, but the claim made before this call stands.
void PlayerEventMilestoneNode::OpenSpeciesPage() {
    if (!_aquapediaController)
        return;
    const std::string set = _collectionManager->GetSetFromSpeciesID(_nodeData->RewardItem.Species());
    _aquapediaController->ShowPageForIDAsync(set).Forget();
}

// Redraws from the shared data without loading the sprite again, which suffices while the reward
// itself is unchanged.
void PlayerEventMilestoneNode::DebugRefreshClaimedState() {
    SetClaimedState(_nodeData->RewardClaimState);
}

// The row.

Task<> PlayerEventMilestoneNodeList::InitListAsync(
    std::vector<std::shared_ptr<PlayerEventMilestoneNodeData>> nodeDataList, CancellationToken token) {
    // An empty list leaves the present row untouched instead of clearing it.
    if (nodeDataList.empty())
        co_return;
    // The old cards are removed and the frame is allowed to end before new ones are made, so the
    // two sets are not handled in the same frame. The list of data was passed by value, so a
    // rebuild in the manager during this wait cannot disturb the loop below.
    GetNode().DestroyChildren();
    co_await EndOfFrame(token);
    token.ThrowIfCancelled();
    _rewardNodes.clear();
    std::vector<Task<>> refreshes;
    for (const std::shared_ptr<PlayerEventMilestoneNodeData>& data : nodeDataList) {
        const Ref<PlayerEventMilestoneNode> node = _nodeFactory->Create(data);
        node->GetNode().SetName(fmt::format("Node{}", data->ID));
        _rewardNodes.push_back(node);
        // The refreshes are collected and awaited together, so the row is complete only when the
        // slowest picture has loaded.
        refreshes.push_back(node->RefreshAsync());
    }
    co_await WhenAll(std::move(refreshes));
    token.ThrowIfCancelled();
}

void PlayerEventMilestoneNodeList::DebugRefreshListClaimState() {
    for (const Ref<PlayerEventMilestoneNode>& node : _rewardNodes)
        if (node)
            node->DebugRefreshClaimedState();
}

// The bar.

void PlayerEventMilestoneProcess::Describe(Fields<PlayerEventMilestoneProcess>& fields) {
    fields.Add("expSlide", &PlayerEventMilestoneProcess::_expSlide);
    fields.Add("scrollRect", &PlayerEventMilestoneProcess::_scrollRect);
    fields.Add("expText", &PlayerEventMilestoneProcess::_expText);
}

void PlayerEventMilestoneProcess::InitProcess(std::shared_ptr<PlayerEventMilestoneManager> milestoneManager) {
    _milestoneManager = std::move(milestoneManager);
    _expSlide->SetRange(0, 1);
    // A second opening in the same view starts over, rather than adding a second copy of the steps.
    _expToNextMilestone.clear();
    const auto& nodes = _milestoneManager->NodeDataList();
    // Starts at 1 because the bar runs from the first node to the last: four nodes have three
    // stretches between them, and the first node's own step belongs to none.
    for (size_t index = 1; index < nodes.size(); ++index)
        _expToNextMilestone.push_back(nodes[index]->IncrementalExp);
    // Every stretch gets the same width, whatever its experience, to match a row of evenly counted
    // nodes. Four nodes give 1/3 each; a track with fewer than two nodes gives 0, which avoids a
    // division by zero.
    _ratioPerSegment =
        _expToNextMilestone.empty() ? 0 : 1.0f / static_cast<float>(_expToNextMilestone.size());
    _maxExp = _milestoneManager->MaxExp();
    RefreshExp();
}

// Experience can go on growing past the last milestone, so anything above the maximum is held at a
// full bar.
float PlayerEventMilestoneProcess::Ratio() const {
    const int exp = _milestoneManager->CurrentExp();
    return exp > _maxExp ? 1.0f : CalRatio(exp);
}

// The same fraction fills the bar and scrolls the row, so the part of the track the player has
// reached comes into view.
void PlayerEventMilestoneProcess::RefreshExp() {
    _expText->SetText(Grouped(_milestoneManager->CurrentExp()));
    const float ratio = Ratio();
    _expSlide->SetValue(ratio);
    _scrollRect->SetHorizontalPosition(ratio);
}

// Walks the stretches, adding a full segment for each completed step and a proportional part of
// the first unfinished one. With steps of 100 and 300 each segment is 0.5; 250 experience
// completes the first, leaves 150 of 300, and gives 0.5 + 0.25 = 0.75. A step of 0 counts as
// completed for any experience from 0 up, so it is never divided by.
float PlayerEventMilestoneProcess::CalRatio(int currentExp) const {
    float sum = 0;
    for (const int step : _expToNextMilestone) {
        if (currentExp < step) {
            sum += _ratioPerSegment * static_cast<float>(currentExp) / static_cast<float>(step);
            break;
        }
        currentExp -= step;
        sum += _ratioPerSegment;
    }
    return sum;
}

// The developers' panel.

void PlayerEventMilestoneDebugView::Describe(Fields<PlayerEventMilestoneDebugView>& fields) {
    fields.Add("expSlide", &PlayerEventMilestoneDebugView::_expSlide);
    fields.Add("expValue", &PlayerEventMilestoneDebugView::_expValue);
    fields.Add("milestoneNodeList", &PlayerEventMilestoneDebugView::_milestoneNodeList);
    fields.Add("milestoneProcess", &PlayerEventMilestoneDebugView::_milestoneProcess);
    fields.Add("refreshItemsButton", &PlayerEventMilestoneDebugView::_refreshItemsButton);
    fields.Add("resetClaimButton", &PlayerEventMilestoneDebugView::_resetClaimButton);
    fields.Add("debugButton", &PlayerEventMilestoneDebugView::_debugButton);
    fields.Add("debugContent", &PlayerEventMilestoneDebugView::_debugContent);
}

void PlayerEventMilestoneDebugView::OnCreated() {
    _debugButton->OnClick.Add(this, &PlayerEventMilestoneDebugView::OnDebugButtonClicked);
    _refreshItemsButton->OnClick.Add(this, [this] { DebugRefreshRewards().Forget(); });
    _resetClaimButton->OnClick.Add(this, &PlayerEventMilestoneDebugView::DebugResetClaimState);
}

// Starts folded, with the slider spanning the whole track. The value is set without notifying and
// the listener is added last, so that preparing the slider does not itself rewrite the event's
// experience through OnExpChanged.
void PlayerEventMilestoneDebugView::Init(std::shared_ptr<PlayerEventMilestoneManager> milestoneManager) {
    _milestoneManager = std::move(milestoneManager);
    _debugContent->SetActive(false);
    _expSlide->SetRange(0, static_cast<float>(_milestoneManager->MaxExp()));
    _expSlide->SetValueWithoutNotify(static_cast<float>(_milestoneManager->CurrentExp()));
    _expValue->SetText(std::to_string(_milestoneManager->CurrentExp()));
    _expSlide->OnValueChanged.Add(this, &PlayerEventMilestoneDebugView::OnExpChanged);
}

void PlayerEventMilestoneDebugView::OnDebugButtonClicked() {
    _debugContent->SetActive(!_debugContent->IsActive());
}

// The slider's value is cut down to a whole number. The manager must be changed first, since the
// bar reads its experience from there and the cards read the states that the manager has just
// worked out.
void PlayerEventMilestoneDebugView::OnExpChanged(float value) {
    const int exp = static_cast<int>(value);
    _expValue->SetText(std::to_string(exp));
    _milestoneManager->DebugSetExp(exp);
    _milestoneProcess->RefreshExp();
    _milestoneNodeList->DebugRefreshListClaimState();
}

Task<> PlayerEventMilestoneDebugView::DebugRefreshRewards() {
    const CancellationToken token = DestroyToken();
    // The button stays disabled during the draw and the rebuilding of the row, so a second press
    // cannot start another draw that overlaps this one.
    _refreshItemsButton->SetInteractable(false);
    co_await _milestoneManager->DebugResetRewardItems(token);
    // The draw creates new data objects, while the cards on screen still hold the old ones. The
    // row must therefore be made anew; a refresh of the claim states would not show the new
    // rewards.
    co_await _milestoneNodeList->InitListAsync(_milestoneManager->NodeDataList(), token);
    _refreshItemsButton->SetInteractable(true);
}

// Here the data objects stay the same and only their states change, so redrawing the existing
// cards is enough.
void PlayerEventMilestoneDebugView::DebugResetClaimState() {
    _milestoneManager->DebugResetClaimState();
    _milestoneNodeList->DebugRefreshListClaimState();
}

// The screen.

void PlayerEventMilestoneView::Describe(Fields<PlayerEventMilestoneView>& fields) {
    fields.Add("header", &PlayerEventMilestoneView::_header);
    fields.Add("nodeList", &PlayerEventMilestoneView::_nodeList);
    fields.Add("milestoneProcess", &PlayerEventMilestoneView::_milestoneProcess);
    fields.Add("countdownWidget", &PlayerEventMilestoneView::_countdownWidget);
    fields.Add("infoPanel", &PlayerEventMilestoneView::_infoPanel);
    fields.Add("debugView", &PlayerEventMilestoneView::_debugView);
    fields.Add("closeButton", &PlayerEventMilestoneView::_closeButton);
    fields.Add("boostButton", &PlayerEventMilestoneView::_boostButton);
}

void PlayerEventMilestoneView::Inject(Injector& inject) {
    inject(_buildConfiguration, _gameData, _shopMenuController, _audioController);
}

void PlayerEventMilestoneView::OnCreated() {
    _infoPanel->SetActive(false);
    // Either switch is enough to show the developers' panel: the build's debug menu or the flag in
    // the player's saved data.
    _debugView->GetNode().SetActive(_buildConfiguration->DebugMenuEnabled() ||
                                    _gameData->userData.enableDebug);
    _closeButton->OnClick.Add(this, &PlayerEventMilestoneView::OnCloseButtonClicked);
    _boostButton->OnClick.Add(this, &PlayerEventMilestoneView::OnBoostButtonClicked);
}

// Sets up the bar, the countdown and the developers' panel before the first wait, so they are
// ready while the pictures still load. Header and row then load side by side, and the call returns
// when both are done.
Task<> PlayerEventMilestoneView::StartupWithEventAsync(std::shared_ptr<PlayerEventStrategy> strategy,
                                                       CancellationToken token) {
    const std::shared_ptr<PlayerEventMilestoneManager> manager = strategy->MilestoneManager();
    _milestoneProcess->InitProcess(manager);
    // The callback captures the manager by shared pointer, so the countdown can keep asking for
    // the remaining seconds even if the event lets go of its manager meanwhile.
    _countdownWidget->Init([manager] { return manager->GetCountdownTime(); }, {}, true,
                           CountingTypes::Translated, 2);
    _debugView->Init(manager);
    // Either the caller or the destruction of this view cancels the loads. The source is kept in
    // the coroutine until both have finished.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    co_await WhenAll({_header->InitHeadAsync(strategy, linked.Token()),
                      _nodeList->InitListAsync(manager->NodeDataList(), linked.Token())});
}

void PlayerEventMilestoneView::OnCloseButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    OnCloseRequested.Raise();
}

void PlayerEventMilestoneView::OnBoostButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    OpenEventShop().Forget();
}

// The shop must be loaded before it can scroll to the event packs. If this screen is destroyed
// during the load, the check throws and the scroll is left out.
Task<> PlayerEventMilestoneView::OpenEventShop() {
    const CancellationToken token = DestroyToken();
    co_await _shopMenuController->LoadView(token);
    token.ThrowIfCancelled();
    _shopMenuController->ScrollToFirstPackOfType("EVENT");
}

// The controller.

Task<>
PlayerEventMilestoneViewController::ShowUIForEvent(std::shared_ptr<PlayerEventStrategy> playerEventStrategy,
                                                   CancellationToken token) {
    const std::shared_ptr<PlayerEventMilestoneManager> manager = playerEventStrategy->MilestoneManager();
    // The festival's strip can be pressed a moment before its track has been read, or after it ended.
    if (!manager->HasEvent()) {
        Log::Warning("The festival's track is not ready, and is not shown");
        co_return;
    }
    // Both refreshes come before the screen opens, because the cards read claim state and visible
    // experience from the node data when they are built. A species discovered elsewhere since the
    // last visit thus appears as claimed from the start.
    manager->RefreshSpeciesClaimStates();
    manager->RefreshNodeExpActivity();
    co_await ShowUI(token);
    token.ThrowIfCancelled();
    // The view is asked for only after the opening has finished, and may still be absent, in which
    // case there is nothing to fill.
    if (const Ref<PlayerEventMilestoneView> view = View())
        co_await view->StartupWithEventAsync(std::move(playerEventStrategy), token);
    token.ThrowIfCancelled();
}

} // namespace game
