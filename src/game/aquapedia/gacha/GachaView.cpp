/*
 * Shows the crab's board and turns taps into events, leaving digs, purchases and new boards to the
 * listeners. `LoadGachaItemsAsync` renders a board into the cells and records those with a prize
 * in `_nonPlaceholderGachaItemViewDict`, on which the later steps rely. A dig click raises a
 * request; `DigAsync` plays the roulette and `SelectRewardCell` presents the prize and enables the
 * tap. That tap reaches `OnRewardCollected`, and the cell's picked event reaches `OnRewardPicked`,
 * which drops the cell and, after the last one, asks for a refresh. The tab strip and the dialog
 * box are separate components that the view drives.
 */
#include "game/aquapedia/gacha/GachaView.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/audio/ReedmereAmbienceController.h"
#include "game/aquapedia/gacha/GachaEntityDialogHUD.h"
#include "game/aquapedia/gacha/GachaItemView.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/hud/ItemRenderers.h"
#include "game/hud/SmallAnimations.h"
#include "game/hud/hubs/TimerView.h"
#include "game/shop/PurchaseWithCurrencyButton.h"

namespace game {
namespace {

const RegisterComponent<GachaTabs, GachaDialogboxView, GachaView> REGISTERED;

// The position here is the position of the tab's button in `_ticketTypeButtonList`, so both have
// to keep the same order.
constexpr GachaTicketType TABS[] = {GachaTicketType::Normal, GachaTicketType::Premium,
                                    GachaTicketType::Event};

} // namespace

void GachaTabs::Describe(Fields<GachaTabs>& fields) {
    fields.Add("view", &GachaTabs::_view);
    fields.Add("ticketImage", &GachaTabs::_ticketImage);
    fields.Add("normalCount", &GachaTabs::_normalTicketCountTxt);
    fields.Add("premiumCount", &GachaTabs::_premiumTicketCountTxt);
    fields.Add("eventCount", &GachaTabs::_eventTicketCountTxt);
    fields.Add("tabs", &GachaTabs::_ticketTypeButtonList);
    fields.Add("eventTab", &GachaTabs::_eventTicketButton);
}

void GachaTabs::Inject(Injector& inject) {
    inject(_audioController);
}

void GachaTabs::OnCreated() {
    // Stops at the shorter of the two lists, so a button beyond the known tabs gets no handler.
    for (size_t i = 0; i < _ticketTypeButtonList.size() && i < std::size(TABS); ++i) {
        const GachaTicketType tab = TABS[i];
        _ticketTypeButtonList[i]->OnClick.Add(this, [this, tab] { OnTicketButtonClicked(tab); });
    }
}

void GachaTabs::HighlightTab(GachaTicketType tab) {
    _selected = tab;
    for (size_t i = 0; i < _ticketTypeButtonList.size(); ++i) {
        const Ref<Toggle>& toggle = _ticketTypeButtonList[i];
        // Compares the tab's numeric value with the button's position, so the enum values have to
        // follow the order of the buttons.
        const bool selected = static_cast<size_t>(tab) == i;
        // Set without notifying, so that a change made by code does not come back as if the player
        // had switched the toggle.
        toggle->SetOnWithoutNotify(selected);
        toggle->GetNode().SetLocalScale(selected ? 1.1f : 0.8f);
    }
}

void GachaTabs::ShowTicketCount(GachaTicketType tab, int count) {
    const Ref<Label>& text = tab == GachaTicketType::Premium ? _premiumTicketCountTxt
                             : tab == GachaTicketType::Event ? _eventTicketCountTxt
                                                             : _normalTicketCountTxt;
    text->SetText(std::to_string(count));
    // The count stands on a badge, which says nothing at zero.
    text->GetNode().Parent()->SetActive(count != 0);
}

void GachaTabs::OnTicketButtonClicked(GachaTicketType tab) {
    if (_selected == tab) {
        // The toggle turned itself off; it stays the selected tab.
        HighlightTab(tab);
        return;
    }
    _audioController->PlayAudioEvent("SFX/sfx_tab_switch");
    // Highlighting records the tab in `_selected` before the load is requested, so another click
    // on the same button takes the early return above and asks for no second load.
    HighlightTab(tab);
    _view->RequestTabLoad(tab);
}

void GachaTabs::SetEventTabVisible(bool visible) {
    _eventTicketButton->SetActive(visible);
}

void GachaDialogboxView::Describe(Fields<GachaDialogboxView>& fields) {
    fields.Add("panel", &GachaDialogboxView::_messagePanel);
    fields.Add("ok", &GachaDialogboxView::_okButton);
}

void GachaDialogboxView::Inject(Injector& inject) {
    inject(_audioController);
}

void GachaDialogboxView::OnCreated() {
    _okButton->OnClick.Add(this, &GachaDialogboxView::OnOKButtonClicked);
}

void GachaDialogboxView::Show() {
    // The node is switched on before the tween starts, so the panel is visible while it grows from
    // `SCALE_DOWN`.
    GetNode().SetActive(true);
    Tweens::Scale(_messagePanel, SCALE_UP, DURATION).From(SCALE_DOWN).With(Ease::OutBack);
}

void GachaDialogboxView::OnOKButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    // The node is switched off only when the tween completes; doing it at once would hide the
    // shrinking.
    Tweens::Scale(_messagePanel, SCALE_DOWN, DURATION).With(Ease::InBack).OnComplete(this, [this] {
        GetNode().SetActive(false);
    });
}

