/*
 * Tints the weed that covers closed rooms and, when a room opens, clears it away before switching
 * off the blockers. StartUp must run first, because it hands this component to the expansion
 * manager and gives the weed its starting colour. Tinting and opening both find their room through
 * InfoOf, so a bad room number ends in an exception. Fades run on their own over the following
 * frames, while UnlockRoom finishes only after the animations it started.
 */
#include "game/shell/map/rooms/SceneExpansionMono.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"

namespace game {
namespace {

const RegisterComponent<SceneExpansionMono> REGISTERED;

/// Each idle of the weed has its own way of clearing.
const std::map<std::string, std::string, std::less<>>& IdleClearAnimDict() {
    static const std::map<std::string, std::string, std::less<>> table{
        {"Main_Anim", "Main_Clearing"}, {"Main_Anim2", "Main_Clearing2"}, {"Main_Anim3", "Main_Clearing3"}};
    return table;
}

// Does not clamp t, so the caller keeps it within 0 to 1.
Color Lerp(Color start, Color end, float t) {
    return {start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t, start.b + (end.b - start.b) * t,
            start.a + (end.a - start.a) * t};
}

} // namespace

void SceneExpansionInfo::Describe(Fields<SceneExpansionInfo>& fields) {
    fields.Optional("blockers", &SceneExpansionInfo::ExpansionColliderList);
    fields.Optional("seaweed", &SceneExpansionInfo::SeaweedSkeletonList);
}

void SceneExpansionMono::Describe(Fields<SceneExpansionMono>& fields) {
    fields.Add("cover", &SceneExpansionMono::_expansionTransform);
    fields.Add("rooms", &SceneExpansionMono::_expansionInfoArray);
    fields.Add("colliders", &SceneExpansionMono::_sceneRoomCollider);
    fields.Optional("fadeDuration", &SceneExpansionMono::_tintFadeDuration);
    fields.Add("defaultTint", &SceneExpansionMono::_defaultTint);
    fields.Add("unlockedTint", &SceneExpansionMono::_unlockedTint);
    fields.Add("readyTint", &SceneExpansionMono::_readyToUnlockTint);
    fields.Add("lockedTint", &SceneExpansionMono::_lockedTint);
}

void SceneExpansionMono::StartUp() {
    _expansionTransform->SetActive(true);
    _expansionManager->InitSceneExpansionInfo(this);
    for (const SceneExpansionInfo& info : _expansionInfoArray)
        for (const Ref<RigRenderer>& seaweed : info.SeaweedSkeletonList)
            seaweed->SetColor(_defaultTint);
}

const SceneExpansionInfo& SceneExpansionMono::InfoOf(int roomID) const {
    // The position in the array is the room number: with 20 entries, 0 to 19 pass, while -1 and 20
    // throw.
    if (roomID < 0 || roomID >= static_cast<int>(_expansionInfoArray.size()))
        throw std::out_of_range(fmt::format("Room {}'s center is not found", roomID));
    return _expansionInfoArray[roomID];
}

void SceneExpansionMono::SetExpansionTint(int roomID, int tintLevel, bool fadeOverTime) {
    // Any level other than TINT_UNLOCKED or TINT_READY gets the locked tint.
    const Color target = tintLevel == TINT_UNLOCKED ? _unlockedTint
                         : tintLevel == TINT_READY  ? _readyToUnlockTint
                                                    : _lockedTint;
    for (const Ref<RigRenderer>& seaweed : InfoOf(roomID).SeaweedSkeletonList) {
        // The fade starts from the colour the weed has now, so it does not jump, and this call
        // returns without waiting for it.
        if (fadeOverTime)
            FadeExpansionTintAsync(seaweed, seaweed->GetColor(), target).Forget();
        else
            seaweed->SetColor(target);
    }
}

Task<> SceneExpansionMono::FadeExpansionTintAsync(Ref<RigRenderer> skeleton, Color start, Color end) {
    float elapsed = 0;
    while (elapsed <= _tintFadeDuration) {
        // Time is added before the colour is set, so the last pass lands on the end colour. With a
        // duration of 1 and frames of 0.4, t is 0.4, 0.8 and then 1 (1.2 clamped). A duration of 0
        // gives t = 1 on the first pass.
        elapsed += Time::Delta();
        const float t = _tintFadeDuration > 0 ? std::clamp(elapsed / _tintFadeDuration, 0.0f, 1.0f) : 1.0f;
        skeleton->SetColor(Lerp(start, end, t));
        co_await NextFrame(DestroyToken());
    }
}

Task<> SceneExpansionMono::UnlockRoom(int roomID, bool animated) {
    const SceneExpansionInfo& info = InfoOf(roomID);
    if (animated) {
        std::vector<Task<>> clearing;
        // A count rather than a flag, since several rooms may be clearing at once. The scope exit
        // lowers it even when the wait throws.
        ++_clearing;
        const ScopeExit cleared([this] { --_clearing; });
        for (const Ref<RigRenderer>& seaweed : info.SeaweedSkeletonList)
            clearing.push_back(ClearSeaweedAsync(seaweed));
        // The weeds clear side by side, so the wait lasts as long as the slowest.
        co_await WhenAll(std::move(clearing));
        // The component may have been destroyed during the wait; throwing here keeps the blockers
        // from being touched afterwards.
        if (IsDestroyed())
            throw Cancelled();
    }
    for (const Ref<Collider>& blocker : info.ExpansionColliderList)
        blocker->GetNode().SetActive(false);
}

Task<> SceneExpansionMono::ClearSeaweedAsync(Ref<RigRenderer> skeletonAnimation) {
    // An idle missing from the table finishes at once and does not hold up the room's opening.
    const auto clearing = IdleClearAnimDict().find(skeletonAnimation->CurrentName());
    if (clearing == IdleClearAnimDict().end())
        co_return;
    co_await skeletonAnimation->PlayOnce(clearing->second, 1, DestroyToken());
}

Vec2 SceneExpansionMono::GetRoomColliderCenter(int roomID) const {
    // Called only for its check, so that a room without an entry throws before the colliders are
    // asked.
    InfoOf(roomID);
    return _sceneRoomCollider->GetRoomColliderCenter(roomID);
}

} // namespace game
