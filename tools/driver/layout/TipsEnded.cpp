// The layout check's rule that the tips shown all at once for a mode, such as decorating, go when it ends.

#include "driver/layout/LayoutRules.h"
#include "game/hud/HubView.h"

namespace driver {
namespace {

std::vector<std::string> Faults(const View&) {
    std::vector<std::string> faults;
    VisitStage([&](Node& node) {
        if (const Ref<game::BaseHudView> hub = node.Get<game::BaseHudView>())
            for (const Ref<Node>& tip : hub->LeftOverTips())
                faults.push_back(
                    fmt::format("{} still shows, though the mode it showed for has ended", tip->Path()));
    });
    return faults;
}

const bool REGISTERED = AddLayoutRule({"a tip outlives its mode", 0.5, Faults});

} // namespace
} // namespace driver
