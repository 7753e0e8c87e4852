#pragma once

#include "game/Prelude.h"

#include <span>

namespace game {

class CameraController;
class EggSlotEntityPool;
class GiftEntity;
class GiftEntityPool;
class HCCharacterEntityController;
class SceneRoomManager;
class TutorialCharacterController;
class TutorialViewController;

/// Finds where things that come out of something in the pond come to rest, such as the gifts of a released
/// fish, of an opened chest or of a new room: each where it was meant to fall when that place is free, and
/// otherwise in the free place nearest to it. A free place lies in the open water of an open room, whole on
/// the screen, and clear of the interface over the pond (the HUD, the guide's panel), of the characters, of
/// what lies there already and of the egg slots, even empty ones. Where nothing on the screen is free, the
/// nearest free place off it will do, for the camera is brought to what the player is asked to tap; and where
/// nothing is free at all, the things may touch each other, but never lie under the interface.
class LandingPlaces final : public Object {
public:
    /// What a landing keeps to and keeps clear of, all in world units.
    struct Ground {
        /// What shows of the world now. Nothing, for a pond without a camera: then only the water counts.
        std::optional<Rect> view;
        /// Under the interface. Only matters within the view, which it moves with.
        std::vector<Rect> interface;
        /// The characters and what lies in the pond already.
        std::vector<Rect> occupied;
        /// Whether a point is open water of an open room.
        std::function<bool(Vec2)> isWater;
        /// Where the things come out of, which they leave clear as they leave a thing as large as one of
        /// them: an opened chest takes no tap any more, but it still shows there.
        std::optional<Vec2> source;
    };

    /// Between two things that land, and between one and the edge of the view or of the interface.
    static constexpr float GAP = 0.3f;
    /// Further between two gifts, so that they lie a fingertip apart: a press meant for one never reaches its
    /// neighbour, and the hand that points at one leaves the next in sight.
    static constexpr float SPREAD = 0.45f;
    /// How far from where it was meant to fall a thing may be put.
    static constexpr float REACH = 40;

    /// One place for each wanted one, in order; `footprint` is the area of one thing around its position.
    static std::vector<Vec2> Find(Ground ground, Rect footprint, std::span<const Vec2> wanted);
    /// The same in the pond as it is now.
    std::vector<Vec2> Find(Rect footprint, std::span<const Vec2> wanted) const;
    /// Where things that lie at `places` go once the view has moved: one that the view now cuts at its edge,
    /// or that lies under the interface or a character, goes to the free place nearest to it; the others,
    /// wholly in view and free or wholly beyond it, stay. With `onlyInView`, one that finds no free place
    /// whole in view stays too. `ground` holds none of them.
    static std::vector<Vec2> Resettle(Ground ground, Rect footprint, std::span<const Vec2> places,
                                      bool onlyInView = false);
    /// Whether a thing that lies at `place` stays there once the view has moved, as `Resettle` judges it:
    /// wholly beyond the view, or whole in it and free.
    static bool Stays(const Ground& ground, Rect footprint, Vec2 place);

    /// The pond as it is now, with what lies in it, but for the gifts in `moving`: those that are about to
    /// be put elsewhere.
    Ground GroundNow(std::span<const Ref<GiftEntity>> moving = {}) const;
    /// Whether the interface over the pond lies over each area of the world, as a landing keeps clear of it.
    std::vector<bool> UnderInterface(std::span<const Rect> worldAreas) const;
    /// Whether the whole of an area of the world is on the screen, clear of what takes presses over it and
    /// of the HUD along the screen's edges, so that the player can see it and press it.
    bool IsInClearView(Rect worldArea) const;
    /// Where the guide's panel stands while it shows, unseen or not, in screen pixels; none while it is away.
    std::optional<Rect> GuidePanelPlace() const;

private:
    void Inject(Injector& inject) override;
    /// The screen's rectangles that the interface covers, in pixels: those that take presses, and with
    /// `forLanding` also those that only show something, but none of a popup that dims the pond, which a
    /// landing outlasts.
    std::vector<Rect> InterfaceOnScreen(bool forLanding) const;

    Ref<CameraController> _cameraController;
    Ref<SceneRoomManager> _roomManager;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<TutorialCharacterController> _tutorialCharacterController;
    Ref<HCCharacterEntityController> _hcCharacterController;
    Ref<TutorialViewController> _tutorialViewController;
};

} // namespace game
