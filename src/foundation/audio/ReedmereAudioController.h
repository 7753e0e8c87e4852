#pragma once

#include "foundation/audio/FoundationAudioNative.h"

namespace foundation {

/// The game's audio controller: the engine's sources, played by the game's sound catalogue.
class ReedmereAudioController final : public FoundationAudioNative {
protected:
    void OnCreated() override { SetupSharedAssetsData(); }

private:
    void SetupSharedAssetsData();
};

} // namespace foundation
