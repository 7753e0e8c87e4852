#include "game/hud/HubView.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/task/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/CameraInputHandler.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/TapAnywhereBehaviour.h"
#include "game/shop/NeedMoreCash.h"
#include "game/tutorial/TutorialView.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "guidance/GuidanceTargetController.h"

#include <unordered_map>

namespace game {
namespace {

const RegisterComponent<UpgradeWidget, HurryWidget> REGISTERED;

constexpr std::string_view HURRY_TUTORIAL_ID = "hurryEgg";
/// Between a floating tip and the edge of the screen, in units of the design.
constexpr float EDGE_GAP = 8;
/// Between a floating tip and the HUD, beyond the HUD's own margin, so that a tip stands clearly apart from a
/// button or a counter rather than against it; in units of the design.
constexpr float HUD_GAP = 8;

/// Where a rig may draw on the screen, whatever its pose: its whole reach, as its drawing has it. Nothing
/// for anything else, which may draw anywhere.
std::optional<Rect> ReachOnScreen(const Renderer& drawn, const Camera& camera) {
    const auto* rig = dynamic_cast<const RigRenderer*>(&drawn);
    if (!rig)
        return std::nullopt;
    const Rect reach = rig->GetNode().ToWorld().Bounds(rig->Reach());
    return camera.WorldToScreen().Bounds(reach);
}

/// The things of the pond that take a press, as a view shows them on the screen, each whole and its middle.
struct PressedOnScreen {
    std::vector<Rect> whole;
    std::vector<Rect> middles;
};

/// Every tip asks for them in a frame, mostly under the same view: they are kept while neither the view, the
/// screen nor where the things stand has changed.
const PressedOnScreen& PressablesOnScreen(const Affine& toScreen, const Rect& screen) {
    struct Kept {
        bool made = false;
        Affine toScreen;
        Rect screen;
        std::vector<Rect> world;
        PressedOnScreen onScreen;
    };
    static Kept kept;
    const std::vector<Rect>& world = EntityStatusPanel::PressableThings();
    if (kept.made && kept.toScreen == toScreen && kept.screen == screen && kept.world == world)
        return kept.onScreen;
    kept = {true, toScreen, screen, world, {}};
    for (const Rect& pressed : world)
        if (const Rect drawn = toScreen.Bounds(pressed); drawn.Overlaps(screen)) {
            kept.onScreen.whole.push_back(drawn);
            kept.onScreen.middles.push_back(Rect::FromCentre(drawn.Centre(), drawn.Size() / 2.0f));
        }
    return kept.onScreen;
}

} // namespace

void UpgradeWidget::OnCreated() {
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, &UpgradeWidget::Upgrade);
}

void EntityStatusPanel::Inject(Injector& inject) {
    inject.Optional(_peloraGameData);
    inject.Optional(_tutorialViewController);
    inject.Optional(_guidanceTargetController);
}

void EntityStatusPanel::FollowEntity(const Ref<IHudTarget>& target) {
    if (!_camera)
        _camera = Camera::Main();
    _followingTransform = target ? target->GetTargetTransform() : Ref<Node>();
    _followedTarget = target;
    _followedEntity = target.As<Component>();
    _rendererFor = nullptr;
}

bool EntityStatusPanel::HurryUnlocked() const {
    return _peloraGameData &&
           _peloraGameData->tutorialData.completeList.contains(std::string(HURRY_TUTORIAL_ID));
}

bool EntityStatusPanel::HurryTutorialIsActive() const {
    return _tutorialViewController &&
           _tutorialViewController->TutorialIsStarted(std::string(HURRY_TUTORIAL_ID));
}

void EntityStatusPanel::LateUpdate() {
    if (!_camera || !_followingTransform)
        return;
    FollowOnScreen();
    KeepClearOfOthers();
}

