/*
 * Drives a rig through a decoration's states: idling, standing still with a yield, carried under
 * the cursor, and changing stage. The moves between the first three also call DecorDisplay, with
 * the idle loop stopped or started around that call. Animations are picked by name from
 * upgradeCount, and a name the rig lacks is skipped. Placing the yield icon and playing the
 * upgrade sound run as detached tasks that hold the destroy token.
 */
#include "game/world/decor/SkeletonDecorDisplay.h"

#include "engine/animation/rig/RigRenderer.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/helpers/SkeletonAnimationExtensions.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/world/decor/DecorYieldDisplay.h"

namespace game {

void SkeletonDecorDisplay::Describe(Fields<SkeletonDecorDisplay>& fields) {
    fields.Include<DecorDisplay>();
    fields.Add("skeleton", &SkeletonDecorDisplay::_skeletonAnimation);
}

// Both colours derive from the rig's colour at the time of the call and differ in alpha alone.
// Calling this while the cursor colour is on the rig would store the faded alpha as the normal
// one.
void SkeletonDecorDisplay::SetColours() {
    _inWorldModeColor = _skeletonAnimation->GetColor();
    _cursorModeColor = _inWorldModeColor;
    _cursorModeColor.a = _cursorModeColorAlpha;
}

void SkeletonDecorDisplay::ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity,
                                               bool resetYieldTimestamp) {
    DecorDisplay::ActivateInWorldMode(decorSlotEntity, resetYieldTimestamp);
    _skeletonAnimation->SetLayer(_sortingLayerNameInWorldMode);
    _skeletonAnimation->SetOrder(_orderInSortingLayerInWorldMode);
    _skeletonAnimation->SetColor(_inWorldModeColor);
    // The activation started the idle loop again.
    if (HasYieldToCollect() && !IsBlockedByTutorial())
        StopIdleAnimation();
}

void SkeletonDecorDisplay::ActivateCursorMode(Ref<Node> parentTransform) {
    // The present stage shows under the finger at once, even if it stood still in the slot.
    PlayIdleAnimation();
    DecorDisplay::ActivateCursorMode(parentTransform);
    _skeletonAnimation->SetLayer(SORTING_LAYER_NAME_CURSOR_MODE);
    _skeletonAnimation->SetOrder(ORDER_IN_LAYER_CURSOR_MODE);
    _skeletonAnimation->SetColor(_cursorModeColor);
}

void SkeletonDecorDisplay::ProduceYield() {
    StopIdleAnimation();
    DecorDisplay::ProduceYield();
}

void SkeletonDecorDisplay::CollectYield(const std::string& harvesterName) {
    DecorDisplay::CollectYield(harvesterName);
    PlayIdleAnimation();
}

void SkeletonDecorDisplay::PlayIdleAnimation() {
    if (!DecorData())
        return;
    // Stages count from 1 and upgrades from 0, so an upgradeCount of 2 gives "Stage3". If the rig
    // has no such animation, the current track goes on as it is.
    const std::string name = StageName(DecorData()->upgradeCount + 1);
    if (SkeletonAnimationExtensions::HasAnimationWithName(*_skeletonAnimation, name))
        SkeletonAnimationExtensions::PlayLoop(*_skeletonAnimation, name);
}

void SkeletonDecorDisplay::StopIdleAnimation() {
    // Speed 0 freezes the track in its present pose instead of clearing it, so the rig keeps
    // showing its stage.
    if (const RigTrackPtr& track = _skeletonAnimation->Current())
        track->speed = 0;
}

Vec2 SkeletonDecorDisplay::GetDecorPosition() const {
    return _skeletonAnimation->Bounds().Centre();
}

Vec2 SkeletonDecorDisplay::GetDecorSizeForUI() const {
    return ScreenSizeOf(_skeletonAnimation->Bounds());
}

void SkeletonDecorDisplay::SetYieldPositioning() {
    // The pose of the new stage is known only once it has been drawn.
    PlaceYieldNextFrame(DestroyToken()).Forget();
}

Task<> SkeletonDecorDisplay::PlaceYieldNextFrame(CancellationToken token) {
    co_await NextFrame(token);
    // Looked up after the wait, because the icon may have gone in the meantime.
    const Ref<DecorYieldDisplay>& icon = YieldDisplay();
    if (!icon)
        co_return;
    Node& node = icon->GetNode();
    const float height = icon->GetDecorYieldDisplayHeight() * node.WorldScale().y;
    // The pose height is scaled by the rig node's own scale, and a quarter of the icon's height is
    // added: a drawn height of 2 and an icon height of 1 put the icon at 2.25.
    const float drawn =
        _skeletonAnimation->PoseBounds().Size().y * _skeletonAnimation->GetNode().LocalScale().y;
    node.SetLocalPosition({node.LocalPosition().x, drawn + 0.25f * height});
}

Task<> SkeletonDecorDisplay::PlayUpgradeAnimationAsync() {
    // upgradeCount must already hold the new value: 1 gives "Stage1toStage2". DecorData() has to
    // be present here.
    const int upgrades = DecorData()->upgradeCount;
    const std::string name = StageName(upgrades) + STAGE_ANIM_UPGRADE_CONNECTOR + StageName(upgrades + 1);
    // Started before the animation is looked up and not awaited, so the sound comes 0.62 seconds
    // in whether or not an animation plays.
    PlayUpgradeAudioLater(DestroyToken()).Forget();
    if (SkeletonAnimationExtensions::HasAnimationWithName(*_skeletonAnimation, name))
        co_await SkeletonAnimationExtensions::PlayOnceAsync(_skeletonAnimation, name, 1, DestroyToken());
}

Task<> SkeletonDecorDisplay::PlayUpgradeAudioLater(CancellationToken token) {
    co_await Delay(static_cast<float>(UPGRADE_AUDIO_DELAY) / 1000.0f, token);
    Audio()->PlayAudioEvent("SFX/sfx_com_upgrade");
}

const RegisterComponent<SkeletonDecorDisplay> REGISTERED;

} // namespace game
