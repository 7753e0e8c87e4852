#pragma once

#include "engine/ui/Button.h"
#include "foundation/audio/IAudioController.h"
#include "game/shell/scenes/ChildControllerManager.h"

namespace game {

/// Opens a child screen when the button on its node is clicked. A class that overrides `Inject` or
/// `OnCreated` calls this one's first.
template <class TController>
class SimpleChildControllerButton : public Component {
protected:
    void Inject(Injector& inject) override {
        inject(_childSceneController, _childControllerManager, _audioController);
    }

    /// The screen is pre-started and cleaned up with the others, even when it registers itself too.
    void OnCreated() override {
        _childControllerManager->RegisterChildController(_childSceneController);
        if ((_button = GetNode().template Get<Button>()))
            _button->OnClick.Add(this, &SimpleChildControllerButton::OnClick);
    }

    virtual void OnClick() { _childSceneController->ShowUI(DestroyToken()).Forget(); }

    Ref<TController> _childSceneController;
    Ref<ChildControllerManager> _childControllerManager;
    Ref<Button> _button;
    Ref<IAudioController> _audioController;
};

} // namespace game
