/*
 * Runs the gacha screen by turning the view's requests into calls on the gacha manager and showing
 * the outcome. The manager holds the selected tab, the tickets and the boards, while the
 * controller holds the event flags and one cancellation source shared by board loads and digs.
 * ShowGacha loads the view, subscribes to it and ends in LoadTab; a tab change or a paid reset
 * first renews the token, which stops the work in progress, and then goes through LoadTab again.
 * CloseGacha cancels that token and unloads the view.
 */
#include "game/aquapedia/gacha/GachaController.h"

#include "foundation/audio/IAudioController.h"
#include "game/aquapedia/gacha/GachaEntityDialogHUD.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/data/items/ItemManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/GachaStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/hubs/TimerView.h"

namespace game {

void GachaController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_craftingDatabase, _decorDatabase, _gachaStatsItem, _gachaManager, _currencyManager, _itemManager,
           _audioController);
    // Without an event loader LoadTab sees null event data, and the Event tab then counts as an
    // ordinary board that can be reset.
    inject.Optional(_playerEventLoader);
}

// The three tables are loaded before the manager starts. Cancellation between the loads throws,
// while cancellation noticed after the manager's start is reported as false.
Task<bool> GachaController::PreStartController(CancellationToken token) {
    co_await _decorDatabase->PreloadData(token);
    token.ThrowIfCancelled();
    co_await _craftingDatabase->PreloadData(token);
    token.ThrowIfCancelled();
    co_await _gachaStatsItem->PreloadData(token);
    token.ThrowIfCancelled();
    co_await _gachaManager->ManualStart(token);
    co_return !token.IsCancelled();
}

GachaTicketType GachaController::CurrentSelectedTab() const {
    return _gachaManager->CurrentSelectedTab();
}

// Cancels the previous source before replacing it, so a load or dig still waiting on the old token
// stops. The new source is linked to the master token and therefore also ends with the controller.
CancellationToken GachaController::RenewToken() {
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    _cancellationTokenSource = CancellationSource::Linked({MasterCancellationToken()});
    return _cancellationTokenSource->Token();
}

Task<> GachaController::ShowGacha(CancellationToken token) {
    co_await LoadView(token);
    const Ref<GachaView> view = View();
    if (!view)
        co_return;
    view->ShowEventTab(_currentEventActive);
    MessagePost::Broadcast(MessageIDs::BlockMilestonePopup);
    RenewToken();
    view->ShowDigButton(false);
    Subscribe(view);
    // An event that ended while no view was open left this flag set. The exchange clears it as it
    // is read, so the postponed cleanup is played once, on the next opening.
    if (std::exchange(_eventedEndedThisSession, false))
        view->CleanupEvent(_gachaManager->CurrentSelectedTab());
    // Has to come before LoadTab, which shows whatever list the manager holds for the tab.
    _gachaManager->RegenerateEmptyItemLists();

    const GachaTicketType tab = _gachaManager->CurrentSelectedTab();
    view->ShowTicketCount(tab, _gachaManager->GetTicketCount(tab));
    view->SelectTab(tab);
    ShowCounts();
    view->Bubble()->UpdateGachaPopupMessage(_gachaManager->IsAnyEarnedTickets()
                                                ? GachaDialogStatsItemFlag::HaveTickets
                                                : GachaDialogStatsItemFlag::HaveNoTickets);
    co_await LoadTab(tab);
}

void GachaController::Subscribe(const Ref<GachaView>& view) {
    // The same view can be shown more than once; remembering it keeps the handlers from being
    // added again, which would make one press run a handler twice.
    if (_subscribedView == view)
        return;
    _subscribedView = view;
    view->OnLoadGachaItemRequested.Add(this, &GachaController::OnLoadRequested);
    view->OnDigButtonClickRequested.Add(this, &GachaController::OnDigRequested);
    view->OnPurchaseTicketRequested.Add(this, &GachaController::OnTicketPurchaseRequested);
    view->OnTimeResetRequested.Add(this, &GachaController::OnTimeResetRequested);
    view->OnPurchaseResetRequested.Add(this, &GachaController::OnResetPurchaseRequested);
    view->OnRefreshGachaItemRequested.Add(this, &GachaController::OnRefreshRequested);
}

