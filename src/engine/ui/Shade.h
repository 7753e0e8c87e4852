#pragma once

#include "engine/render/Sorting.h"
#include "engine/scene/Node.h"
#include "engine/ui/DisplayList.h"

#include <optional>
#include <vector>

namespace engine {

/// Marks the dimmer of a screen that is laid over others, or with `world` one that darkens the world alone,
/// below the screens over it, while one thing of the world is drawn bright above it.
class Shade final : public Component {
public:
    static void Describe(Fields<Shade>& fields);
    Shade();
    ~Shade() override;

    /// Every shade there is, shown or not.
    static const std::vector<Shade*>& All();
    /// Whether a shown shade of a screen lies on a screen drawn above the one of `sorting`.
    static bool AnyAbove(const Sorting& sorting);
    /// Whether a shade that darkens the world is shown.
    static bool WorldShaded();
    /// Whether a screen laid over the others with a dimmer of its own, as a popup, is shown.
    static bool ScreenShaded();
    /// Whether the screen that `node` is on shows a dimmer of its own: what stands on it is a popup's, laid
    /// over the others.
    static bool ShadesScreenOf(const Node& node);
    bool ShadesWorld() const { return _world; }

private:
    bool _world = false;
};

/// Steps back while a screen with a shade is laid over its own: a popup over another shows one title,
/// its own, and the title of the one beneath fades until it is on top again. With `world` it steps back
/// while the world is darkened instead, as what tells of the world's things does, the tips and hints drawn
/// over it, which would stay bright over the dimmer while the things that they tell of are dimmed. Once
/// it has stepped back, it takes no presses.
class StepsBackUnderShade final : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<StepsBackUnderShade>& fields);

    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const final { return this; }

private:
    void OnEnable() override;
    void Update() override;

    bool Covered() const;

    float _duration = 0.2f;
    bool _world = false;
    /// 1 when it shows, 0 when it has stepped back.
    float _shown = 1;
};

/// The sorting of the screen that a node is on: that of its outermost canvas.
std::optional<Sorting> ScreenSortingOf(const Node& node);

/// Whether the pointer's last press landed on a screen laid over the one that `node` is on, as a popup that
/// came up over it, its dimmer or its button: that press is the other screen's alone, whatever reads the raw
/// pointer below it.
bool PressTakenAbove(const Node& node);

} // namespace engine