void GachaView::Describe(Fields<GachaView>& fields) {
    fields.Add("close", &GachaView::_closeButton);
    fields.Add("blocker", &GachaView::_blockerButton);
    fields.Add("tapAnywhere", &GachaView::_tapAnywhereLayer);
    fields.Add("tapAnywhereButton", &GachaView::_tapAnywhereButton);
    fields.Add("dialogBox", &GachaView::_dialogBox);
    fields.Add("prizePanel", &GachaView::_gachaItemInfoView);
    fields.Add("tabs", &GachaView::_tabs);
    fields.Add("countdown", &GachaView::_countdown);
    fields.Add("digButton", &GachaView::_digButton);
    fields.Add("digButtonImage", &GachaView::_digButtonImage);
    fields.Add("digButtonText", &GachaView::_digButtonText);
    fields.Add("ticketImage", &GachaView::_ticketImage);
    fields.Add("ticketSprites", &GachaView::_ticketSprites);
    fields.Add("ticketPurchase", &GachaView::_ticketPurchaseButton);
    fields.Add("resetHolder", &GachaView::_resetPurchaseHolder);
    fields.Add("resetPurchase", &GachaView::_resetPurchaseButton);
    fields.Add("bubble", &GachaView::_speechBubble);
    fields.Add("crab", &GachaView::_crabAnimator);
    fields.Add("cells", &GachaView::_gachaItemViews);
    fields.Optional("numLoops", &GachaView::_numLoops);
    fields.Optional("delayBetweenSelectionsMS", &GachaView::_delayBetweenSelectionsMS);
    fields.Optional("dimmedAlpha", &GachaView::_dimmedAlpha);
}

void GachaView::Inject(Injector& inject) {
    inject(_audioController, _gachaManager, _itemRendererBuilder);
    inject.Optional(_ambience);
}

void GachaView::OnCreated() {
    _closeButton->OnClick.Add(this, &GachaView::RequestClose);
    _blockerButton->OnClick.Add(this, &GachaView::RequestClose);
    _tapAnywhereButton->OnClick.Add(this, &GachaView::OnRewardCollected);
    _digButton->OnClick.Add(this, &GachaView::OnDigButtonClicked);
    _countdown->OnTimeResetRequest.Add(this, &GachaView::OnCountdownEnded);
    for (const Ref<GachaItemView>& cell : _gachaItemViews) {
        // The first cell with a given key wins. A later one with the same key is neither stored
        // nor given handlers, so the keys set in the scene have to be unique.
        if (_gachaItemViewDict.contains(cell->Key()))
            continue;
        _gachaItemViewDict.try_emplace(cell->Key(), cell);
        cell->OnGachaClicked.Add(this, &GachaView::OnPrizeShown);
        cell->OnGachaItemRewardPicked.Add(this, &GachaView::OnRewardPicked);
    }
    _ticketPurchaseButton->OnPurchaseWithCurrencyConfirmed.Add(this, &GachaView::OnTicketPurchaseConfirmed);
    _resetPurchaseButton->OnPurchaseWithCurrencyConfirmed.Add(this, &GachaView::OnResetPurchaseConfirmed);
    _tapAnywhereLayer->SetActive(false);
    _dialogBox->GetNode().SetActive(false);
}