Task<> GachaController::LoadTab(GachaTicketType tab) {
    const Ref<GachaView> view = View();
    if (!view)
        co_return;
    const CancellationToken token =
        _cancellationTokenSource ? _cancellationTokenSource->Token() : CancellationToken{};
    const auto eventData = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    // A fixed board cannot be reset, so its reset button is hidden. For example, the Normal tab
    // while the burnt-in list is showing gives true here and ShowResetButton(false) below; the
    // Premium tab is never fixed.
    const bool fixedBoard =
        (tab == GachaTicketType::Normal && _gachaManager->ShowingBurntInList()) ||
        (tab == GachaTicketType::Event && eventData && eventData->CurrentlyForcingEventGachaRolls());
    view->ShowResetButton(!fixedBoard);
    // The view receives its own copy, so the manager may regenerate its list while the load is
    // suspended. A tab with no saved list yields an empty board.
    GachaItemList board;
    if (const GachaItemList* saved = _gachaManager->GetGachaItemList(tab))
        board = *saved;
    try {
        co_await view->LoadGachaItemsAsync(std::move(board),
                                           _gachaManager->GetGachaRefreshTimeForCurrentTab(), token);
    } catch (const Cancelled&) {
        // A cancelled load leaves the dig button alone, because a newer load or the closing of the
        // screen has taken over.
        co_return;
    }
    // The view may have gone during the await, so it is tested again before use.
    if (!view)
        co_return;
    view->ShowDigButton(true);
    RefreshButtons();
}

void GachaController::OnLoadRequested(GachaTicketType tab) {
    RenewToken();
    // The selection must change before RefreshButtons and HasTicketsForCurrentTab, which both read
    // the current tab from the manager.
    _gachaManager->SetCurrentSelectedTab(tab);
    if (const Ref<GachaView> view = View()) {
        view->SelectTab(tab);
        view->ShowTicketCount(tab, _gachaManager->GetTicketCount(tab));
        RefreshButtons();
        // The crab speaks of the board now chosen: a line that asks for a dig would sit beside a dig button
        // that this board's tickets do not yet allow.
        view->Bubble()->UpdateGachaPopupMessage(_gachaManager->HasTicketsForCurrentTab()
                                                    ? GachaDialogStatsItemFlag::HaveTickets
                                                    : GachaDialogStatsItemFlag::HaveNoTickets);
    }
    LoadTab(tab).Forget();
}

// Shows the manager's saved list again under the current token; no new list is generated here and
// a running load is not cancelled.
void GachaController::OnRefreshRequested() {
    LoadTab(_gachaManager->CurrentSelectedTab()).Forget();
}

Task<> GachaController::RefreshBoard() {
    // Stops any load of the old board before its list is replaced; LoadTab then picks up the new
    // one.
    RenewToken();
    _gachaManager->GenerateItemListForTicketType(_gachaManager->CurrentSelectedTab());
    co_await LoadTab(_gachaManager->CurrentSelectedTab());
}

void GachaController::ShowCounts() {
    if (const Ref<GachaView> view = View())
        for (GachaTicketType tab :
             {GachaTicketType::Normal, GachaTicketType::Premium, GachaTicketType::Event})
            view->ShowTicketCount(tab, _gachaManager->GetTicketCount(tab));
}

void GachaController::RefreshButtons() {
    if (const Ref<GachaView> view = View())
        view->RefreshDigAndTicketButtons(_gachaManager->HasTicketsForCurrentTab(),
                                         _gachaManager->TicketPurchaseCostCurrentTab().Amount());
}

