#pragma once

#include "game/Prelude.h"

namespace engine {
class Dropdown;
}

namespace game {

class FishSkeletonSelector;

/// A developer's tool, which the game itself does not use: when it starts, it fills a drop-down list with
/// the animations of a fish's present body, and it plays each one chosen there on that body. Without a list
/// or a fish named, it takes the list on its own node and the fish that it is part of.
///
///     <FishAnimationDropdownPopulator dropdown="#Animations" skeletonSelector="#Body"/>
class FishAnimationDropdownPopulator final : public Component {
public:
    static void Describe(Fields<FishAnimationDropdownPopulator>& fields);

private:
    void OnCreated() override;
    void Start() override;
    void OnAnimationChosen(int index);

    Ref<Dropdown> _dropdown;
    Ref<FishSkeletonSelector> _skeletonSelector;
};

/// Marks a fish's template for the developers' checks of its assets. It does nothing of its own.
class FishAssetsCheck final : public Component {
public:
    static void Describe(Fields<FishAssetsCheck>&) {}
};

} // namespace game
