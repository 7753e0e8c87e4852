/*
 * Registers the menus' views and buttons, and closes the ability overlay in two steps: the view
 * plays its sounds and passes the request up once, and the controller broadcasts the end of the
 * ability before the base's own handling.
 */
#include "game/menus/ChildMenus.h"

#include "game/data/messages/MessagePost.h"

namespace game {
namespace {

const RegisterComponent<FriendsMenuView, CameraMenuView, AbilityMenuView, FriendsButton, CameraButton>
    REGISTERED;

} // namespace

void AbilityMenuView::RequestClose() {
    // A second tap while the overlay goes would drop the ability twice.
    if (std::exchange(_closing, true))
        return;
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    ChildSceneView::RequestClose();
}

void AbilityMenuController::HandleCloseButton() {
    MessagePost::Broadcast(MessageIDs::AbilityDeactivated);
    ChildSceneController::HandleCloseButton();
}

Task<> AbilityMenuController::ShowAbilityUI(CancellationToken token) {
    co_await LoadView(std::move(token));
}

} // namespace game
