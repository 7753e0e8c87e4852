#pragma once

#include "engine/Core.h"
#include "engine/ui/DisplayList.h"

#include <unordered_set>

namespace driver {

using namespace engine;

/// What is on the screen at one moment. Rectangles and points are screen pixels with y up.
///
/// A target is a node's name; or a path such as `Popup/Close`, where each name lies anywhere below the one
/// before; or a text in quotes, for the label that shows it; or `x,y` from the top left. A name may end
/// in `*`, and a target in `[N]` for the Nth of those that show, from 1, or in `[pointed]` for those that a
/// pointer hint is on, or that raise an arrow of their own.
class View {
public:
    View();

    bool Shows(const std::string& target) const { return !Find(target).empty(); }
    /// Whether something that the target names shows, other than `besides` and what lies within it.
    bool ShowsBesides(const std::string& target, const Node* besides) const;
    bool ShowsText(std::string_view text) const;
    /// Why neither the target nor anything below it draws the picture, an "Atlas/Name" key that may end
    /// in `*`. Nothing when one of them does.
    std::optional<std::string> WhyNotPictured(const std::string& target, const std::string& picture) const;
    /// The texts at or below the target that do not fit their boxes, even at their smallest size, or that
    /// run over something beside them, as a reason; nothing when every one fits.
    std::optional<std::string> WhyNotFitting(const std::string& target) const;
    /// What is drawn over the target's pictures and texts, as a reason; nothing when none of them is hidden,
    /// even in part.
    std::optional<std::string> WhyCovered(const std::string& target) const;
    /// Why the target does not show.
    static std::string ExplainHidden(const std::string& target);

    /// The first of the things that the target names, or the one after the first `turn` of them, going round
    /// to the first again after the last. Throws a `Failure` when the target does not show.
    Ref<Node> Require(const std::string& target, size_t turn = 0) const;
    /// The middle of a node's picture, if it still shows.
    std::optional<Vec2> CentreOf(const Ref<Node>& node) const;
    /// A point at which a press reaches the target, and which of the things that it names that is. Throws a
    /// `Failure` when it is hidden or covered.
    Vec2 PressPoint(const std::string& target, Ref<Node>* pressed = nullptr) const;
    static std::optional<Vec2> ParsePoint(const std::string& target);

    /// Why no pointer hint points at the target: a tap or drag hint whose ring lies on it, or a drag-to
    /// hint whose trail crosses it. Nothing when one does.
    std::optional<std::string> WhyNotPointedAt(const std::string& target) const;

    /// The middles of the things that answer a press.
    std::vector<Vec2> Pressables() const;
    /// Where the target lies in the world, off the screen as well as on it: the middle of all that it draws
    /// there. Nothing when the world has no such thing, or it draws nothing.
    static std::optional<Vec2> PlaceInWorld(const std::string& target);
    /// Points of open water, where a press reaches nothing that shows, and so takes hold of the view, those
    /// farthest from what can be pressed first.
    std::vector<Vec2> OpenWater() const;
    /// A line of JSON for each node that takes presses and that a press can reach now: its path of names,
    /// the point to press from the top left, its text or the first text below it, the names of what shows
    /// below it, and the pointer hints that are on it.
    std::string Look() const;
    /// The nodes that show, indented, with their rectangles as in a picture and their texts; marked as moving
    /// where a clip that plays once carries them or a node above them, as a panel that slides in. A node's
    /// rectangle holds all below it; one that lists nodes below it and draws something itself as well, as a
    /// button's face behind its icon, says where that is with `(draws X,Y WxH)`, for what lies between its
    /// parts, as beside a badge with its timer reaching out from it, shows.
    std::string Tree(const std::string& target = {}) const;
    /// A line for every node that shows, scenery too, in the order of the trees: its depth, name, text and
    /// rectangle, rounded to a pixel. For comparing runs, not for reading.
    std::string Outline() const;

private:
    /// The rules of the layout check look at what shows as a press would find it.
    friend struct LayoutProbe;

    struct Shown {
        Rect rect;
        std::string text;
        /// The key of the sprite that the node itself draws.
        std::string picture;
        /// A text that does not fit its box: drawn past it, over what lies beside.
        bool overflows = false;
        /// The size of its letters on a screen of 1920 x 1080, when that is below the house style's smallest.
        std::optional<float> tooSmall;
        /// The name of what a text runs over beside it, when it does.
        std::string overlaps;
        /// Where the node can be pressed, when that is less than all that it draws.
        std::optional<Rect> shape;
        /// What the node draws itself, apart from its children.
        std::optional<Rect> drawn;
    };

    /// A tap or drag hint by its ring, or a drag-to hint by its trail.
    struct Pointer {
        std::string name;
        Rect rect;
        bool isTrail = false;
    };
    std::vector<Pointer> Pointers() const;
    /// A point at which a press lands on the node or on something of it, if there is one.
    std::optional<Vec2> ReachPoint(const Ref<Node>& node, size_t probes = 7) const;
    bool IsPointedAt(const Node& node) const;
    bool IsPointedAt(const Node& node, const Pointer& pointer) const;
    bool ShowsOwnArrow(const Node& node) const;

    void AddCanvases();
    void AddWorld(Node& node);
    void Add(Node& node, Rect rect, bool isShape = false);
    std::vector<Ref<Node>> Find(const std::string& target) const;
    std::vector<Ref<Node>> FindOne(const std::string& target) const;
    /// `moving`, the nodes that a clip carries on their way now, and whether one above this node is.
    void Print(const Node& node, int depth, const std::unordered_set<const Node*>& moving, bool carried,
               std::string& out) const;
    void PrintAll(const Node& node, int depth, std::string& out) const;
    /// Adds to `drawn` what the nameless nodes below a listed one draw, those that the tree leaves out, and
    /// tells whether any node below it is listed.
    void AddUnlisted(const Node& node, std::optional<Rect>& drawn, bool& lists) const;
    bool IsListed(const Node& node) const;

    std::unordered_map<const Node*, Shown> _shown;
    /// The canvases as they are at this moment, for the presses that are tried.
    DisplayList _interface = DisplayList::OfStage();
};

} // namespace driver
