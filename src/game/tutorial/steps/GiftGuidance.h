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
    /// Puts a target on every listed gift, raised by the offset, and points at them all.
    void PointAtListed(const GiftEntityPool& pool, const Ref<GuidanceTargetController>& targets);
    /// Points at the gifts again, as they were pointed at last.
    void PointAgain(const Ref<GuidanceTargetController>& targets) const;
    /// Forgets that gift and those that have left the pond, and points at the rest. True when none is left.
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

    std::vector<std::string> itemIDs;
    Vec2 offset{0, 0.5f};

private:
    OrderedMap<std::string, GuidanceItemConfig> _configs;
};

/// The book's button on the HUD, which waits while gifts are to be opened; nothing without a HUD.
void SetAquapediaButtonInteractable(const Ref<MainHudController>& hud, bool interactable);

} // namespace game