Task<bool> GachaView::Startup(CancellationToken token) {
    // Both prices are in hard currency.
    _ticketPurchaseButton->UpdateCurrencyTypeAndCost(ItemType::HardCurrency,
                                                     _gachaManager->TicketPurchaseCostCurrentTab().Amount());
    // The reset price is the same for every tab and is set just here, while the ticket price is
    // set again by `RefreshDigAndTicketButtons`.
    _resetPurchaseButton->UpdateCurrencyTypeAndCost(ItemType::HardCurrency,
                                                    GachaManager::RESET_PURCHASE_COST().Amount());
    co_return !token.IsCancelled();
}

Task<> GachaView::CleanupSelf() {
    _gachaItemViewDict.clear();
    _nonPlaceholderGachaItemViewDict.clear();
    co_return;
}

// Returns an empty reference for an unknown key. Both callers test for it and throw, since a board
// and the scene's cells have to use the same keys.
Ref<GachaItemView> GachaView::CellForKey(const std::string& key) const {
    const auto found = _gachaItemViewDict.find(key);
    return found == _gachaItemViewDict.end() ? Ref<GachaItemView>() : found->second;
}

// Serves the close button and the blocker alike. It only raises the request; the view does not
// hide itself here.
void GachaView::RequestClose() {
    Log::Info("GachaView OnCloseRequested");
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    LowerAmbience();
    OnCloseRequested.Raise();
}

void GachaView::LowerAmbience() {
    // The ambience controller is an optional dependency, so without one the sound is left as it
    // is.
    if (_ambience)
        _ambience->BackBelowWater();
}

void GachaView::ShowEventTab(bool show) {
    _tabs->SetEventTabVisible(show);
}

void GachaView::SelectTab(GachaTicketType tab) {
    _tabs->HighlightTab(tab);
    _audioController->PlayAudioEvent("SFX/sfx_tab_switch");
    const auto index = static_cast<size_t>(tab);
    // With no sprite listed for the tab, the ticket pictures keep the one they had.
    if (index < _ticketSprites.size()) {
        _ticketImage->SetSprite(_ticketSprites[index]);
        _tabs->TicketImage()->SetSprite(_ticketSprites[index]);
    }
    for (const auto& [key, cell] : _gachaItemViewDict)
        cell->RefreshEventGlow();
}

void GachaView::ShowTicketCount(GachaTicketType tab, int count) {
    _tabs->ShowTicketCount(tab, count);
}

void GachaView::ShowDigButton(bool show) {
    _digButton->GetNode().SetActive(show);
}

void GachaView::RefreshDigAndTicketButtons(bool hasTickets, int ticketCost) {
    // Remembered for `OnDigButtonClicked`. The button is dimmed here but not disabled, so that a
    // click without tickets can still open the dialog box.
    _hasTickets = hasTickets;
    const float alpha = hasTickets ? 1 : _dimmedAlpha;
    _digButtonImage->SetAlpha(alpha);
    _digButtonText->SetAlpha(alpha);
    _ticketImage->SetAlpha(alpha);
    _ticketPurchaseButton->SetVisible(!hasTickets);
    _ticketPurchaseButton->UpdateCurrencyCost(ticketCost);
    // Taps counted before this refresh do not carry over to the new cost or tab.
    _ticketPurchaseButton->ResetTapCount();
    _resetPurchaseButton->ResetTapCount();
}

void GachaView::ShowResetButton(bool show) {
    _resetPurchaseHolder->SetActive(show);
}

