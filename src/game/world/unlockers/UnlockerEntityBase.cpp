#include "game/world/unlockers/UnlockerEntityBase.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/hud/hubs/HudUnlockerView.h"

namespace game {

void UnlockerEntityBase::Inject(Injector& inject) {
    inject(_localisationProvider, _audio);
    inject.Optional(_roomManager);
    inject.Optional(_floatingText);
    inject.Optional(_hudUnlockerViewController);
}

void UnlockerEntityBase::OnTap(const PointerEventPtr&) {
    // With every key in, it is opening: a panel now would only ask for a key that it no longer wants.
    if (!IsEntityAllowedToBeActive() || RemainingKeysRequired() <= 0)
        return;
    if (_hudUnlockerViewController)
        _hudUnlockerViewController->ShowHUD(Ref<IHudTarget>(this));
}

bool UnlockerEntityBase::IsOver(const Ref<Collider>& collider, Vec2 screenPos) const {
    const Ref<Camera> camera = Camera::Main();
    return collider->Contains(camera ? camera->ScreenToWorldPoint(screenPos) : screenPos);
}

} // namespace game
