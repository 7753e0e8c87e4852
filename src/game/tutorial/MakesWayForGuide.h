#pragma once

#include "game/Prelude.h"

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class CameraController;

/// Moves a panel that stands in the middle of the screen over the pond, such as the one that clears a
/// decoration's spot, out of the way of the guide's panel while that shows over it: below it when the guide
/// stands at the top, above it when she stands at the foot, as far as the screen allows, and back to its own
/// place once she has gone. On a small screen the guide's words would otherwise hide its close button. It
/// keeps clear of what the player is asked to press too, as a chest that raises its arrow or what the
/// tutorial's pointer is on, unless the pointer is on the panel itself: it moves aside along its row, as
/// little as it can within the screen and to where it lies over no other panel, and stays where it is where
/// no place along the row is clear. Whether it found a clear place is for what it moves to ask: a toast that
/// found none waits unseen until room opens for it, rather than lie over her words or over what she asks for.
class MakesWayForGuide final : public Component {
public:
    static void Describe(Fields<MakesWayForGuide>&) {}
    MakesWayForGuide() { PlacesOnlyWhatIsDrawn(); }

    /// Whether, where it stands now, it lies clear of the guide's panel and of what the player is asked to
    /// press; true where neither shows.
    bool IsClear() const { return _clear; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void LateUpdate() override;
    void ClearOfGuide(const Rect& guide);
    /// Where what the player is asked to press lies on the screen, with the pointer that shows it.
    std::vector<Rect> PointedAreas() const;
    /// All that it shows, with its frame and what stands out of it, in screen pixels; while that is hidden,
    /// as far as it reached when it last showed.
    Rect Drawn() const;
    /// Keeps clear of `guide` too, where she shows.
    void ClearOfPointed(const std::optional<Rect>& guide);
    bool LiesClear(const std::optional<Rect>& guide) const;

    Ref<CameraController> _cameraController;
    Ref<guidance::GuidanceTargetController> _targetController;
    /// Where the scene put it.
    Vec2 _ownPlace{};
    bool _clear = true;
    /// How far what it shows reached beyond its rectangle when it last showed, in screen pixels.
    mutable Vec2 _reachMin{};
    mutable Vec2 _reachMax{};
};

} // namespace game
