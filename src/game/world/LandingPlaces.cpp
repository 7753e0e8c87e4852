#include "game/world/LandingPlaces.h"

#include "engine/math/Collider.h"
#include "engine/render/Screen.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Shade.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/characters/HCCharacter.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/helpers/DataUtils.h"
#include "game/hud/FlyingWidgets.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/tutorial/TutorialView.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "guidance/GuidanceWidget.h"

namespace game {
namespace {

/// Between the places tried around a wanted one, in world units.
constexpr float STEP = 0.5f;
/// A part of the interface as large as this share of the screen is a screen of its own, such as the dimming
/// behind a popup, which goes away again; the HUD's parts are far smaller.
constexpr float LARGEST_PART = 0.25f;
/// The band along the edges of the view that a thing keeps out of where it can, as a share of the view's
/// height: a gift half a finger from the edge is seen, but not at a glance.
constexpr float EDGE = 0.04f;
/// A shape wider or taller than this, in world units, is an area of the pond, such as a room, rather than
/// a thing in it.
constexpr float LARGEST_THING = 8;

/// Every offset within reach, nearest first; between equals, by angle, so that a search repeats.
const std::vector<Vec2>& Offsets() {
    static const std::vector<Vec2> offsets = [] {
        std::vector<Vec2> made;
        const int steps = static_cast<int>(LandingPlaces::REACH / STEP);
        for (int x = -steps; x <= steps; ++x)
            for (int y = -steps; y <= steps; ++y)
                if (x * x + y * y <= steps * steps)
                    made.push_back(Vec2(static_cast<float>(x), static_cast<float>(y)) * STEP);
        std::ranges::sort(made, [](Vec2 a, Vec2 b) {
            const float lengthA = glm::dot(a, a);
            const float lengthB = glm::dot(b, b);
            if (lengthA != lengthB)
                return lengthA < lengthB;
            return std::atan2(a.x, a.y) < std::atan2(b.x, b.y);
        });
        return made;
    }();
    return offsets;
}

/// Overlapping by more than an edge.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

/// How strictly a place is judged: the first rule that finds one wins.
enum class Rule {
    /// Whole in view, and clear of everything.
    Free,
    /// Clear of everything, wherever it is.
    FreeAnywhere,
    /// Only clear of the interface: things may touch.
    ClearOfInterface,
};

bool InWater(const LandingPlaces::Ground& ground, const Rect& area) {
    if (!ground.isWater)
        return true;
    // The corners and the centre: the water of a room is wider than a thing in it.
    return ground.isWater(area.Centre()) && ground.isWater(area.min) && ground.isWater(area.max) &&
           ground.isWater({area.min.x, area.max.y}) && ground.isWater({area.max.x, area.min.y});
}

bool Fits(const LandingPlaces::Ground& ground, const Rect& area, Rule rule) {
    const Vec2 gap{LandingPlaces::GAP, LandingPlaces::GAP};
    const Rect spaced = area.Expanded(gap);
    if (ground.view && rule != Rule::ClearOfInterface) {
        // Whole in view and clear of its edges; or, where the view has no room, wholly beyond them, for a
        // thing cut off by the edge of the screen looks lost under it, and the camera that brings it into
        // view leaves it at that edge.
        const float edge = ground.view->Height() * EDGE;
        const bool inView = Inside(spaced, ground.view->Expanded({-edge, -edge}));
        if (!inView && (rule == Rule::Free || Overlap(spaced, ground.view->Expanded({edge, edge}))))
            return false;
    }
    if (ground.view && Overlap(area, *ground.view) &&
        std::ranges::any_of(ground.interface, [&](const Rect& part) { return Overlap(spaced, part); }))
        return false;
    if (rule != Rule::ClearOfInterface &&
        std::ranges::any_of(ground.occupied, [&](const Rect& taken) { return Overlap(spaced, taken); }))
        return false;
    return InWater(ground, area);
}

Rect WorldRectOf(const CameraController& camera, const Rect& screen) {
    const Vec2 a = camera.ScreenToWorldPoint(screen.min);
    const Vec2 b = camera.ScreenToWorldPoint(screen.max);
    return {glm::min(a, b), glm::max(a, b)};
}

template <class Controller>
void AddCharacter(const Ref<Controller>& controller, std::vector<Rect>& occupied) {
    if (!controller)
        return;
    const auto& character = controller->Character();
    if (!character || !character->GetNode().IsActiveInHierarchy())
        return;
    if (const Ref<Collider> touch = character->GetNode().template GetInChildren<Collider>())
        occupied.push_back(touch->Bounds());
}

} // namespace

void LandingPlaces::Inject(Injector& inject) {
    inject.Optional(_cameraController);
    inject.Optional(_roomManager);
    inject.Optional(_giftEntityPool);
    inject.Optional(_eggSlotEntityPool);
    inject.Optional(_tutorialCharacterController);
    inject.Optional(_hcCharacterController);
    inject.Optional(_tutorialViewController);
}

std::vector<Vec2> LandingPlaces::Find(Ground ground, Rect footprint, std::span<const Vec2> wanted) {
    std::vector<Vec2> places;
    if (ground.source)
        ground.occupied.push_back(Moved(footprint, *ground.source));
    for (const Vec2 want : wanted) {
        Vec2 place = want;
        for (const Rule rule : {Rule::Free, Rule::FreeAnywhere, Rule::ClearOfInterface}) {
            const auto found = std::ranges::find_if(
                Offsets(), [&](Vec2 offset) { return Fits(ground, Moved(footprint, want + offset), rule); });
            if (found != Offsets().end()) {
                place = want + *found;
                break;
            }
        }
        places.push_back(place);
        ground.occupied.push_back(Moved(footprint, place).Expanded({SPREAD, SPREAD}));
    }
    return places;
}

bool LandingPlaces::Stays(const Ground& ground, Rect footprint, Vec2 place) {
    const Rect area = Moved(footprint, place);
    return !ground.view || !Overlap(area, *ground.view) || Fits(ground, area, Rule::Free);
}

std::vector<Vec2> LandingPlaces::Resettle(Ground ground, Rect footprint, std::span<const Vec2> places,
                                          bool onlyInView) {
    std::vector<bool> staying;
    for (const Vec2 place : places)
        staying.push_back(Stays(ground, footprint, place));
    // Those that stay are in the way of those that move, wherever they come in the list.
    for (size_t i = 0; i < places.size(); ++i)
        if (staying[i])
            ground.occupied.push_back(Moved(footprint, places[i]).Expanded({SPREAD, SPREAD}));
    std::vector<Vec2> settled(places.begin(), places.end());
    for (size_t i = 0; i < places.size(); ++i) {
        if (staying[i])
            continue;
        settled[i] = Find(ground, footprint, std::span(&places[i], 1)).front();
        // One that lies whole on the screen, clear of the interface, where a press reaches it, stays rather
        // than go beyond the edge, too near the edge or another thing as it may be: gone out of sight, it
        // left the player looking at the way to it while it had been in reach.
        const Rect here = Moved(footprint, places[i]);
        if (ground.view && !Overlap(Moved(footprint, settled[i]), *ground.view) &&
            Inside(here, *ground.view) &&
            std::ranges::none_of(ground.interface, [&](const Rect& part) { return Overlap(here, part); }))
            settled[i] = places[i];
        if (onlyInView && ground.view && !Inside(Moved(footprint, settled[i]), *ground.view))
            settled[i] = places[i];
        ground.occupied.push_back(Moved(footprint, settled[i]).Expanded({SPREAD, SPREAD}));
    }
    return settled;
}

std::vector<Vec2> LandingPlaces::Find(Rect footprint, std::span<const Vec2> wanted) const {
    return Find(GroundNow(), footprint, wanted);
}

LandingPlaces::Ground LandingPlaces::GroundNow(std::span<const Ref<GiftEntity>> moving) const {
    Ground ground;
    if (_cameraController && _cameraController->MainCamera()) {
        const CameraController& camera = *_cameraController;
        ground.view = WorldRectOf(camera, Screen::Bounds());
        for (const Rect& part : InterfaceOnScreen(true))
            ground.interface.push_back(WorldRectOf(camera, part));
    }
    if (_roomManager && _roomManager->RoomColliders()) {
        const Ref<SceneRoomColliderMono> rooms = _roomManager->RoomColliders();
        ground.isWater = [rooms](Vec2 point) {
            return rooms &&
                   std::ranges::any_of(rooms->RoomColliderList(), [point](const Ref<Collider>& room) {
                       return room && room->IsActiveAndEnabled() && room->Contains(point);
                   });
        };
    }
    // What else in the pond takes a tap, from pots to chests, but for the rooms themselves and the fish,
    // which swim on.
    for (const Ref<Collider>& collider : Collider::AllEnabled()) {
        const Node& node = collider->GetNode();
        if (node.GetInParents<FishEntity>() || node.GetInParents<GiftEntity>() ||
            node.GetInParents<CharacterEntityBase>())
            continue;
        const Rect bounds = collider->Bounds();
        if (bounds.Width() > LARGEST_THING || bounds.Height() > LARGEST_THING)
            continue;
        ground.occupied.push_back(bounds);
    }
    // An empty egg slot shows nothing and takes no tap, but an egg may be put into it at any time, which a
    // gift lying there would then cover.
    if (_eggSlotEntityPool)
        for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
            if (slot && slot->IsEmpty())
                ground.occupied.push_back(slot->Area());
    AddCharacter(_tutorialCharacterController, ground.occupied);
    AddCharacter(_hcCharacterController, ground.occupied);
    if (_giftEntityPool) {
        for (const Ref<GiftEntity>& gift : _giftEntityPool->Entities()) {
            if (std::ranges::find(moving, gift) != moving.end())
                continue;
            // Where it comes to rest, for one that is still on its way there.
            const auto& record = gift->BucketData();
            const Vec2 resting = record ? DataUtils::ArrayToVector({record->pos[0], record->pos[1]})
                                        : gift->GetNode().Position();
            ground.occupied.push_back(Moved(gift->Footprint(), resting).Expanded({SPREAD, SPREAD}));
        }
    }
    return ground;
}

std::vector<bool> LandingPlaces::UnderInterface(std::span<const Rect> worldAreas) const {
    std::vector<bool> under(worldAreas.size(), false);
    if (!_cameraController || !_cameraController->MainCamera() || worldAreas.empty())
        return under;
    const CameraController& camera = *_cameraController;
    const Rect view = WorldRectOf(camera, Screen::Bounds());
    std::vector<Rect> parts;
    for (const Rect& part : InterfaceOnScreen(true))
        parts.push_back(WorldRectOf(camera, part));
    for (size_t i = 0; i < worldAreas.size(); ++i)
        under[i] = Overlap(worldAreas[i], view) &&
                   std::ranges::any_of(parts, [&](const Rect& part) { return Overlap(worldAreas[i], part); });
    return under;
}

bool LandingPlaces::IsInClearView(Rect worldArea) const {
    if (!_cameraController || !_cameraController->MainCamera())
        return true;
    const CameraController& camera = *_cameraController;
    const Rect screen = Screen::Bounds();
    if (!Inside(worldArea, WorldRectOf(camera, screen)))
        return false;
    // What takes a press over it, and what the HUD shows along the edges, as its counters, which may take
    // none but hide what lies behind them all the same.
    std::vector<Rect> parts = InterfaceOnScreen(false);
    std::ranges::copy(KeepClear::EdgeAreas(screen), std::back_inserter(parts));
    return std::ranges::none_of(
        parts, [&](const Rect& part) { return Overlap(worldArea, WorldRectOf(camera, part)); });
}

std::optional<Rect> LandingPlaces::GuidePanelPlace() const {
    const Ref<TutorialDialogPanel> panel =
        _tutorialViewController ? _tutorialViewController->DialogPanel() : Ref<TutorialDialogPanel>();
    if (!panel || !panel->IsVisible())
        return {};
    return panel->StandingRect();
}

std::vector<Rect> LandingPlaces::InterfaceOnScreen(bool forLanding) const {
    std::vector<Rect> parts;
    const Rect screen = Screen::Bounds();
    const float largest = screen.Width() * screen.Height() * LARGEST_PART;
    // A popup that dims the pond goes, and all that it shows with it, as do the screens laid over it.
    std::optional<Sorting> popup;
    if (forLanding)
        for (const Shade* shade : Shade::All())
            if (!shade->IsDestroyed() && !shade->ShadesWorld() && shade->GetNode().IsActiveInHierarchy())
                if (const std::optional<Sorting> sorting = ScreenSortingOf(shade->GetNode()))
                    popup = popup ? std::min(*popup, *sorting) : *sorting;
    const DisplayList shown = DisplayList::OfStage();
    for (const DisplayItem& item : shown.Items()) {
        // A banner that says what just happened is as much in the way of a landing as a button, for a
        // while; for a press, only what takes it. Not the tutorial's pointers, which stand over what they
        // point at, nor a reward on its way to the HUD, which passes in a moment: gifts under the hand, or
        // where a reward flew past, glided away from there.
        if (!item.graphic || item.state.sorting.layer == SortingLayer::Backdrop ||
            (!forLanding && !(item.state.blocksPointer && item.graphic->BlocksPointer())) ||
            item.node->GetInParents<guidance::GuidanceWidget>() || item.node->GetInParents<FlyingWidget>())
            continue;
        if (popup) {
            const std::optional<Sorting> own = ScreenSortingOf(*item.node);
            if (own && *own >= *popup)
                continue;
        }
        Rect rect = item.transform.Bounds(item.rect);
        if (item.state.clip)
            rect = rect.Intersection(*item.state.clip);
        if (rect.IsEmpty() || !Overlap(rect, screen) || rect.Width() * rect.Height() > largest)
            continue;
        parts.push_back(rect);
    }
    // The guide's panel keeps its place while it is away between two steps.
    if (const Ref<TutorialDialogPanel> panel =
            _tutorialViewController ? _tutorialViewController->DialogPanel() : Ref<TutorialDialogPanel>())
        parts.push_back(panel->StandingRect());
    return parts;
}

} // namespace game