// Takes the ticket and grants the prize before the animation starts, so cancelling the animation
// loses neither. With no view or no ticket to deduct, nothing happens.
Task<> GachaController::Dig() {
    const Ref<GachaView> view = View();
    if (!view || !_gachaManager->DeductTicketForCurrentTab())
        co_return;
    const GachaTicketType tab = _gachaManager->CurrentSelectedTab();
    // The tab and ticket ID are fixed before the await, so the later messages name the ticket that
    // was spent even if the player switches tabs during the animation.
    const std::string ticket = GachaManager::GetTicketForType(tab).ID();
    const auto [key, prize] = _gachaManager->GiveItemForTicketType(tab);
    view->ShowTicketCount(tab, _gachaManager->GetTicketCount(tab));
    RefreshButtons();
    ShowCounts();
    view->Bubble()->UpdateGachaPopupMessage(GachaDialogStatsItemFlag::BuyTickets);

    // The ticket and the prize are the player's already; the missions and the tutorial hear of the dig
    // once, whether or not the player stays for the show.
    bool told = false;
    // The first call sends two messages, the ticket's ID and then the prize; later calls do
    // nothing. It captures locals by reference and so must not outlive this coroutine.
    const auto tell = [&] {
        if (std::exchange(told, true))
            return;
        MessagePost::Broadcast(MessageIDs::OnGachaDigged, ticket);
        MessagePost::Broadcast(MessageIDs::OnGachaDigged, prize);
    };
    try {
        co_await view->DigAsync(key, _cancellationTokenSource->Token());
    } catch (const Cancelled&) {
        tell();
        co_return;
    } catch (const MissingReference&) {
        // The dig is reported before the error travels on, since the rethrow skips the call at the
        // end.
        tell();
        throw;
    }
    if (view) {
        // Rare and Uncommon have their own closing lines; any other rarity gets the common one.
        const Rarity rarity = _itemManager->GetRarityForItem(prize);
        view->Bubble()->UpdateGachaPopupMessage(rarity == Rarity::Rare ? GachaDialogStatsItemFlag::EndDig_rare
                                                : rarity == Rarity::Uncommon
                                                    ? GachaDialogStatsItemFlag::EndDig_uncommon
                                                    : GachaDialogStatsItemFlag::EndDig_common);
    }
    tell();
}

void GachaController::OnTicketPurchaseRequested(ItemType currency, int amount) {
    const std::string reason =
        fmt::format("{} gacha ticket purchase", EnumName(_gachaManager->CurrentSelectedTab()));
    // Payment comes first, and a failed deduction leaves the tickets and the view unchanged.
    if (!_currencyManager->DeductCurrencyIfHasEnough(currency, amount, reason))
        return;
    _gachaManager->AddTicketForCurrentTab();
    const GachaTicketType tab = _gachaManager->CurrentSelectedTab();
    if (const Ref<GachaView> view = View()) {
        view->ShowTicketCount(tab, _gachaManager->GetTicketCount(tab));
        RefreshButtons();
        ShowCounts();
        view->Bubble()->UpdateGachaPopupMessage(GachaDialogStatsItemFlag::BuyTickets);
    }
}

void GachaController::OnResetPurchaseRequested(ItemType currency, int amount) {
    const std::string reason = fmt::format("{} gacha reset", EnumName(_gachaManager->CurrentSelectedTab()));
    if (!_currencyManager->DeductCurrencyIfHasEnough(currency, amount, reason))
        return;
    if (const Ref<GachaView> view = View()) {
        view->PlayResetAnimations();
        RefreshBoard().Forget();
        RefreshButtons();
    }
}

void GachaController::SetupEventGacha() {
    if (const Ref<GachaView> view = View())
        view->ShowEventTab(true);
    // Drops a cleanup still pending from an earlier event, which would otherwise run against the
    // new one at the next opening. With no view open, ShowGacha later shows the tab from the
    // active flag.
    _eventedEndedThisSession = false;
    _currentEventActive = true;
}

void GachaController::CleanupEventGacha() {
    // Read before the manager's cleanup, which may move the selection, because the view needs the
    // tab that was open when the event ended.
    const GachaTicketType before = _gachaManager->CurrentSelectedTab();
    _gachaManager->CleanupEventGacha();
    _currentEventActive = false;
    const Ref<GachaView> view = View();
    if (!view) {
        _eventedEndedThisSession = true;
        return;
    }
    view->CleanupEvent(before);
    // Takes the same path as a tab chosen by the player, so the old load is cancelled and the
    // board, tickets and buttons follow the manager's present selection.
    OnLoadRequested(_gachaManager->CurrentSelectedTab());
}

void GachaController::HandleBackButtonPressed() {
    if (const Ref<GachaView> view = View())
        view->LowerAmbience();
    CloseGacha();
}

void GachaController::HandleCloseButton() {
    CloseGacha();
}

// Lifts the milestone popup block set in ShowGacha. Cancelling before the unload stops loads and
// digs that still use the view; a dig cut short this way still reports its ticket and prize.
void GachaController::CloseGacha() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    MessagePost::Broadcast(MessageIDs::UnblockMilestonePopup);
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    UnloadView().Forget();
}

Task<> GachaController::Cleanup() {
    _gachaManager->CleanUp();
    co_await ChildSceneController::Cleanup();
}

} // namespace game
