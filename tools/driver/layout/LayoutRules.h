#pragma once

#include "driver/View.h"

#include <map>

namespace driver {

/// A rule that the layout check holds every screen to, besides its being laid out again unchanged: it looks
/// at what shows and names each thing that breaks it. A fault fails the run once it has lasted longer than
/// the rule's patience, as what moves into its place or out of the way takes a moment to get there.
struct LayoutRule {
    std::string name;
    double patienceSeconds = 1;
    /// What breaks the rule now, each said the same way for as long as it lasts.
    std::function<std::vector<std::string>(const View&)> faults;
};

/// For a file of rules to add its own, from the initialiser of a static.
bool AddLayoutRule(LayoutRule rule);

/// Visits the node and every node below it, shown or not.
void VisitTree(Node& node, const std::function<void(Node&)>& visit);
/// Visits every node of every scene on the stage, the first scene loaded first.
void VisitStage(const std::function<void(Node&)>& visit);

/// Holds the screens to every rule every few frames, while the layout is checked.
class LayoutRules {
public:
    /// Throws a `Failure` for a fault that has lasted longer than its rule lets it.
    void AfterFrame();

private:
    int64_t _frames = 0;
    /// The frame in which each fault that lasts was first seen, by its rule and what it says.
    std::map<std::string, int64_t> _since;
};

/// What the rules see of a view that a script does not: the pointers, what a press at a point reaches, and
/// where each thing shows.
struct LayoutProbe {
    using Shown = View::Shown;

    static const std::unordered_map<const Node*, Shown>& ShownNodes(const View& view) { return view._shown; }
    static const DisplayList& Interface(const View& view) { return view._interface; }
    static bool ShowsOwnArrow(const View& view, const Node& node) { return view.ShowsOwnArrow(node); }
};

} // namespace driver
