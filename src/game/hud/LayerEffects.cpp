/*
 * Dims the screen for a while and lifts a fish or an egg above the dimmer by changing its sorting
 * layer and order. The controller's public calls start a task and return; the task loads the view
 * if needed, awaits the view's focus method and may then unload the view. The view saves the
 * sorting of what it raises, runs the shared fade, hold and fade in Focus, and puts the sorting
 * back before it passes on an error. Cancellation can come from the caller, from the controller's
 * master token during loading, or from the view's destruction during the focus.
 */
#include "game/hud/LayerEffects.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/world/eggs/EggSlotEntity.h"

namespace game {
namespace {

const RegisterComponent<LayerEffectsView> REGISTERED;

// The type behind an exception_ptr can only be caught, not asked for, so the error is thrown again
// and sorted by handler. The pointer must not be null.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void LayerEffectsView::Describe(Fields<LayerEffectsView>& fields) {
    fields.Optional("clips", &LayerEffectsView::_viewAnim);
    fields.Optional("sortingLayer", &LayerEffectsView::_sortingLayerName);
    fields.Optional("sortingOrder", &LayerEffectsView::_sortingOrder);
}

void LayerEffectsView::Inject(Injector& inject) {
    inject.Optional(_cameraController);
}

void LayerEffectsView::OnCreated() {
    // With the default fields the canvas sits at order 5 of the "UI" layer, below the 10 that
    // Raise gives. A configured order has to stay below FOCUS_ORDER for the raised thing to show
    // above the dimmer.
    if (const Ref<Canvas> canvas = GetNode().Get<Canvas>()) {
        canvas->SetLayer(SortingLayerNamed(_sortingLayerName));
        canvas->SetOrder(_sortingOrder);
    }
}

LayerEffectsView::Raised LayerEffectsView::Raise(const Ref<Renderer>& renderer) const {
    // The old layer and order are read before the two setters overwrite them; this copy is what
    // the callers restore from.
    Raised raised{renderer, {renderer->Layer(), renderer->Order()}};
    renderer->SetLayer(SortingLayerNamed(_sortingLayerName));
    renderer->SetOrder(FOCUS_ORDER);
    return raised;
}

Task<> LayerEffectsView::Focus(float duration, bool closeOnFinish, CancellationToken token) {
    // A dimmer that is already up is not faded in again, so an egg's focus can pass into its
    // fish's without a flicker. Without a clip player only the hold remains.
    if (!_isStillOpen && _viewAnim) {
        _viewAnim->Stop();
        co_await Delay(_viewAnim->Play("FadeBlockerIn"), token);
    }
    // Set only after the fade has been waited out, so a fade cancelled halfway leaves it false and
    // the next focus fades in afresh. OnDisable clears it.
    _isStillOpen = true;
    // The hold is cut to whole milliseconds: 1.2345 becomes 1234 and then 1.234 seconds.
    co_await Delay(static_cast<float>(static_cast<int>(duration * 1000)) / 1000, token);
    if (closeOnFinish && _viewAnim) {
        _viewAnim->Stop();
        co_await Delay(_viewAnim->Play("FadeBlockerOut"), token);
    }
}

Task<> LayerEffectsView::DimScreenFocusOnFishAsync(Ref<FishEntity> fish, float duration,
                                                   CancellationToken token, bool closeOnFinish) {
    // Destroying the view ends the wait as well as the caller's token does.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    std::optional<Raised> raised;
    if (fish)
        if (const Ref<Renderer> renderer = fish->EntityRenderer())
            raised = Raise(renderer);
    std::exception_ptr failure;
    try {
        co_await Focus(duration, closeOnFinish, linked.Token());
    } catch (...) {
        // Cancellation lands here too. The error is kept, not thrown on at once, so that the
        // sorting is restored first.
        failure = std::current_exception();
    }
    // The fish gets its own place in the drawing back however the focus ended.
    if (raised && raised->renderer) {
        raised->renderer->SetLayer(raised->sorting.layer);
        raised->renderer->SetOrder(raised->sorting.order);
    }
    if (failure)
        std::rethrow_exception(failure);
}

Task<> LayerEffectsView::DimScreenFocusOnEggAsync(Ref<EggSlotEntity> egg, float duration,
                                                  CancellationToken token, bool closeOnFinish) {
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    std::vector<Raised> raised;
    if (egg && egg->GetActiveShape()) {
        if (const Ref<Node> shell = egg->GetActiveShape()->Shell()) {
            if (const Ref<SpriteRenderer> own = shell->Get<SpriteRenderer>())
                raised.push_back(Raise(own));
            // Only the shell's direct children are raised, not deeper nodes. While raised they all
            // share one layer and order; each gets its own pair back afterwards.
            for (const Ref<Node>& child : shell->Children())
                if (const Ref<SpriteRenderer> sprite = child->Get<SpriteRenderer>())
                    raised.push_back(Raise(sprite));
        }
    }
    std::exception_ptr failure;
    try {
        co_await Focus(duration, closeOnFinish, linked.Token());
    } catch (...) {
        failure = std::current_exception();
    }
    // The egg and each renderer are tested again because the wait lies between raising and
    // restoring.
    if (egg)
        for (const Raised& each : raised)
            if (each.renderer) {
                each.renderer->SetLayer(each.sorting.layer);
                each.renderer->SetOrder(each.sorting.order);
            }
    if (failure)
        std::rethrow_exception(failure);
}

void LayerEffectsViewController::DimScreenFocusOnFishAsync(const Ref<FishEntity>& fish, float duration,
                                                           CancellationToken token, bool closeOnFinish) {
    FocusOnFish(fish, duration, std::move(token), closeOnFinish).Forget();
}

void LayerEffectsViewController::DimScreenFocusOnEggAsync(const Ref<EggSlotEntity>& egg, float duration,
                                                          CancellationToken token, bool closeOnFinish) {
    FocusOnEgg(egg, duration, std::move(token), closeOnFinish).Forget();
}

Task<bool> LayerEffectsViewController::EnsureView(CancellationToken shared) {
    if (!View())
        co_await LoadView(shared);
    // The load can end without a view, so both conditions are checked before a caller uses View().
    co_return !shared.IsCancelled() && View();
}

Task<> LayerEffectsViewController::FocusOnFish(Ref<FishEntity> fish, float duration, CancellationToken token,
                                               bool closeOnFinish) {
    const CancellationSource shared = CancellationSource::Linked({token, MasterCancellationToken()});
    try {
        if (!co_await EnsureView(shared.Token()))
            co_return;
        const Ref<LayerEffectsView> view = View();
        // The flag is shared because the handler stays on the view's event and may be called after
        // this coroutine's frame has gone.
        const auto closeRequested = std::make_shared<bool>(false);
        view->OnCloseRequested.Add(this, [closeRequested] { *closeRequested = true; });
        // The view gets the caller's own token, since it links in its destroy token itself; the
        // master token covers the loading above.
        co_await view->DimScreenFocusOnFishAsync(fish, duration, token, closeOnFinish);
        // A close request does not cut the focus short; it is acted on once the focus has ended.
        // Here closeOnFinish fades the dimmer out but does not unload the view.
        if (*closeRequested)
            co_await UnloadView();
    } catch (const Cancelled&) {
    }
}

Task<> LayerEffectsViewController::FocusOnEgg(Ref<EggSlotEntity> egg, float duration, CancellationToken token,
                                              bool closeOnFinish) {
    const CancellationSource shared = CancellationSource::Linked({token, MasterCancellationToken()});
    // Set before the load, so the map already counts as covered while the view is still coming.
    BlockingMap = true;
    try {
        if (co_await EnsureView(shared.Token())) {
            const Ref<LayerEffectsView> view = View();
            co_await view->DimScreenFocusOnEggAsync(egg, duration, token, closeOnFinish);
            // For an egg closeOnFinish also unloads the view, and the map stays blocked until that
            // is done.
            if (closeOnFinish)
                co_await UnloadView();
        }
    } catch (...) {
        // Cleared on failure as well, or the map would stay blocked. A cancellation then ends
        // quietly, while other errors go on to the task.
        BlockingMap = false;
        if (!IsCancellation(std::current_exception()))
            throw;
    }
    BlockingMap = false;
}

} // namespace game
