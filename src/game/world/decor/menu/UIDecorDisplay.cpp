/*
 * Plays a decoration's rig in menus by building animation names from stage numbers and checking
 * that the rig has them before playing. A record drives the idle loop and the upgrade change, so
 * SetupData must come before either. The shop sequence needs no record: it runs from the described
 * start stage, transition and end stage, with sound and sparkles on a timer beside it.
 */
#include "game/world/decor/menu/UIDecorDisplay.h"

#include "engine/animation/rig/RigGraphic.h"
#include "engine/animation/rig/RigTrack.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/helpers/SkeletonAnimationExtensions.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/world/effects/EffectsView.h"

namespace game {

void UISkeletonDecorDisplay::Describe(Fields<UISkeletonDecorDisplay>& fields) {
    fields.Add("skeleton", &UISkeletonDecorDisplay::_skeletonAnimation);
    fields.Optional("showEvolution", &UISkeletonDecorDisplay::_isShowEvolution);
    fields.Optional("showEvolutionDelay", &UISkeletonDecorDisplay::_showEvolutionDelay);
    fields.Optional("transition", &UISkeletonDecorDisplay::_transitionAnimationName);
    fields.Optional("startStage", &UISkeletonDecorDisplay::_startStage);
    fields.Optional("endStage", &UISkeletonDecorDisplay::_endStage);
}

void UISkeletonDecorDisplay::Inject(Injector& inject) {
    inject(_decorTable, _audioController);
    inject.Optional(_decorManager);
    inject.Optional(_effectsViewController);
}

// The show-off takes precedence over the idle loop. With neither the flag nor a record set by now,
// nothing is played here, and SetupData starts no animation itself.
void UISkeletonDecorDisplay::OnCreated() {
    if (_isShowEvolution)
        PlayShopShowOffSequence().Forget();
    else if (_decorData)
        PlayIdleAnimation();
}

void UISkeletonDecorDisplay::Loop(const std::string& name) {
    // A rig without that stage shows what it has.
    if (SkeletonAnimationExtensions::HasAnimationWithName(*_skeletonAnimation, name))
        SkeletonAnimationExtensions::PlayLoop(*_skeletonAnimation, name);
}

std::string UISkeletonDecorDisplay::StageName(int stage) {
    return STAGE_ANIM_PREFIX + std::to_string(stage);
}

void UISkeletonDecorDisplay::SetupData(std::shared_ptr<EntityBucketDecorData> decorData) {
    _decorData = std::move(decorData);
    _staticDecorData = _decorTable->GetItemSynchronous(_decorData->speciesID);
}

// Stages count from 1 and upgrades from 0, so a record with upgradeCount 0 loops "Stage1".
void UISkeletonDecorDisplay::PlayIdleAnimation() {
    Loop(StageName(_decorData->upgradeCount + 1));
}

// Zero speed freezes the rig in its present pose instead of removing the track.
void UISkeletonDecorDisplay::StopIdleAnimation() {
    if (const auto& track = _skeletonAnimation->Current())
        track->speed = 0;
}

// Plays the change that leads into the stage PlayIdleAnimation loops for the same record:
// upgradeCount 1 gives "Stage1toStage2", and the idle is then "Stage2". The count must therefore
// be raised before the call. No loop is started afterwards; that is left to the caller.
Task<> UISkeletonDecorDisplay::PlayUpgradeAnimationAsync() {
    const int stage = _decorData->upgradeCount;
    const std::string name = StageName(stage) + STAGE_ANIM_UPGRADE_CONNECTOR + StageName(stage + 1);
    if (!SkeletonAnimationExtensions::HasAnimationWithName(*_skeletonAnimation, name))
        co_return;
    co_await SkeletonAnimationExtensions::PlayOnceAsync(_skeletonAnimation, name, 1, DestroyToken());
}

Vec2 UISkeletonDecorDisplay::SparklePosition() const {
    return GetNode().Position() + UI_SPIRAL_POSITION;
}

Task<> UISkeletonDecorDisplay::PlayShopShowOffSequence() {
    Loop(StageName(_startStage));
    if (_effectsViewController)
        _effectsViewController->SpawnUISparkleSpiral(SparklePosition(), &GetNode(), 0);
    // Closing the shop in the pause ends the sequence here, not on a component that has gone.
    co_await Delay(_showEvolutionDelay, DestroyToken());
    // Not awaited, so its timer runs alongside the transition; awaiting it would hold the
    // transition back until the sound had started. It runs even when the rig lacks the transition
    // and goes straight to the end stage.
    DelayPlayUpgradeAudio(UPGRADE_AUDIO_DELAY, DestroyToken()).Forget();
    if (SkeletonAnimationExtensions::HasAnimationWithName(*_skeletonAnimation, _transitionAnimationName))
        co_await SkeletonAnimationExtensions::PlayOnceAsync(_skeletonAnimation, _transitionAnimationName, 1,
                                                            DestroyToken());
    Loop(StageName(_endStage));
}

Task<> UISkeletonDecorDisplay::DelayPlayUpgradeAudio(int milliseconds, CancellationToken token) {
    // Delay takes seconds, so 620 becomes 0.62. The float division matters: in whole numbers it
    // would be 0.
    co_await Delay(static_cast<float>(milliseconds) / 1000.0f, token);
    _audioController->PlayAudioEvent("SFX/sfx_com_upgrade");
    // The effects controller is injected as optional, so without one the sound plays alone.
    if (_effectsViewController)
        _effectsViewController->SpawnUISparkleBurstEffect(SparklePosition(), &GetNode(), 0);
}

const RegisterComponent<UISkeletonDecorDisplay> REGISTERED;

} // namespace game
