#pragma once

#include "engine/data/OrderedMap.h"
#include "game/Prelude.h"
#include "guidance/GuidanceItemConfig.h"

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class GiftEntity;
class GiftEntityPool;
class MainHudController;

/// The gifts that a step asks the player to open: those whose reward is one of its items, each with a
/// pointer. A gift that is already opening counts as opened, for it will not tell of it again.
class GiftGuidance {
public:
    /// The step's fields "itemIDs" and "giftGuidanceOffset", which fill its guidance.
    template <class Step>
    static void Describe(Fields<Step>& fields, GiftGuidance Step::* gifts) {
        fields.template Property<std::vector<std::string>>(
            "itemIDs", [gifts](const Step& step) { return (step.*gifts).itemIDs; },
            [gifts](Step& step, std::vector<std::string> ids) { (step.*gifts).itemIDs = std::move(ids); });
        fields.template Property<Vec2>(
            "giftGuidanceOffset", [gifts](const Step& step) { return (step.*gifts).offset; },
            [gifts](Step& step, Vec2 offset) { (step.*gifts).offset = offset; });
    }

    bool IsListed(const GiftEntity& gift) const;
    bool AnyListed(const GiftEntityPool& pool) const;
    /// Puts a target on every listed gift, raised by the offset, and points at them all; without `targets`,
    /// at none until the gifts are judged (`PointAtOneInReach`).
    void PointAtListed(const GiftEntityPool& pool, const Ref<GuidanceTargetController>& targets);
    /// Whether the pointer was given a gift last.
    bool PointsAtAny() const { return _given && !_given->empty(); }
    /// The gift that the pointer shows first, the one that its hand or its arrow at the edge is on.
    std::optional<std::string> FirstPointed() const {
        return PointsAtAny() ? std::optional(_given->front()) : std::nullopt;
    }
    /// Points at none of the gifts, as while the camera moves.
    void PointAtNone(const Ref<GuidanceTargetController>& targets) { PointAt({}, targets); }
    /// Forgets that gift and those that have left the pond, and points at the rest, where `targets` are
    /// given. True when none is left.
    bool RemoveClaimed(const GiftEntityPool& pool, const std::string& guid,
                       const Ref<GuidanceTargetController>& targets);
    /// Points first at a gift that the player can see and tap, where the first one pointed at lies out of
    /// sight or under the interface and another does not: the hand then shows on a gift in view, rather than
    /// the arrow at the edge showing the way to one beyond it. Gives where the camera must go to show the
    /// first gift when none is in view, and nothing when one is. `isInView` is asked about the whole of each
    /// gift where it comes to rest.
    std::optional<Vec2> PointFirstAtOneInView(const GiftEntityPool& pool,
                                              const std::function<bool(Rect)>& isInView,
                                              const Ref<GuidanceTargetController>& targets);

    /// How a gift lies for a press now.
    enum class Sight {
        /// Still on its way to where it lands, or not yet to be seen there.
        Landing,
        /// Whole in view, clear of the interface.
        InReach,
        /// On the screen, but some of it under the interface or beyond the edge.
        Reached,
        /// Wholly beyond the edge of the screen.
        Beyond,
    };
    /// Points at the gifts that a press reaches now, those whole in clear view where there are any, the one
    /// pointed at already first while it is among them, so that the hand stays on it: never at one still on
    /// its way, nor at one under the HUD or a panel, where the press would open something else. Where none is
    /// in reach and none is still landing, the first that lies beyond the edge is pointed at, the arrow at
    /// the edge showing the way to it, and otherwise none. Gives where the camera must look to show a gift
    /// where none is in reach, and none of those still landing comes to rest in clear view
    /// (`restsInClearView`, asked about the whole of each gift where it comes to rest); nothing otherwise.
    std::optional<Vec2> PointAtOneInReach(const GiftEntityPool& pool,
                                          const std::function<Sight(const GiftEntity&)>& sight,
                                          const std::function<bool(Rect)>& restsInClearView,
                                          const Ref<GuidanceTargetController>& targets);
    /// Whether a gift stands where it comes to rest: not while it is thrown out of its chest, nor while it
    /// glides on to a free place.
    static bool IsAtRest(const GiftEntity& gift);
    /// Whether a gift stands where it will stay: at rest, and not about to glide clear of what the view or
    /// the guide's panel has left over it (`GiftEntityGroup::StaysWhereItLies`). The hand shows only on such
    /// a gift, so that a press that follows it finds the gift where it was shown.
    static bool HasSettled(const GiftEntity& gift);
    /// Where a gift comes to rest, the whole of it, in world units: where it stands once it has.
    static Rect RestingArea(const GiftEntity& gift);

    std::vector<std::string> itemIDs;
    Vec2 offset{0, 0.5f};

private:
    /// Gives the pointer those of the gifts, in that order, unless it has them already.
    void PointAt(std::vector<std::string> keys, const Ref<GuidanceTargetController>& targets);

    OrderedMap<std::string, GuidanceItemConfig> _configs;
    /// The gifts that the pointer was given last, in its order; none before the first judgement.
    std::optional<std::vector<std::string>> _given;
};

/// The book's button on the HUD, which waits while gifts are to be opened; nothing without a HUD.
void SetAquapediaButtonInteractable(const Ref<MainHudController>& hud, bool interactable);

} // namespace game
