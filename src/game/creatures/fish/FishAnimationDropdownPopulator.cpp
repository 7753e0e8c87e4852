/*
 * Links a drop-down list to the animations of a fish's body: the list is filled with animation
 * names, and a chosen index is turned back into a name through that same list. Creation finds both
 * partners and subscribes to the choice, and Start fills the list afterwards.
 */
#include "game/creatures/fish/FishAnimationDropdownPopulator.h"

#include "engine/ui/Dropdown.h"
#include "game/creatures/fish/FishSkeletonSelector.h"

namespace game {
namespace {

const RegisterComponent<FishAnimationDropdownPopulator, FishAssetsCheck> REGISTERED;

} // namespace

void FishAnimationDropdownPopulator::Describe(Fields<FishAnimationDropdownPopulator>& fields) {
    fields.Optional("dropdown", &FishAnimationDropdownPopulator::_dropdown);
    fields.Optional("skeletonSelector", &FishAnimationDropdownPopulator::_skeletonSelector);
}

void FishAnimationDropdownPopulator::OnCreated() {
    if (!_dropdown)
        _dropdown = GetNode().Get<Dropdown>();
    if (!_skeletonSelector)
        _skeletonSelector = GetNode().GetInParents<FishSkeletonSelector>();
    if (!_dropdown || !_skeletonSelector)
        throw ContentError(GetNode().Path() + " has no drop-down list or no fish for its animations");
    _dropdown->OnValueChanged.Add(this, &FishAnimationDropdownPopulator::OnAnimationChosen);
}

void FishAnimationDropdownPopulator::Start() {
    std::vector<std::string> names;
    // The names are taken once, so a body put on later does not change the list.
    for (const RigData::Animation& animation : _skeletonSelector->GetCurrentSkeletonAnimations())
        names.push_back(animation.name);
    _dropdown->SetOptions(std::move(names));
}

void FishAnimationDropdownPopulator::OnAnimationChosen(int index) {
    const std::vector<std::string>& names = _dropdown->Options();
    // An index outside the list, such as -1, is ignored: with three names, 0 to 2 play something.
    if (index >= 0 && index < std::ssize(names))
        _skeletonSelector->SetAnimation(names[static_cast<size_t>(index)]);
}

} // namespace game
