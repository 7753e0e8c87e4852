/*
 * Gathers rules in one list and, on every sixth frame, asks each for its present faults. A fault's
 * text is its identity: the same words at the next look carry its first frame forward.
 */
#include "driver/layout/LayoutRules.h"

#include "driver/Script.h"

namespace driver {
namespace {

/// The rules are looked at every so many frames: a tenth of a second.
constexpr int64_t EVERY_FRAMES = 6;
constexpr double FRAMES_PER_SECOND = 60;

std::vector<LayoutRule>& Rules() {
    // Built on first use, so static initialisers in other files may add rules in whatever order
    // they run.
    static std::vector<LayoutRule> rules;
    return rules;
}

} // namespace

void VisitTree(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    for (const auto& child : node.ChildSpan())
        VisitTree(*child, visit);
}

void VisitStage(const std::function<void(Node&)>& visit) {
    for (const Ref<Scene>& scene : Stage::Current().Scenes())
        for (const Ref<Node>& root : scene->Roots())
            VisitTree(*root, visit);
}

bool AddLayoutRule(LayoutRule rule) {
    Rules().push_back(std::move(rule));
    return true;
}

void LayoutRules::AfterFrame() {
    if (++_frames % EVERY_FRAMES != 0)
        return;
    const View view;
    std::map<std::string, int64_t> lasting;
    for (const LayoutRule& rule : Rules())
        for (const std::string& fault : rule.faults(view)) {
            const std::string key = rule.name + ": " + fault;
            const auto seen = _since.find(key);
            const int64_t since = seen == _since.end() ? _frames : seen->second;
            lasting.emplace(key, since);
            // Strictly more: with a patience of 1, a fault first seen in frame 6 passes at 66 and
            // throws at 72.
            if (static_cast<double>(_frames - since) / FRAMES_PER_SECOND > rule.patienceSeconds)
                throw Failure("the layout check refuses the screen, as " + key);
        }
    // Faults not seen this time drop out, so one that returns starts its patience afresh.
    _since = std::move(lasting);
}

} // namespace driver