std::optional<Rect> EntityStatusPanel::ThingOutline() const {
    if (!_followingTransform)
        return std::nullopt;
    // Where it is pressed, or where something is dropped onto it, which holds still: a drawing may pulse, as
    // a chest's glow does, and a panel kept clear of it would jump from one side of the thing to the other
    // as it grows. The point that the panel follows may lie above the thing, apart from it, as an egg's
    // anchor does, so the thing is looked for from its own node.
    const Node& node = _followedEntity ? _followedEntity->GetNode() : *_followingTransform;
    // The shape below the thing is looked for again only as the tree changes: inactive parts count, so that
    // what comes and goes out of activity cannot change which is found, and a walk down a fish's parts for
    // every tip in sight, every frame, brought them all in from memory.
    if (const uint64_t tree = Node::StructureChanges(); _thingShapeFor != &node || _thingShapeTree != tree) {
        _thingShape = node.GetInChildren<Collider>(Inactive::Include);
        _thingShapeFor = &node;
        _thingShapeTree = tree;
    }
    if (_thingShape)
        return _thingShape->Bounds();
    return DrawnBelow(node);
}

std::optional<Rect> EntityStatusPanel::DrawnBelow(const Node& node) {
    if (const Ref<Renderer> drawn = node.GetInChildren<Renderer>();
        drawn && drawn->IsActiveAndEnabled() && !drawn->Bounds().IsEmpty())
        return drawn->Bounds();
    return std::nullopt;
}

std::optional<Rect> EntityStatusPanel::OutlineBelow(const Node& node) {
    if (const Ref<Collider> collider = node.GetInChildren<Collider>(Inactive::Include))
        return collider->Bounds();
    return DrawnBelow(node);
}

const Ref<Renderer>& EntityStatusPanel::FollowedRenderer() {
    // Which renderer is found below the node changes only as the tree does or a node comes or goes out of
    // activity, and the node that it follows may change with the thing.
    const uint64_t tree = Node::StructureChanges();
    const uint64_t activity = Node::ActivityChanges();
    if (_rendererFor != _followingTransform.Identity() || _rendererTree != tree ||
        _rendererActivity != activity) {
        _followedRenderer = _followingTransform->GetInChildren<Renderer>();
        _rendererFor = _followingTransform.Identity();
        _rendererTree = tree;
        _rendererActivity = activity;
    }
    return _followedRenderer;
}

const Ref<KeepClear>& EntityStatusPanel::FloatingArea() {
    if (!std::exchange(_lookedForFloatingArea, true))
        for (const Ref<KeepClear>& area : GetNode().GetAllInChildren<KeepClear>(Inactive::Include))
            if (area->Floats())
                _floatingArea = area;
    return _floatingArea;
}

void EntityStatusPanel::FollowOnScreen() {
    const Vec2 point = _camera->WorldToScreenPoint(_followingTransform->Position());
    GetNode().SetPosition(point);
    if (!FloatingArea())
        return;
    // How large its entity shows, beside its size at the full-size view.
    const float shown = std::min(FullSizeView() / std::max(_camera->OrthographicSize(), 0.01f), 1.0f);
    const float scale = std::max(shown, std::min(SmallestScale(), 1.0f));
    GetNode().SetLocalScale(scale);
    // Kept at its smallest, it stands off its entity by no more than the entity's own size allows.
    if (scale > shown) {
        const Vec2 off = _floatingArea->GetNode().Position() - point;
        GetNode().SetPosition(point + off * (shown / scale - 1));
    }
}

const std::vector<Rect>& EntityStatusPanel::InterfaceAlongEdges(const Rect& screen, bool lasting) {
    // The same for every tip in a frame. Which areas lie within a panel is dear to find, as the tree above
    // each is searched, and is kept for as long as no node or component has come, gone or moved in the tree.
    struct Kept {
        uint64_t shown = 0;
        uint64_t tree = 0;
        Rect screen;
        std::vector<Rect> areas;
        std::unordered_map<const KeepClear*, bool> inPanel;
    };
    static Kept keptFor[2];
    Kept& kept = keptFor[lasting ? 1 : 0];
    const uint64_t shown = KeepClear::ShownStamp();
    const uint64_t tree = Node::StructureChanges();
    if (kept.tree != tree) {
        kept.inPanel.clear();
        kept.shown = 0;
    }
    if (kept.shown != shown || kept.tree != tree || kept.screen != screen) {
        kept.areas = KeepClear::EdgeAreas(screen, [&kept, lasting](const KeepClear& area) {
            if (lasting && area.Passes())
                return true;
            const auto [found, isNew] = kept.inPanel.try_emplace(&area, false);
            if (isNew)
                found->second = static_cast<bool>(area.GetNode().GetInParents<EntityStatusPanel>());
            return found->second;
        });
        kept.shown = shown;
        kept.tree = tree;
        kept.screen = screen;
    }
    return kept.areas;
}

