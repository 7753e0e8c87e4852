/*
 * Answers, from a shared list of live shades, which screens are dimmed, and fades things out
 * accordingly. Shades join the list when constructed and leave it when destructed, so each query
 * has to skip those that are destroyed or inactive in the hierarchy. `StepsBackUnderShade` asks
 * afresh on every `Update`, moves its opacity a step towards 0 or 1, and `Modify` applies that
 * opacity to the display state.
 */
#include "engine/ui/Shade.h"

#include "engine/input/Input.h"
#include "engine/scene/InstanceList.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

const RegisterComponent<Shade, StepsBackUnderShade> REGISTERED;

} // namespace

std::optional<Sorting> ScreenSortingOf(const Node& node) {
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    if (!canvas)
        return std::nullopt;
    return canvas->Root()->GetSorting();
}

// A press on the node's own screen does not count, as the comparison is strict; nor does one where
// either node has no canvas.
bool PressTakenAbove(const Node& node) {
    const Ref<Node> pressed = Input::PressedOn();
    if (!pressed)
        return false;
    const std::optional<Sorting> screen = ScreenSortingOf(*pressed);
    const std::optional<Sorting> own = ScreenSortingOf(node);
    return screen && own && *screen > *own;
}

void Shade::Describe(Fields<Shade>& fields) {
    fields.Optional("world", &Shade::_world);
}

Shade::Shade() {
    InstanceList<Shade>::Add(this);
}

Shade::~Shade() {
    InstanceList<Shade>::Remove(this);
}

const std::vector<Shade*>& Shade::All() {
    return InstanceList<Shade>::All();
}

bool Shade::AnyAbove(const Sorting& sorting) {
    for (const Shade* shade : All()) {
        if (shade->IsDestroyed() || shade->_world || !shade->GetNode().IsActiveInHierarchy())
            continue;
        const std::optional<Sorting> screen = ScreenSortingOf(shade->GetNode());
        if (screen && *screen > sorting)
            return true;
    }
    return false;
}

bool Shade::WorldShaded() {
    return std::ranges::any_of(All(), [](const Shade* shade) {
        if (shade->IsDestroyed() || !shade->_world || !shade->GetNode().IsActiveInHierarchy())
            return false;
        // Such a dimmer fades in and out where it stands: faded out, it darkens nothing.
        const Ref<Graphic> graphic = shade->GetNode().Get<Graphic>();
        // A shade without a graphic has no alpha to go by, so being active is enough for it to
        // count.
        return !graphic || graphic->Alpha() > 0;
    });
}

bool Shade::ScreenShaded() {
    return std::ranges::any_of(All(), [](const Shade* shade) {
        return !shade->IsDestroyed() && !shade->_world && shade->GetNode().IsActiveInHierarchy();
    });
}

bool Shade::ShadesScreenOf(const Node& node) {
    const std::optional<Sorting> own = ScreenSortingOf(node);
    // `own` is tested first because two empty optionals compare equal: without it, a node with no
    // canvas would match a shade with none.
    return own && std::ranges::any_of(All(), [&own](const Shade* shade) {
               return !shade->IsDestroyed() && !shade->_world && shade->GetNode().IsActiveInHierarchy() &&
                      ScreenSortingOf(shade->GetNode()) == own;
           });
}

void StepsBackUnderShade::Describe(Fields<StepsBackUnderShade>& fields) {
    fields.Optional("duration", &StepsBackUnderShade::_duration);
    fields.Optional("world", &StepsBackUnderShade::_world);
}

bool StepsBackUnderShade::Covered() const {
    if (_world)
        return Shade::WorldShaded();
    const std::optional<Sorting> own = ScreenSortingOf(GetNode());
    return own && Shade::AnyAbove(*own);
}

void StepsBackUnderShade::Modify(DisplayState& state) const {
    state.tint.a *= _shown;
    // Pointer blocking ends only at zero, so a half-faded title still blocks.
    if (_shown <= 0)
        state.blocksPointer = false;
}

void StepsBackUnderShade::OnEnable() {
    // A screen that opens beneath another starts stepped back, and does not flash its title first.
    _shown = Covered() ? 0 : 1;
}

void StepsBackUnderShade::Update() {
    // Unscaled time keeps the fade independent of the game's time scale. With a duration of 0.2, a
    // frame of 0.05 seconds moves it by 0.25; a duration of 0 finishes in one update.
    const float step = _duration > 0 ? Time::UnscaledDelta() / _duration : 1;
    _shown = Clamp01(_shown + (Covered() ? -step : step));
}

} // namespace engine
