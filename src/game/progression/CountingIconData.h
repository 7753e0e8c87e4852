#pragma once

#include "engine/render/Sprite.h"
#include "game/Prelude.h"

namespace game {

/// One of the timed icons on the HUD, as its supplier describes it. What is left empty is not shown.
struct CountingIconData {
    using Action = std::function<void(const CountingIconData&)>;

    /// An icon keeps its place for as long as its identifier stays in the list.
    std::string ID;
    SpritePtr IconSprite;
    /// The seconds left.
    std::function<int()> CountdownFunc;
    /// A label under the icon.
    std::string Desc;
    /// A text across the icon.
    std::string CenterText;
    /// Whether the icon wears its badge.
    std::function<bool()> AttentionFunc;
    Action OnTappedAction;
    Action OnTimeupAction;
};

} // namespace game