const std::vector<Rect>& EntityStatusPanel::PressableThings() {
    // Which shapes take a press is a matter of the tree, and is worked out again only when the tree or the
    // shapes enabled have changed; where they are, and whether they are shown, once a frame in which any of
    // them may have moved, changed its shape or come or gone out of activity. They seldom do, and a look at
    // each of them, every frame, brought it in from memory.
    struct Kept {
        uint64_t tree = 0;
        uint64_t colliders = 0;
        bool listed = false;
        /// Taken as they are, without a look at whether each is still there each frame: one that goes
        /// changes the tree, and the list is made again before it is walked.
        std::vector<const Collider*> pressable;
        int64_t frame = -1;
        /// What the areas depend on beside the list, as it was when they were last worked out.
        std::tuple<uint64_t, uint64_t, uint64_t> placed{};
        std::vector<Rect> areas;
    };
    static Kept kept;
    const uint64_t tree = Node::StructureChanges();
    const uint64_t colliders = Collider::EnabledChanges();
    if (!kept.listed || kept.tree != tree || kept.colliders != colliders) {
        kept.pressable.clear();
        for (const Ref<Collider>& collider : Collider::AllEnabled()) {
            const Node& node = collider->GetNode();
            const Ref<SceneEntity> entity = node.GetInParents<SceneEntity>();
            if (!entity || dynamic_cast<const FishEntity*>(&*entity) || node.GetInParents<Canvas>())
                continue;
            // What a press on the shape reaches: the shape's node or one above it, up to its entity.
            bool pressable = false;
            for (const Node* at = &node; at && !pressable;) {
                pressable = at->Get<IPointerClickHandler>() || at->Get<IPointerDownHandler>() ||
                            at->Get<IDragHandler>();
                at = at == &entity->GetNode() || !at->Parent() ? nullptr : &*at->Parent();
            }
            if (pressable) {
                kept.pressable.push_back(&*collider);
                // Its place is worked out below as it is listed, so that from here on its moves are counted.
                collider->GetNode().CountMoves();
            }
        }
        kept.listed = true;
        kept.tree = tree;
        kept.colliders = colliders;
        kept.frame = -1;
    }
    if (const int64_t frame = Time::FrameCount(); kept.frame != frame) {
        const std::tuple placed{Node::CountedMoves(), Collider::CountedShapeChanges(),
                                Node::ActivityChanges()};
        if (kept.frame >= 0 && placed == kept.placed) {
            kept.frame = frame;
            return kept.areas;
        }
        kept.frame = frame;
        kept.areas.clear();
        for (const Collider* collider : kept.pressable)
            if (collider->GetNode().IsActiveInHierarchy())
                kept.areas.push_back(collider->Bounds());
        // Taken after the places are worked out, which makes each shape's node hear of its next move.
        kept.placed = {Node::CountedMoves(), Collider::CountedShapeChanges(), Node::ActivityChanges()};
    }
    return kept.areas;
}

