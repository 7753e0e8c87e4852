#pragma once

#include "engine/ui/DisplayList.h"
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
/// Where the room between her panel and what the HUD shows along the far edge is too low for it, as for the
/// panel that clears a spot on a screen of 4:3, it shows a little smaller there, at the size that fits, down
/// to a least size that still reads; below that it lies over the HUD rather than over her words.
/// One that `asksForPress`, as the panel that clears a spot, is kept clear by the others, which only tell
/// news, as a mission's toast: they move aside along their row from it, or wait. One that `waitsUnseen`, as a
/// mission's toast, is drawn unseen and takes no press in any frame in which it finds no clear place, from
/// that very frame, until its owner has taken it away: gone down below her panel at the top as she came in,
/// it lay over the gifts that she asked for, and over the tutorial's hand on them, until it had faded out.
/// Once clear again it grows back into sight.
class MakesWayForGuide final : public Component, public IDisplayModifier {
public:
    static void Describe(Fields<MakesWayForGuide>& fields);
    MakesWayForGuide();
    ~MakesWayForGuide() override;

    /// Whether, where it stands now, it lies clear of the guide's panel and of what the player is asked to
    /// press; true where neither shows.
    bool IsClear() const { return _clear; }
    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const override { return this; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void LateUpdate() override;
    void ClearOfGuide(const Rect& guide);
    /// How far the room on the side of `guide` where it goes reaches: up to the lowest thing that the HUD
    /// shows along the top edge above its columns, where she stands at the foot; down to the highest along
    /// the foot, where she stands at the top; the screen's edge where nothing is there. In screen pixels.
    float FarLimit(const Rect& guide, const Rect& own, bool guideAtTop) const;
    /// Whether it shows now.
    bool IsShown() const;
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
    /// The share of its size at which it shows this frame, where the room beside her is too low for it.
    float _shrunkTo = 1;
    bool _asksForPress = false;
    bool _waitsUnseen = false;
    bool _clear = true;
    /// How far it has grown back into sight since it last found no clear place, from unseen to whole.
    float _seen = 1;
    /// Moved this frame down below her panel at the top, across the middle of the pond.
    bool _inThePond = false;
    /// How far what it shows reached beyond its rectangle when it last showed, in screen pixels.
    mutable Vec2 _reachMin{};
    mutable Vec2 _reachMax{};
};

} // namespace game