// The board comes by value because the coroutine can be suspended while the caller goes on; a
// reference might outlive what it refers to.
Task<> GachaView::LoadGachaItemsAsync(GachaItemList board, int64_t refreshTime, CancellationToken token) {
    token.ThrowIfCancelled();
    // Ends the load when the caller cancels or when this view is destroyed, whichever comes first.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    // Emptied first, so that cells of the board shown before cannot take part in the next
    // roulette.
    _nonPlaceholderGachaItemViewDict.clear();
    // A board that is shown again counts down again, also after its countdown has run out.
    _countdown->SetEnabled(true);
    _countdown->StartTimer(refreshTime);
    if (board.empty()) {
        for (const auto& [key, cell] : _gachaItemViewDict)
            cell->PlaceholderItem();
        _gachaItemInfoView->Reset();
        co_return;
    }
    std::vector<Task<>> renders;
    for (const auto& [key, item] : board) {
        const Ref<GachaItemView> cell = CellForKey(key);
        if (!cell)
            throw std::out_of_range("The crab's board has no cell " + key);
        // A dug cell is drawn bare and left out of the prize cells, so the roulette skips it and
        // the count used by `DigAsync` holds undug prizes alone.
        if (item.IsPlaceholder()) {
            cell->PlaceholderItem();
            continue;
        }
        // The renders are gathered here and awaited together below, so the load does not wait for
        // one cell before it turns to the next.
        renders.push_back(_itemRendererBuilder->Render(cell, item, linked.Token()));
        _nonPlaceholderGachaItemViewDict.try_emplace(key, cell);
    }
    co_await WithCancellation(WhenAll(std::move(renders)), linked.Token());
    linked.Token().ThrowIfCancelled();
    // Chosen after the renders have ended, as the panel takes its data from a cell. The iterator
    // is stepped forward by a random offset: with 4 prizes left, by 0 to 3. With none left there
    // is nothing to choose, and the panel keeps what it showed.
    if (!_nonPlaceholderGachaItemViewDict.empty()) {
        const auto shown =
            std::next(_nonPlaceholderGachaItemViewDict.begin(),
                      static_cast<std::ptrdiff_t>(Random::Index(_nonPlaceholderGachaItemViewDict.size())));
        _gachaItemInfoView->UpdateDisplay(shown->second->ItemData(), false);
    }
}

void GachaView::OnDigButtonClicked() {
    if (!_hasTickets) {
        _dialogBox->Show();
        return;
    }
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    // Counted before the request is raised, since its handlers may change the set of prize cells.
    // A single prize skips the roulette in `DigAsync`, so it gets no digging animation or sound
    // either.
    const size_t prizes = _nonPlaceholderGachaItemViewDict.size();
    OnDigButtonClickRequested.Raise();
    // The controller has taken the ticket and begun the show by now.
    if (prizes > 1) {
        _crabAnimator->PlayAnimation(BeaverAnimationNames::DigStart);
        _audioController->PlayAudioEvent("SFX/sfx_gacha_creature_crafting");
    }
}

Task<> GachaView::DigAsync(std::string key, CancellationToken token) {
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    const CancellationToken live = linked.Token();
    _tapAnywhereLayer->SetActive(true);
    // The layer is up from the start, but its button stays off until `SelectRewardCell` has set a
    // prize; `OnRewardCollected` throws when there is none.
    _tapAnywhereButton->SetInteractable(false);
    const Ref<GachaItemView> reward = CellForKey(key);
    if (!reward)
        throw std::out_of_range("The crab dug a cell that its board lacks: " + key);
    // With one prize left there is nothing to choose between, so it is presented at once.
    if (_nonPlaceholderGachaItemViewDict.size() == 1) {
        SelectRewardCell(reward);
        co_return;
    }
    co_await Delay(0.5f, live);
    // A copy: the cells stay on the board until the prize is collected.
    const std::vector<Ref<GachaItemView>> cells = [&] {
        std::vector<Ref<GachaItemView>> list;
        for (const auto& [cellKey, cell] : _nonPlaceholderGachaItemViewDict)
            list.push_back(cell);
        return list;
    }();
    for (const Ref<GachaItemView>& cell : cells)
        cell->Shake();
    // The half second before this needs no cleanup, as no cell shakes until it is over. With 9
    // prizes, 2 loops and 100 ms per cell, the roulette itself takes 2 * 9 * 0.1 = 1.8 seconds.
    try {
        for (int loop = 0; loop < _numLoops; ++loop)
            for (const Ref<GachaItemView>& cell : cells) {
                cell->DisplaySelectorFrame(true);
                // Passing true asks for the picture alone, which `OnPrizeShown` hands on to the
                // panel.
                cell->SelectGachaItem(true);
                _audioController->PlayAudioEvent("SFX/sfx_coral_inventory_tap");
                // `Delay` takes seconds. Dividing by a float keeps the fraction: 150 ms become
                // 0.15, where whole numbers would give 0.
                co_await Delay(static_cast<float>(_delayBetweenSelectionsMS) / 1000.0f, live);
                cell->DisplaySelectorFrame(false);
            }
    } catch (const Cancelled&) {
        // The cancellation may come from the view's own destruction, when a cell can be gone
        // already, hence the test. It is rethrown so that the awaiting caller learns that no prize
        // was presented.
        for (const Ref<GachaItemView>& cell : cells)
            if (cell)
                cell->StopShake();
        throw;
    }
    for (const Ref<GachaItemView>& cell : cells)
        cell->StopShake();
    _crabAnimator->PlayAnimation(BeaverAnimationNames::DigEnd);
    SelectRewardCell(reward);
}

