/*
 * Keeps one rig visible out of several alternatives and sends skins and animations to it. Both
 * setters go through ShowOnly, which records the shown rig in the shared _skeleton that SetSkin
 * and PlayLoop act on. The remembered skin and animation names let a newly shown rig take over
 * from the last one. The play-once methods use the world rig or the screen rig through its own
 * field instead, so a rig of that kind has to be shown first.
 */
#include "game/world/rigs/SkeletonAnimationHandler.h"

#include "engine/animation/rig/RigGraphic.h"
#include "engine/animation/rig/RigRenderer.h"
#include "foundation/assets/AssetLoader.h"

namespace game {
namespace {
const RegisterComponent<SkeletonAnimationHandler> REGISTERED;
}

void SkeletonAnimationHandler::Describe(Fields<SkeletonAnimationHandler>& fields) {
    fields.Optional("rigs", &SkeletonAnimationHandler::_skeletons);
    fields.Optional("graphics", &SkeletonAnimationHandler::_skeletonGraphics);
    fields.Optional("first", &SkeletonAnimationHandler::_defaultSkinIndex);
    fields.Optional("showFirst", &SkeletonAnimationHandler::_defaultLoadOnAwake);
}

void SkeletonAnimationHandler::OnCreated() {
    // The search runs only when the layout names no rigs of either kind. It includes inactive
    // nodes, because an alternative may be hidden at this point.
    if (_skeletons.empty() && _skeletonGraphics.empty()) {
        _skeletons = GetNode().GetAllInChildren<RigRenderer>(Inactive::Include);
        _skeletonGraphics = GetNode().GetAllInChildren<RigGraphic>(Inactive::Include);
    }
    // Whoever owns the handler may have been created first, and have chosen already.
    if (!_defaultLoadOnAwake || _skeleton)
        return;
    // Screen rigs win when both kinds exist, and then no world rig is current until SetSkeleton is
    // called.
    if (_skeletonGraphics.empty())
        SetSkeleton(_defaultSkinIndex);
    else
        SetGraphicSkeleton(_defaultSkinIndex);
}

template <class T>
Ref<T> SkeletonAnimationHandler::ShowOnly(const std::vector<Ref<T>>& alternatives, int index) {
    // A bad index throws here, before any node is switched.
    const Ref<T> shown = alternatives.at(index);
    for (const Ref<T>& alternative : alternatives)
        alternative->GetNode().SetActive(alternative == shown);
    _skeleton = shown;
    if (!_currentSkinName.empty())
        shown->SetSkin(_currentSkinName);
    return shown;
}

void SkeletonAnimationHandler::SetSkeleton(int index) {
    _currentSkeletonAnimation = ShowOnly(_skeletons, index);
    // ShowOnly has already made this rig the one PlayLoop acts on. A rig that lacks the animation
    // is left as it is.
    if (_currentSkeletonAnimation->HasAnimation(_currentAnimationName))
        PlayLoop(_currentAnimationName);
}

void SkeletonAnimationHandler::SetGraphicSkeleton(int index) {
    _skeletonGraphic = ShowOnly(_skeletonGraphics, index);
}

const std::vector<RigData::Animation>& SkeletonAnimationHandler::GetCurrentSkeletonAnimations() const {
    // Static because the method returns a reference, which has to outlive the call.
    static const std::vector<RigData::Animation> NONE;
    const RigDataPtr& data = _currentSkeletonAnimation->Data();
    return data ? data->animations : NONE;
}

void SkeletonAnimationHandler::SetSkin(const std::string& skinName) {
    _skeleton->SetSkin(skinName);
    _currentSkinName = skinName;
}

void SkeletonAnimationHandler::SetAnimation(const std::string& animationName) {
    PlayLoop(animationName);
    _currentAnimationName = animationName;
}

void SkeletonAnimationHandler::PlayLoop(const std::string& animationName, float speed) {
    const RigTrackPtr& current = _skeleton->Current();
    // A running loop keeps its speed: asking for 2 while it runs at 1 changes nothing. A track
    // standing at speed 0 is started anew.
    if (!current || current->Name() != animationName || current->speed == 0)
        _skeleton->Play(animationName, true)->speed = speed;
}

Task<> SkeletonAnimationHandler::PlayOnceAsync(std::string animationName, float speed,
                                               CancellationToken token) {
    return _currentSkeletonAnimation->PlayOnce(animationName, speed, token);
}

Task<> SkeletonAnimationHandler::PlaySkeletonGraphicOnceAsync(std::string animationName, float speed,
                                                              CancellationToken token) {
    return _skeletonGraphic->PlayOnce(animationName, speed, token);
}

Task<> SkeletonAnimationHandler::LoadSkeletonData(std::vector<std::string> assetPaths,
                                                  CancellationToken token) {
    token = token | DestroyToken();
    // Checked before the handles are swapped out, so a call that is already cancelled leaves them
    // in place.
    token.ThrowIfCancelled();
    // Held until the end, so that a figure which is asked for again is not read a second time.
    const std::vector<AssetHandle> previous = std::exchange(_addressableHandles, {});
    for (size_t i = 0; i < assetPaths.size(); ++i) {
        try {
            const Asset<RigData> figure =
                co_await _assetLoader->LoadAssetAsync<RigData>(assetPaths[i], token);
            _addressableHandles.push_back(figure);
            // Path 0 goes to rig 0 and so on. There must be at least as many world rigs as paths,
            // since at() throws past the last.
            _skeletons.at(i)->SetData(figure.Result());
        } catch (const AssetNotLoadedException& error) {
            Log::Warning("{}", error.what());
        }
    }
}

} // namespace game
