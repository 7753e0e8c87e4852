#include "game/world/unlockers/UnlockerEntityBase.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/localisation/ILocalisationProvider.h"

namespace game {

void UnlockerEntityBase::Inject(Injector& inject) {
    inject(_localisationProvider, _audio);
    inject.Optional(_roomManager);
    inject.Optional(_floatingText);
    // TODO(hud): the unlocker's panel
}

void UnlockerEntityBase::OnTap(const PointerEventPtr&) {
    if (!IsEntityAllowedToBeActive())
        return;
    // TODO(hud): open the unlocker's panel for this unlocker
}

bool UnlockerEntityBase::IsOver(const Ref<Collider>& collider, Vec2 screenPos) const {
    const Ref<Camera> camera = Camera::Main();
    return collider->Contains(camera ? camera->ScreenToWorldPoint(screenPos) : screenPos);
}

} // namespace game
