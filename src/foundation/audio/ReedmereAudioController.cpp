/*
 * Registers the controller as a component and fills its inherited sound table with the catalogue's
 * event records on creation.
 */
#include "foundation/audio/ReedmereAudioController.h"

#include "foundation/audio/SoundCatalogue.h"

namespace foundation {
namespace {

const RegisterComponent<ReedmereAudioController> REGISTERED;

} // namespace

void ReedmereAudioController::SetupSharedAssetsData() {
    _sharedAudioAssetData = SoundCatalogue::Load().events;
}

} // namespace foundation