void EntityStatusPanel::KeepClearOfOthers(std::optional<Rect> bounds) {
    if (!FloatingArea())
        return;
    // Each frame it looks for room again, as others come and go.
    _floatingArea->SetStandsAside(false);
    if (!_floatingArea->IsShown())
        return;
    // One over a thing out of sight is out of sight with it, rather than wait at the edge of the screen
    // among the tips of the others beyond it; one over a thing in sight stands wholly on the screen.
    // All that it draws, with its margin, so that two side by side stand apart rather than frame to frame.
    const Rect screen{{}, Screen::Size()};
    const Vec2 point = _camera->WorldToScreenPoint(_followingTransform->Position());
    // A rig's bounds are summed over its whole pose, so they are asked for once, and only where they are
    // needed: one whose reach lies off the screen, as does the thing's point, is out of sight however it is
    // posed, and one whose reach lies well inside it, as does the point, is in sight however it is posed;
    // for that one the bounds are asked only where nothing else outlines its thing.
    std::optional<Rect> thing;
    Ref<Renderer> inSight;
    bool outOfSight = false;
    if (const Ref<Renderer>& drawn = FollowedRenderer(); drawn && drawn->IsActiveAndEnabled()) {
        // Past the roundings of the bounds of a part of the reach.
        constexpr float WELL_INSIDE = 1;
        const std::optional<Rect> reach = ReachOnScreen(*drawn, *_camera);
        const bool pointInSight = screen.Contains(point);
        if (!pointInSight && reach && !screen.Overlaps(*reach))
            outOfSight = true;
        else if (const Rect within = screen.Expanded(-Vec2(WELL_INSIDE));
                 pointInSight && reach && within.Contains(reach->min) && within.Contains(reach->max))
            inSight = drawn;
        else if (const Rect box = drawn->Bounds(); !box.IsEmpty())
            thing = _camera->WorldToScreen().Bounds(box);
    }
    if (outOfSight || (!inSight && (thing ? !screen.Overlaps(*thing) : !screen.Contains(point)))) {
        _floatingArea->SetStandsAside(true);
        return;
    }
    // Asked only of one that may show: what it draws is looked through below it.
    const Rect area = _floatingArea->Area();
    if (!bounds)
        bounds = screen.Expanded(-Vec2(EDGE_GAP * Canvas::DefaultScale()));
    // Nor does it hide an arrow that a thing of the pond raises to be pressed, nor the thing beneath it, as a
    // chest that waits to be opened: its own thing's as another's.
    // Kept from one tip to the next, so that a tip allocates little; only the main thread places them.
    static std::vector<Rect> avoid;
    avoid.clear();
    for (const Rect& arrow : RaisedArrow::DrawnAreas())
        if (const Rect drawn = _camera->WorldToScreen().Bounds(arrow); drawn.Overlaps(screen))
            avoid.push_back(drawn);
    // Nor what of its own thing is pressed apart from it, as a decoration's ready yield.
    if (_followedTarget)
        if (const std::optional<Rect> apart = _followedTarget->PressedApartArea())
            avoid.push_back(_camera->WorldToScreen().Bounds(*apart));
    // Nor the tutorial's hand, nor what the hand points at, which the player is about to press.
    if (_guidanceTargetController)
        for (const Rect& pointed : _guidanceTargetController->ShownScreenAreas())
            if (pointed.Overlaps(screen))
                avoid.push_back(pointed);
    // It stands a little apart from the HUD, beyond the margin that the HUD keeps for all that floats.
    const float hudGap = HUD_GAP * Canvas::DefaultScale();
    const std::vector<Rect>& hudAreas = InterfaceAlongEdges(screen);
    for (const Rect& hud : hudAreas)
        avoid.push_back(hud.Expanded(Vec2(hudGap)));
    // Nor does it stand in the row of counters and buttons along the top or the foot of the screen, in a gap
    // between two of them, where it reads as a part of the HUD.
    const Rect inRows = KeepClear::OutsideHudRows(*bounds, screen, hudAreas, hudGap);
    if (inRows.Height() >= area.Height())
        bounds = inRows;
    // Nor does it hide the thing that it tells of, where a place clear of the others is clear of that too:
    // kept over its thing's point, a tip stood over the top of an egg that the view showed large, and one
    // that made way for another's tip was pushed down onto its own egg. Where none is, it stands over its
    // thing rather than over another's words.
    std::optional<Rect> own = thing;
    if (const std::optional<Rect> outline = ThingOutline())
        own = _camera->WorldToScreen().Bounds(*outline);
    else if (inSight)
        if (const Rect box = inSight->Bounds(); !box.IsEmpty())
            own = _camera->WorldToScreen().Bounds(box);
    // Nor, where it can, over another thing of the pond that the player may press, as the pot: a tip that
    // made way for an idle hint below the pot was pushed onto the pot, and took the tap meant for it. Where
    // the pond is too crowded for that, it leaves at least the middle of each uncovered, where it is pressed;
    // and where not even that is clear, it stands where it would without them, as it did over its thing.
    const PressedOnScreen& pressed = PressablesOnScreen(_camera->WorldToScreen(), screen);
    const std::vector<Rect>& pressables = pressed.whole;
    const std::vector<Rect>& middles = pressed.middles;
    const std::span<const Rect> ownArea = own ? std::span<const Rect>(&*own, 1) : std::span<const Rect>();
    Vec2 shift{};
    const auto clearOf = [&](std::span<const Rect> also, std::span<const Rect> more) {
        const size_t kept = avoid.size();
        avoid.insert(avoid.end(), also.begin(), also.end());
        avoid.insert(avoid.end(), more.begin(), more.end());
        bool found = false;
        const Vec2 clear = KeepClear::FindPlace(area, &GetNode(), avoid, *bounds, &found);
        avoid.resize(kept);
        if (found)
            shift = clear;
        return found;
    };
    bool placed = clearOf(ownArea, pressables);
    if (!placed && !pressables.empty())
        placed = clearOf(ownArea, middles) || (!ownArea.empty() && clearOf(ownArea, {}));
    bool clear = placed;
    if (!placed)
        shift = KeepClear::FindPlace(area, &GetNode(), avoid, *bounds, &clear);
    GetNode().SetPosition(GetNode().Position() + shift);
    // Where nothing is clear, as when every decoration's tip shows in a crowded pond, it waits unseen
    // rather than hide another's words or an arrow. A place clear of more than `avoid` is clear of it too,
    // and its own move is not among what it keeps clear of.
    _floatingArea->SetStandsAside(!clear);
}

