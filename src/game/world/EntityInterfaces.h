#pragma once

#include "game/Prelude.h"

// The small contracts that things in the pond offer to the rest of the game.

namespace game {

class EntityStatusPanel;

/// Something that a panel of the HUD can be bound to.
class IHudTarget {
public:
    virtual ~IHudTarget() = default;
    /// The node that the panel follows across the screen.
    virtual Ref<Node> GetTargetTransform() const = 0;
    /// What else of the target shows to be pressed on its own, in the world: a decoration's ready yield,
    /// which bobs above it. A tip over the target leaves it uncovered.
    virtual std::optional<Rect> PressedApartArea() const { return std::nullopt; }
};

/// Something that stands in one room.
class IRoomPlacement {
public:
    virtual ~IRoomPlacement() = default;
    virtual int RoomID() const = 0;
    virtual void SetRoomID(int roomID) = 0;
};

/// A creature that comes to a food pot to eat.
class IFoodPotCustomer {
public:
    virtual ~IFoodPotCustomer() = default;
    virtual Vec2 Position() const = 0;
    virtual std::string DietItemID() const = 0;
    /// Where in the world it takes food.
    virtual Vec2 ReceiveFoodPos() const = 0;

    /// The player has begun to drag this food from the pot's menu.
    virtual void OnFoodDragHandle(const std::string& foodID) = 0;
    /// Offers a dropped food; true when the customer pays for it and eats. An empty id cannot be accepted.
    virtual bool TryFeedFish(const std::string& foodID, int foodAmount, Vec2 worldPos) = 0;
    virtual void ForceLeaveFoodPot() = 0;
};

/// A creature that rests on a log.
class ILogCustomer {
public:
    virtual ~ILogCustomer() = default;
    virtual void OnLogOverturnHandle() = 0;
};

enum class LanePreferences { Normal, AroundFoodPot1 };

/// A creature that swims along the pond's lanes.
class ISwimLaneCustomer {
public:
    virtual ~ISwimLaneCustomer() = default;
    virtual LanePreferences LanePreference() const = 0;
};

/// Something that can carry the glow of an event.
class IGlowableEntity {
public:
    virtual ~IGlowableEntity() = default;
    /// Multiplies the size of the glow and of its particles.
    virtual float GlowScalar() const = 0;
    virtual Ref<Node> GlowTargetTransform() const = 0;
    virtual std::string EntityId() const = 0;
};

/// Something with a wait that the player can shorten. Times are seconds.
class IHurryable {
public:
    virtual ~IHurryable() = default;
    virtual int RemainingCoolDownTime() const = 0;
    virtual int BaseCoolDownTime() const = 0;
    virtual std::string EntityId() const = 0;
    /// Brings the entity into view and opens its panel.
    virtual void SelectEntity() = 0;
};

/// Something that can show a small status tip on the HUD. It keeps the state of that tip.
class IQuickTipEntity {
public:
    virtual ~IQuickTipEntity() = default;
    virtual bool CanShowQuickTip() const = 0;

    const Ref<EntityStatusPanel>& QuickTipHUD() const { return _quickTipHUD; }
    /// Assigning none also ends `ForceQuickTipToStayShown`.
    virtual void AssignQuickTipHUD(const Ref<EntityStatusPanel>& panel) {
        _quickTipHUD = panel;
        if (!panel)
            _forceQuickTipToStayShown = false;
    }

    bool ForceQuickTipToStayShown() const { return _forceQuickTipToStayShown; }
    void SetForceQuickTipToStayShown(bool force) { _forceQuickTipToStayShown = force; }
    bool ShowingQuickTip() const { return _showingQuickTip; }
    void SetShowingQuickTip(bool showing) { _showingQuickTip = showing; }

private:
    Ref<EntityStatusPanel> _quickTipHUD;
    bool _forceQuickTipToStayShown = false;
    bool _showingQuickTip = false;
};

} // namespace game
