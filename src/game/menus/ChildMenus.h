#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"
#include "game/shell/scenes/SimpleChildControllerButton.h"

namespace game {

/// The friends screen: for now a panel that says what is to come, and closes.
class FriendsMenuView final : public ChildSceneView {
public:
    static void Describe(Fields<FriendsMenuView>& fields) { fields.Include<ChildSceneView>(); }
};

/// The camera screen: for now a panel that says what is to come, and closes.
class CameraMenuView final : public ChildSceneView {
public:
    static void Describe(Fields<CameraMenuView>& fields) { fields.Include<ChildSceneView>(); }
};

/// Shown while the player picks the target of a decoration's ability. Its close button drops the ability.
class AbilityMenuView final : public ChildSceneView {
public:
    static void Describe(Fields<AbilityMenuView>& fields) { fields.Include<ChildSceneView>(); }

private:
    void Inject(Injector& inject) override { inject(_audioController); }
    void RequestClose() override;

    Ref<IAudioController> _audioController;
    bool _closing = false;
};

class FriendsMenuController final : public ChildSceneControllerBase<FriendsMenuView> {
public:
    std::string SceneName() const override { return "FriendsMenuView"; }
    bool SupportsBackButton() const override { return true; }
};

class CameraMenuController final : public ChildSceneControllerBase<CameraMenuView> {
public:
    std::string SceneName() const override { return "CameraMenuView"; }
    bool SupportsBackButton() const override { return true; }
};

/// The overlay of an ability that waits for its target. However it closes, by its button, by the back
/// button or because the ability has been used, every listening ability hears `AbilityDeactivated`.
class AbilityMenuController final : public ChildSceneControllerBase<AbilityMenuView> {
public:
    std::string SceneName() const override { return "AbilityView"; }
    bool SupportsBackButton() const override { return true; }
    void HandleCloseButton() override;

    Task<> ShowAbilityUI(CancellationToken token);
};

class FriendsButton final : public SimpleChildControllerButton<FriendsMenuController> {
public:
    static void Describe(Fields<FriendsButton>&) {}
};

class CameraButton final : public SimpleChildControllerButton<CameraMenuController> {
public:
    static void Describe(Fields<CameraButton>&) {}
};

} // namespace game
