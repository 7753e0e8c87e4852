#pragma once

#include "foundation/Prelude.h"

namespace foundation {

class ILocalisationProvider;

/// Swaps the logo on its node's image for the current language's, where that has one of its own.
class LocalisedImage final : public Component {
public:
    static constexpr char SOURCE_NAME[] = "Reedmere-Logo";

protected:
    void Inject(Injector& inject) override;
    void Start() override { SwapLogo().Forget(); }

private:
    Task<> SwapLogo();

    Ref<ILocalisationProvider> _localisationProvider;
};

} // namespace foundation