void EntityStatusPanel::Modify(DisplayState& state) const {
    if (_floatingArea && _floatingArea->StandsAside())
        state.tint.a = 0;
}

void BaseHudView::Describe(Fields<BaseHudView>& fields) {
    fields.Optional("panels", &BaseHudView::_entityHudList);
    fields.Add("blocker", &BaseHudView::_blocker);
    fields.Optional("tapAnywhere", &BaseHudView::_tapAnywhereBehaviour);
}

bool BaseHudView::IsBlocker(const Node& node) const {
    return _blocker && &_blocker->GetNode() == &node;
}

bool BaseHudView::CameraMovesOnItsOwn() const {
    return _cameraController && _cameraController->IsMovingOnItsOwn();
}

void BaseHudView::Inject(Injector& inject) {
    inject.Optional(_cameraController);
    inject.Optional(_cameraInputHandler);
    inject.Optional(_audioController);
    inject.Optional(_needMoreCashController);
    inject.Optional(_backButtonProvider);
    if (_cameraInputHandler)
        _cameraInputHandler->OnPressAndHoldAction.Add(this, &BaseHudView::OnPressAndHoldHandle);
}

Task<bool> BaseHudView::Startup(CancellationToken) {
    for (const Ref<EntityStatusPanel>& panel : _entityHudList) {
        panel->GetNode().SetActive(false);
        panel->OnWorkFinishedAction.Add(this, &BaseHudView::HideHUD);
    }
    _blocker->GetNode().SetActive(false);
    _blocker->OnClick.Add(this, &BaseHudView::HideHUD);
    if (_tapAnywhereBehaviour) {
        EnableTapAnywhere(false);
        _tapAnywhereBehaviour->OnTapAnywhereAction = [view = Ref<BaseHudView>(this)] {
            if (view)
                view->OnTapAnywhereHandle();
        };
    }
    return Completed(true);
}