void GachaView::SelectRewardCell(const Ref<GachaItemView>& cell) {
    const std::string& prize = cell->ItemData() ? cell->ItemData()->item.ID() : std::string();
    // Uncovers each undug cell that holds the same item, not just the one dug: if p2 and p7 hide
    // the same decoration, both silhouettes lift together.
    for (const auto& [key, other] : _nonPlaceholderGachaItemViewDict)
        if (other->ItemData() && other->ItemData()->item.ID() == prize)
            other->ShowSilhouette(false);
    _selectedReward = cell;
    cell->SelectReward();
    // Comes last, when `_selectedReward` is set and a tap has something to collect.
    _tapAnywhereButton->SetInteractable(true);
}

void GachaView::OnRewardCollected() {
    if (!_selectedReward)
        throw std::logic_error("Tapped to collect reward but there was none to collect");
    // Started without waiting. What follows on the board hangs on the cell's picked event, which
    // `OnRewardPicked` handles.
    _selectedReward->CollectReward().Forget();
    // Cleared, and the button switched off, so that one prize is collected once.
    _selectedReward = {};
    _tapAnywhereButton->SetInteractable(false);
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_tap");
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_chest_purple");
}

void GachaView::OnRewardPicked(const Ref<GachaItemView>& cell) {
    // Removed before the test for emptiness, so that the last prize leads to the refresh request.
    // By then `GachaManager` has already dealt the next board into the save, as it does so during
    // the dig.
    _nonPlaceholderGachaItemViewDict.erase(cell->Key());
    if (!_nonPlaceholderGachaItemViewDict.empty())
        _gachaItemInfoView->UpdateDisplay(_nonPlaceholderGachaItemViewDict.begin()->second->ItemData(),
                                          false);
    else
        OnRefreshGachaItemRequested.Raise();
    _tapAnywhereLayer->SetActive(false);
}

void GachaView::OnPrizeShown(const std::shared_ptr<ItemData>& data, bool onlyImage) {
    _gachaItemInfoView->UpdateDisplay(data, onlyImage);
}

void GachaView::OnCountdownEnded() {
    // Stays off until `LoadGachaItemsAsync` starts it again for a board.
    _countdown->SetEnabled(false);
    PlayResetAnimations();
    // Raised last: a listener that loads a new board straight away fills the prize cells anew, and
    // the clearing in `PlayResetAnimations` must not come after that.
    OnTimeResetRequested.Raise();
}

void GachaView::PlayResetAnimations() {
    _nonPlaceholderGachaItemViewDict.clear();
    // Runs over all cells of the scene, dug ones included, so the whole board moves.
    for (const auto& [key, cell] : _gachaItemViewDict)
        cell->PlayResetAnimation();
}

void GachaView::OnTicketPurchaseConfirmed(ItemType currency, int amount) {
    // Passed on as it came; no currency is taken and no ticket given here.
    OnPurchaseTicketRequested.Raise(currency, amount);
}

void GachaView::OnResetPurchaseConfirmed(ItemType currency, int amount) {
    OnPurchaseResetRequested.Raise(currency, amount);
}

void GachaView::CleanupEvent(GachaTicketType selectedTab) {
    _nonPlaceholderGachaItemViewDict.clear();
    // Moves the highlight and pictures off the event tab before it is hidden. `SelectTab` loads no
    // board, so the ordinary one has to be loaded separately.
    if (selectedTab == GachaTicketType::Event)
        SelectTab(GachaTicketType::Normal);
    ShowEventTab(false);
}

} // namespace game
