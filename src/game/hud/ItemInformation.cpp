/*
 * Shows a popup that tells of one item and keeps it open until it is closed or cancelled. The
 * controller loads the view, has it fill in its texts and picture, then waits on a flag. A press
 * on the close button raises the view's `OnCloseRequested`, to which the controller subscribes for
 * each showing. The view is unloaded once that wait ends, whether normally or by an exception.
 */
#include "game/hud/ItemInformation.h"

#include "engine/ui/Button.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"

namespace game {
namespace {

const RegisterComponent<ItemInformationView> REGISTERED;

} // namespace

void ItemInformationView::Describe(Fields<ItemInformationView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("itemImage", &ItemInformationView::_itemImage);
    fields.Add("titleText", &ItemInformationView::_titleText);
    fields.Add("descriptionText", &ItemInformationView::_descriptionText);
    fields.Add("closeButton", &ItemInformationView::_closeButton);
}

void ItemInformationView::Inject(Injector& inject) {
    inject(_itemLocalizer, _audioController);
}

void ItemInformationView::OnCreated() {
    ChildSceneView::OnCreated();
    _closeButton->OnClick.Add(this, &ItemInformationView::HandleCloseButtonClicked);
}

Task<> ItemInformationView::ShowViewAsync(ItemInfo itemID) {
    _titleText->SetTextExplicit(_itemLocalizer->GetLocalisedNameForItem(itemID, false));
    std::string body = _itemLocalizer->GetLocalisedDescriptionForItem(itemID);
    // The source goes on a line of its own below the description, and an item without one gets no
    // trailing break.
    if (const std::string source = _itemLocalizer->GetLocalisedSourceForItem(itemID); !source.empty())
        body += "\n<br>" + source;
    _descriptionText->SetTextExplicit(body);
    // The picture loads on its own, so the texts do not wait for it; the destroy token ties the
    // load to this view's life.
    _itemImage->LoadItemSpriteAsync(itemID, DestroyToken()).Forget();
    return {};
}

void ItemInformationView::HandleCloseButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    OnCloseRequested.Raise();
}

void ItemInformationController::Inject(Injector& inject) {
    SceneController::Inject(inject);
    inject.Optional(_backButtonProvider);
}

Task<bool> ItemInformationController::StartController(CancellationToken) {
    // The flag is set only when there is a provider to register with, and a second start does not
    // register again.
    if (_backButtonProvider && !std::exchange(_hasBackButton, true))
        _backButtonProvider->RegisterForBackbuttonCalls(this);
    return Completed(true);
}

void ItemInformationController::OnUnloading() {
    // Clears the flag first, so that a repeated unload does not unregister twice.
    if (std::exchange(_hasBackButton, false) && _backButtonProvider)
        _backButtonProvider->UnregisterForBackbuttonCalls(this);
}

Task<> ItemInformationController::ShowInfoForItemAsync(ItemInfo itemID, CancellationToken token) {
    const CancellationSource linked = CancellationSource::Linked({token, MasterCancellationToken()});
    // A caller that has already cancelled leaves here, before any view is loaded.
    token.ThrowIfCancelled();
    co_await LoadView(linked.Token());
    linked.Token().ThrowIfCancelled();
    const Ref<ItemInformationView> view = View();
    if (!view)
        co_return;

    std::exception_ptr failure;
    try {
        // Must come before the wait, or a close left from the last showing would end this one at
        // once.
        _closeRequested = false;
        view->OnCloseRequested.AddUnique(this, &ItemInformationController::HandleCloseRequested);
        view->ShowViewAsync(itemID).Forget();
        co_await WaitUntil([this] { return _closeRequested; }, linked.Token());
    } catch (...) {
        // C++ allows no `co_await` inside a catch handler, so the exception is kept here and
        // rethrown after the unload.
        failure = std::current_exception();
    }
    // Whatever ended the wait, the popup goes: one left behind would swallow every back press.
    co_await UnloadView();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace game