void BaseHudView::ShowHUD(const Ref<IHudTarget>& target) {
    bool bound = false;
    for (const Ref<EntityStatusPanel>& panel : _entityHudList) {
        if (panel->TryBindEntity(target)) {
            panel->GetNode().SetActive(true);
            _currentActiveHUD = panel;
            bound = true;
            break;
        }
    }
    _blocker->GetNode().SetActive(true);
    EnableTapAnywhere(true);
    // A panel that opens for a thing barely in view, as a chest by the edge of the screen, shows the thing
    // in the open first, where what the panel asks of it can be done.
    if (bound && _cameraController)
        if (const Ref<SceneEntity> entity = target.As<SceneEntity>())
            if (const Ref<Collider> area = entity->GetNode().GetInChildren<Collider>())
                _cameraController->BringIntoOpen(area->Bounds());
    // A pot with nothing to offer yet only says so: no panel opens to take the back button, and without
    // the hub's own hold on it the blocker would stay over the pond until it was tapped.
    if (!bound && _backButtonProvider && !std::exchange(_holdsBackButton, true))
        _backButtonProvider->RegisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
}

void BaseHudView::HideHUD() {
    if (_currentActiveHUD) {
        const Ref<EntityStatusPanel> panel = std::exchange(_currentActiveHUD, {});
        panel->OnHudHidden.Raise();
        panel->GetNode().SetActive(false);
    }
    if (std::exchange(_holdsBackButton, false) && _backButtonProvider)
        _backButtonProvider->UnregisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
    OnEntityHudClose.Raise();
    _blocker->GetNode().SetActive(false);
    EnableTapAnywhere(false);
}

void BaseHudView::OnTapAnywhereHandle() {
    if (_needMoreCashController && _needMoreCashController->IsLoaded())
        return;
    HideHUD();
}

void BaseHudView::EnableTapAnywhere(bool enable) {
    if (!_tapAnywhereBehaviour)
        return;
    if (enable)
        _tapAnywhereBehaviour->GetNode().SetActive(true);
    else
        _tapAnywhereBehaviour->HideDelayAsync(DestroyToken()).Forget();
}

void BaseHudView::OnCameraMovedHandle(Vec2, float sizeRatio) {
    if (_currentActiveHUD)
        _currentActiveHUD->OnCameraZoomedHandle(sizeRatio);
}

void BaseHudView::Update() {
    if (_currentActiveHUD && _cameraController)
        _currentActiveHUD->OnCameraZoomedHandle(_cameraController->NormalisedZoom());
}

Task<> BaseHudView::CleanupSelf() {
    if (_cameraInputHandler)
        _cameraInputHandler->OnPressAndHoldAction.Remove(this, &BaseHudView::OnPressAndHoldHandle);
    return {};
}

void BaseHudView::OnHideSelf() {
    throw std::logic_error("A hub is never hidden as a whole");
}

void BaseHudViewControllerBase::ShowHUD(const Ref<IHudTarget>& target) {
    _hudTarget = target;
    const Ref<BaseHudView> view = HubView();
    if (!view)
        return;
    view->ShowHUD(target);
    OnEntityHudShown.Raise(_hudTarget);
    view->OnEntityHudClose.Add(this, &BaseHudViewControllerBase::HandleOnEntityHudClose);
}

void BaseHudViewControllerBase::HideHUD() {
    if (const Ref<BaseHudView> view = HubView())
        view->HideHUD();
}

bool BaseHudViewControllerBase::IsVisible() const {
    const Ref<BaseHudView> view = HubView();
    return view && view->IsVisible();
}

bool BaseHudViewControllerBase::CheckLoaded(std::string_view operation) const {
    if (HubView())
        return true;
    Log::Warning("{} hasn't been loaded while we're trying to {}", SceneName(), operation);
    return false;
}

void BaseHudViewControllerBase::HandleOnEntityHudClose() {
    OnEntityHudHidden.Raise(_hudTarget);
    if (const Ref<BaseHudView> view = HubView())
        view->OnEntityHudClose.Remove(this, &BaseHudViewControllerBase::HandleOnEntityHudClose);
}

} // namespace game
