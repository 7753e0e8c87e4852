#pragma once

#include "game/Prelude.h"

namespace engine {
class Label;
}

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class DecorStatsItem;
class PeloraItemSpriteLoader;

/// A decoration among a shop pack's contents: its rarity, picture, name, yield and cooldown.
class DecorationInformation final : public Component {
public:
    static void Describe(Fields<DecorationInformation>& fields);

    void Initialise(const Ref<ILocalisationProvider>& localisationProvider) {
        _localisationProvider = localisationProvider;
    }
    /// The pictures load on their own and stop when the view goes.
    void Setup(const DecorStatsItem& decorInfo);

private:
    void Inject(Injector& inject) override { inject(_localisationProvider); }

    Ref<Label> _rarityText;
    Ref<Label> _decorName;
    Ref<Label> _yieldText;
    Ref<Label> _cooldownText;
    Ref<Label> _upgradeText;
    /// What shows the yield and the cooldown, each hidden for a decoration that has none.
    Ref<Node> _yieldRow;
    Ref<Node> _cooldownRow;
    Ref<PeloraItemSpriteLoader> _rarityBackground;
    Ref<PeloraItemSpriteLoader> _decorInitialImage;
    Ref<PeloraItemSpriteLoader> _yieldImage;
    Ref<PeloraItemSpriteLoader> _cooldownImage;
    Ref<PeloraItemSpriteLoader> _upgradeImage;
    Ref<ILocalisationProvider> _localisationProvider;
};

} // namespace game
