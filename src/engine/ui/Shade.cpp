#include "engine/ui/Shade.h"

#include "engine/scene/InstanceList.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const RegisterComponent<Shade, StepsBackUnderShade> REGISTERED;

bool Covered(const Node& node) {
    const std::optional<Sorting> own = ScreenSortingOf(node);
    return own && Shade::AnyAbove(*own);
}

} // namespace

std::optional<Sorting> ScreenSortingOf(const Node& node) {
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    if (!canvas)
        return std::nullopt;
    return canvas->Root()->GetSorting();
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
        if (shade->IsDestroyed() || !shade->GetNode().IsActiveInHierarchy())
            continue;
        const std::optional<Sorting> screen = ScreenSortingOf(shade->GetNode());
        if (screen && *screen > sorting)
            return true;
    }
    return false;
}

void StepsBackUnderShade::Describe(Fields<StepsBackUnderShade>& fields) {
    fields.Optional("duration", &StepsBackUnderShade::_duration);
}

void StepsBackUnderShade::Modify(DisplayState& state) const {
    state.tint.a *= _shown;
}

void StepsBackUnderShade::OnEnable() {
    // A screen that opens beneath another starts stepped back, and does not flash its title first.
    _shown = Covered(GetNode()) ? 0 : 1;
}

void StepsBackUnderShade::Update() {
    const float step = _duration > 0 ? Time::UnscaledDelta() / _duration : 1;
    _shown = Clamp01(_shown + (Covered(GetNode()) ? -step : step));
}

} // namespace engine
