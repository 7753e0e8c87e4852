/*
 * Carries one decoration under the pointer, from pick-up to drop. AssignDecorDisplay takes hold of
 * it and starts OnEnterDrag, which hides the drawing, loads a picture and measures how far the
 * drawing stands from its anchor. Update then moves the cursor's parent and the picture with the
 * pointer until _decorDisplay is cleared. That reference can change while a coroutine waits, so it
 * is looked at again after the wait.
 */
#include "game/world/decor/DecorCursor.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/assets/AddressablePrefabFactory.h"
#include "foundation/assets/AsyncImage.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/progression/decor/DecorCursorManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/world/decor/DecorDisplay.h"

namespace game {
namespace {

/// Out of sight while a template loads.
constexpr Vec2 PARKED{-1000, -1000};

} // namespace

void DecorCursor::Describe(Fields<DecorCursor>& fields) {
    fields.Add("activeParent", &DecorCursor::_activeCursorParent);
    fields.Add("inactiveParent", &DecorCursor::_inactiveCursorParent);
    fields.Add("picture", &DecorCursor::_activeCursorSpriteRenderer);
}

void DecorCursor::Inject(Injector& inject) {
    inject(_decorCursorManager, _decorManager, _decorDisplayFactory, _decorStatsDatabaseTable);
}

void DecorCursor::OnCreated() {
    _decorCursorManager->RegisterDecorationCursor(this);
    OnExitDrag();
}

void DecorCursor::OnDestroy() {
    _decorCursorManager->DeregisterDecorationCursor(this);
}

bool DecorCursor::IsPictureShown() const {
    return _activeCursorSpriteRenderer && _activeCursorSpriteRenderer->GetNode().IsActive();
}

Vec2 DecorCursor::PointerScreenPosition() const {
    return Input::PointerPosition();
}

Task<> DecorCursor::CreateDecorDisplayAsync(std::shared_ptr<EntityBucketDecorData> decorData,
                                            Vec3 mousePosition, CancellationToken cancellationToken) {
    if (!decorData)
        co_return;
    // Ends the load when the caller cancels or when the cursor itself is destroyed, whichever
    // comes first.
    const CancellationSource linked = CancellationSource::Linked({cancellationToken, DestroyToken()});
    const std::string key = DecorManager::GetDecorAddressablePath(decorData->speciesID);
    _activeCursorParent->SetPosition(PARKED);
    _creating = true;
    Ref<DecorDisplay> display;
    try {
        display =
            co_await _decorDisplayFactory->InstantiateAsync(key, _activeCursorParent, false, linked.Token());
        linked.Token().ThrowIfCancelled();
        co_await display->SetupData(decorData, cancellationToken);
        linked.Token().ThrowIfCancelled();
    } catch (...) {
        // Cleared on both ways out, so a failed or cancelled load does not leave
        // IsCreatingDecorDisplay true.
        _creating = false;
        // A display that was made for a drag that has ended is not left behind.
        if (display)
            display->GetNode().Destroy();
        throw;
    }
    _creating = false;
    // Whatever was held until now shows its drawing again before the new display takes its place
    // in _decorDisplay.
    OnExitDrag();
    AssignDecorDisplay(display, mousePosition);
}

void DecorCursor::AssignDecorDisplay(const Ref<DecorDisplay>& decorDisplay, Vec3 mousePosition) {
    if (!decorDisplay)
        return;
    _decorDisplay = decorDisplay;
    decorDisplay->ActivateCursorMode(_activeCursorParent);
    const Ref<Camera> camera = Camera::Main();
    const Vec2 screen{mousePosition.x, mousePosition.y};
    _activeCursorParent->SetPosition(camera ? camera->ScreenToWorldPoint(screen) : screen);
    PlacePicture(screen);
    OnEnterDrag().Forget();
}

void DecorCursor::PlacePicture(Vec2 screenPosition) {
    if (_activeCursorSpriteRenderer)
        _activeCursorSpriteRenderer->GetNode().SetPosition(screenPosition +
                                                           Vec2{_spriteOffset.x, _spriteOffset.y});
}

Task<> DecorCursor::OnEnterDrag() {
    if (!_decorDisplay) {
        _activeCursorSpriteRenderer->GetNode().SetActive(true);
        co_return;
    }
    DisableDecorDisplay();
    const auto& record = _decorDisplay->DecorData();
    if (const auto row = _decorStatsDatabaseTable->GetItemSynchronous(record->speciesID)) {
        const auto& sprites = row->SpritePaths();
        // The upgrade count picks the sprite, held within the list: with three sprites, a count of
        // 1 gives index 1, a count of 5 gives 2 and a negative one gives 0. An empty list is
        // caught apart, as size() - 1 would wrap round.
        const size_t stage = std::min(static_cast<size_t>(std::max(record->upgradeCount, 0)),
                                      sprites.empty() ? 0 : sprites.size() - 1);
        if (!sprites.empty())
            _activeCursorSpriteRenderer->LoadSpriteFromAtlasAsyncVoid(row->setID, sprites[stage],
                                                                      DestroyToken());
    }
    // Waits for a frame, in which the decoration may be let go, hence the second look at
    // _decorDisplay.
    co_await SetDecorUISize(DestroyToken());
    if (_decorDisplay) {
        if (const Ref<Camera> camera = Camera::Main()) {
            // The offset runs on the screen from the anchor to the drawing, so the anchor stays
            // under the pointer. With the drawing at (320, 260) and the anchor at (300, 200) it is
            // (20, 60), and a pointer at (500, 400) puts the picture at (520, 460).
            const Vec2 drawing = camera->WorldToScreenPoint(_decorDisplay->GetDecorPosition());
            const Vec2 anchor = camera->WorldToScreenPoint(_decorDisplay->AnchorPosition()->Position());
            _spriteOffset = {drawing.x - anchor.x, drawing.y - anchor.y, 0};
        }
        PlacePicture(PointerScreenPosition());
    }
    _activeCursorSpriteRenderer->GetNode().SetActive(true);
}

void DecorCursor::Update() {
    if (!_decorDisplay)
        return;
    const Vec2 pointer = PointerScreenPosition();
    if (const Ref<Camera> camera = Camera::Main())
        _activeCursorParent->SetPosition(camera->ScreenToWorldPoint(pointer));
    PlacePicture(pointer);
    SetDecorUISize(DestroyToken()).Forget();
}

Task<> DecorCursor::SetDecorUISize(CancellationToken token) {
    co_await NextFrame(token);
    if (_decorDisplay && _activeCursorSpriteRenderer) {
        Node& picture = _activeCursorSpriteRenderer->GetNode();
        const Vec2 size = _decorDisplay->GetDecorSizeForUI();
        // The picture lies on a canvas whose units are those of the design.
        const Vec2 scale = picture.Parent() ? picture.Parent()->WorldScale() : Vec2{1, 1};
        // Divided by the parent's scale so that the size comes out as asked: 200 under a scale of
        // 2 is set as 100. The floor of 1e-6 keeps a scale of zero from being a divisor.
        picture.SetSize({size.x / std::max(scale.x, 1e-6f), size.y / std::max(scale.y, 1e-6f)});
    }
}

void DecorCursor::EnableDecorDisplay() {
    _decorDisplay->SetDrawingVisible(true);
}

void DecorCursor::DisableDecorDisplay() {
    _decorDisplay->SetDrawingVisible(false);
}

void DecorCursor::OnExitDrag() {
    if (_decorDisplay)
        EnableDecorDisplay();
    if (_activeCursorSpriteRenderer)
        _activeCursorSpriteRenderer->GetNode().SetActive(false);
}

Task<> DecorCursor::PlayConsumeAnimation() {
    EnableDecorDisplay();
    // Let go before OnExitDrag, which then only hides the picture. Under the inactive parent the
    // decoration keeps its place in the world while the cursor moves on.
    const Ref<DecorDisplay> display = std::exchange(_decorDisplay, nullptr);
    display->GetNode().SetParent(_inactiveCursorParent, Keep::World);
    OnExitDrag();
    // Not awaited: the returned task is done at once, while the animation runs on and destroys the
    // node at its end.
    display->PlayDestructionAnimation(DestroyToken(), true).Forget();
    return {};
}

void DecorCursor::DestroyAndClearDecorDisplay() {
    if (_decorDisplay) {
        EnableDecorDisplay();
        _decorDisplay->GetNode().Destroy();
    }
    _decorDisplay = nullptr;
}

const RegisterComponent<DecorCursor> REGISTERED;

} // namespace game
