/*
 * Opens the decorate menu for a purpose and a slot, and answers other classes' questions about it.
 * Opening loads the view, stores the slot and only then starts the view's set-up, which reads the
 * slot back from here. While there is no view, the getters give None, null or an empty list.
 */
#include "game/world/decor/menu/DecorMenuController.h"

#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuView.h"

namespace game {

Task<> DecorMenuController::ShowUI(CancellationToken token) {
    // The opening is not awaited, so the returned task does not tell when the menu is up.
    ShowDecorMenuWithContextAsync(token, DecorMenuContext::Placement, nullptr, true).Forget();
    return {};
}

Task<> DecorMenuController::ShowDecorMenuWithContextAsync(CancellationToken token,
                                                          DecorMenuContext decorMenuContext,
                                                          Ref<DecorSlotEntity> decorSlotEntity,
                                                          bool cacheCurrentZoomLevel) {
    co_await LoadView(token);
    // A cancel during the load throws here, before the selected slot is replaced.
    token.ThrowIfCancelled();
    _selectedDecorSlotEntity = decorSlotEntity;
    if (const Ref<DecorMenuView> view = View())
        view->ShowDecorMenuWithContext(decorMenuContext, cacheCurrentZoomLevel);
}

DecorMenuContext DecorMenuController::GetCurrentDecorMenuContext() const {
    const Ref<DecorMenuView> view = View();
    return view ? view->CurrentDecorMenuContext() : DecorMenuContext::None;
}

Ref<Node> DecorMenuController::GetUpgradeCollectorFromView() const {
    const Ref<DecorMenuView> view = View();
    return view ? view->UpgradeCollector() : nullptr;
}

std::vector<Ref<DecorCardDisplay>> DecorMenuController::GetInstantiatedDecorCards() const {
    std::vector<Ref<DecorCardDisplay>> cards;
    if (const Ref<DecorMenuView> view = View())
        for (const auto& [guid, card] : view->InstantiatedDecorCards())
            cards.push_back(card);
    return cards;
}

} // namespace game
