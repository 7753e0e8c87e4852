#pragma once

#include "engine/render/Sorting.h"
#include "engine/scene/Node.h"
#include "engine/ui/DisplayList.h"

#include <optional>
#include <vector>

namespace engine {

/// Marks the dimmer of a screen that is laid over others.
class Shade final : public Component {
public:
    static void Describe(Fields<Shade>&) {}
    Shade();
    ~Shade() override;

    /// Every shade there is, shown or not.
    static const std::vector<Shade*>& All();
    /// Whether a shown shade lies on a screen drawn above the one of `sorting`.
    static bool AnyAbove(const Sorting& sorting);
};

/// Steps back while a screen with a shade is laid over its own: a popup over another shows one title,
/// its own, and the title of the one beneath fades until it is on top again.
class StepsBackUnderShade final : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<StepsBackUnderShade>& fields);

    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const final { return this; }

private:
    void OnEnable() override;
    void Update() override;

    float _duration = 0.2f;
    /// 1 when it shows, 0 when it has stepped back.
    float _shown = 1;
};

/// The sorting of the screen that a node is on: that of its outermost canvas.
std::optional<Sorting> ScreenSortingOf(const Node& node);

} // namespace engine
