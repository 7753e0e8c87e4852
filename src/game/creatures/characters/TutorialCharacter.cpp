/*
 * Drives the guide character: it keeps clear of whatever is being pointed at, gives random tips
 * when tapped, and collects decoration yields while the player drags it. ClearOfPointed is the
 * shared core, used for the waiting post, for the periodic stand-aside check and for tutorial
 * steps alike. The list of decorations lives only from the beginning of a drag to its end. The
 * controller places the character at its markers and turns a tutorial step into Work orders.
 */
#include "game/creatures/characters/TutorialCharacter.h"

#include "engine/math/Collider.h"
#include "extensions/collections/ListExtensions.h"
#include "foundation/audio/IAudioController.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/LandingPlaces.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<TutorialCharacterEntity> REGISTERED;

constexpr int TIP_COUNT = 10;
constexpr float CLOSE_ENOUGH = 1;

} // namespace

void TutorialCharacterEntity::Describe(Fields<TutorialCharacterEntity>& fields) {
    fields.Include<CharacterEntityBase>();
}

void TutorialCharacterEntity::Inject(Injector& inject) {
    CharacterEntityBase::Inject(inject);
    inject(_decorSlotEntityPool, _levelManager);
    inject.Optional(_targetController);
    inject.Optional(_idleHint);
    // Counts from 1 to TIP_COUNT inclusive, because the text keys are numbered from 1.
    for (int tip = 1; tip <= TIP_COUNT; ++tip)
        _talkingTips.push_back(fmt::format("TUTORIAL_CHARACTER_QUIP_{}", tip));
}

void TutorialCharacterEntity::AppendDefaultOrders() {
    // On level 1 with a known post, the default round is to swim there, face left and idle. The
    // post is checked against the pointed spots on each round, so the character may settle beside
    // it.
    if (_levelManager->CurrentLevel() == 1 && PostPosition) {
        _waittingOrderList.push_back(std::make_shared<CharacterOrderNavigating>(
            this, CharacterOrderPriorities::SelfBehaviour, std::vector<Vec2>{ClearOfPointed(*PostPosition)}));
        _waittingOrderList.push_back(std::make_shared<CharacterOrderRotating>(
            this, CharacterOrderPriorities::SelfBehaviour, Vec2{-1, 0}));
        _waittingOrderList.push_back(std::make_shared<CharacterOrderIdle>(
            this, CharacterOrderPriorities::SelfBehaviour, POST_IDLE_SECONDS));
        return;
    }
    CharacterEntityBase::AppendDefaultOrders();
}

std::vector<Vec2> TutorialCharacterEntity::PointedWorldPoints() const {
    std::vector<Vec2> points;
    if (_targetController)
        points = _targetController->PointedWorldPoints();
    if (_idleHint)
        if (const std::optional<Vec2> hinted = _idleHint->PointedWorldPoint())
            points.push_back(*hinted);
    return points;
}

// Returns the wanted position unchanged when nothing is pointed at or the character has no
// collider to measure. Otherwise the search gets the pointed areas as occupied ground.
Vec2 TutorialCharacterEntity::ClearOfPointed(Vec2 wanted) const {
    LandingPlaces::Ground ground;
    // What is pointed at takes up about a finger's breadth around its point, and the hand that points at it
    // hangs below.
    constexpr Vec2 POINTED_REACH{1.2f, 1.2f};
    constexpr Vec2 HAND{0, 0.8f};
    // A point at (0, 0) blocks the area from (-1.2, -2) to (1.2, 1.2); the extra 0.8 at the bottom
    // is for the hand.
    for (const Vec2 point : PointedWorldPoints())
        ground.occupied.push_back(Rect{point - POINTED_REACH - HAND, point + POINTED_REACH});
    const Ref<Collider> touch = GetNode().GetInChildren<Collider>();
    if (ground.occupied.empty() || !touch)
        return wanted;
    // The bounds are in world space, so the position is subtracted to get the character's extent
    // around its own origin, which can then be tried at other places.
    const Rect bounds = touch->Bounds();
    const Vec2 position = GetNode().Position();
    const Vec2 spot[] = {wanted};
    return LandingPlaces::Find(std::move(ground), {bounds.min - position, bounds.max - position}, spot)
        .front();
}

void TutorialCharacterEntity::Update() {
    CharacterEntityBase::Update();
    // The search for a clear place runs only when this countdown expires, not on every frame.
    if ((_untilStandAsideCheck -= Time::Delta()) > 0)
        return;
    _untilStandAsideCheck = STAND_ASIDE_CHECK;
    StandAside();
}

void TutorialCharacterEntity::StandAside() {
    // A character that is being dragged, has orders or is already swimming somewhere is left
    // alone, so this check does not interrupt a journey or pile up new ones.
    if (_draggingActive || HasOrders() || std::dynamic_pointer_cast<CharacterOrderNavigating>(_activeOrder))
        return;
    const Vec2 here = GetNode().Position();
    const Vec2 aside = ClearOfPointed(here);
    // An exact comparison is enough for the usual case, since ClearOfPointed hands back the very
    // same value when nothing is in the way.
    if (aside == here)
        return;
    Goto(CharacterOrderPriorities::Interactive, aside, false);
}

void TutorialCharacterEntity::OnTap(const PointerEventPtr&) {
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_tap");
    // The sound has already played by now, so a tap is acknowledged even when the character cannot
    // talk.
    if (DialogIsBlocked() || HasOrders() || !IsInteractiveNow())
        return;
    // The first action starts the talk and the second ends it; a talking order would otherwise go
    // on forever.
    std::vector<std::function<void()>> actions{
        [this] {
            CleanAllOrders(CharacterOrderPriorities::Interactive);
            Talk(CharacterOrderPriorities::Interactive);
        },
        [this] { CleanAllOrders(CharacterOrderPriorities::Interactive); }};
    ShowDialogSequenceAsync({GetRandomTalkingTip()}, std::move(actions), 1, 0.5f, DestroyToken()).Forget();
}

// Deals tips from a shuffled list and refills it when it runs out, so tips do not come back early.
// Relies on Inject having filled _talkingTips.
std::string TutorialCharacterEntity::GetRandomTalkingTip() {
    std::string tip;
    do {
        if (_shuffledTalkingTips.empty()) {
            const std::vector<std::string> shuffled = extensions::Shuffle(_talkingTips);
            _shuffledTalkingTips.assign(shuffled.begin(), shuffled.end());
        }
        tip = _shuffledTalkingTips.front();
        _shuffledTalkingTips.pop_front();
    } while (tip == _lastTalkingTip && _talkingTips.size() > 1);
    _lastTalkingTip = tip;
    return tip;
}

void TutorialCharacterEntity::OnBeginDrag(const PointerEventPtr& event) {
    CharacterEntityBase::OnBeginDrag(event);
    // Also when the drag itself was refused: the decorations are gathered for the whole touch.
    _decorSlotList.emplace();
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->GetInSceneDecorSlots())
        if (slot->HasDecorDisplayChild())
            _decorSlotList->push_back(slot);
}

void TutorialCharacterEntity::OnDrag(const PointerEventPtr&) {
    if (!_decorSlotList)
        return;
    // An ability waits for the player to choose what it acts on, so the host leaves it be.
    const Vec2 position = GetNode().Position();
    for (const Ref<DecorSlotEntity>& slot : *_decorSlotList) {
        // The display is looked up anew on each drag event, since it may have changed after the
        // slots were gathered.
        const Ref<DecorDisplay>& display = slot ? slot->DecorDisplayChild() : Ref<DecorDisplay>();
        // Distance is measured from the character to the yield itself, not to the decoration.
        // HasYieldToCollect comes first, so a display with nothing to give is passed over.
        if (display && display->HasYieldToCollect() && display->YieldType() != DecorYieldType::Ability &&
            glm::distance(display->YieldWorldPosition(), position) < COLLECT_YIELD_RADIUS)
            display->CollectYield(CHARACTER_NAME);
    }
}

void TutorialCharacterEntity::OnEndDrag(const PointerEventPtr& event) {
    CharacterEntityBase::OnEndDrag(event);
    // An empty optional makes OnDrag return at once until the next drag begins.
    _decorSlotList.reset();
}

void TutorialCharacterController::CreateCharacter() {
    CharacterControllerBase::CreateCharacter();
    if (!_character)
        return;
    // Both markers are optional: without a start marker the character stays where it was created,
    // and without a post marker it uses the ordinary default orders even on level 1.
    if (const auto start = NamedMarkerPos(*_globalEntitySpawner, SceneMarkerTypes::Turtle,
                                          TutorialCharacterEntity::START_MARKER))
        JumpToPos(*start);
    _character->PostPosition =
        NamedMarkerPos(*_globalEntitySpawner, SceneMarkerTypes::Turtle, TutorialCharacterEntity::POST_MARKER);
    _character->LookAt(CharacterOrderPriorities::Work, {-1, 0});
}

void TutorialCharacterController::RunTutorialSequence(SceneMarkerTypes targetSceneMarkerType,
                                                      const std::string& targetSceneMarkerID, Vec2 facePos,
                                                      std::vector<std::string> talkingAnims) {
    if (!_character)
        return;
    const auto marker = NamedMarkerPos(*_globalEntitySpawner, targetSceneMarkerType, targetSceneMarkerID);
    if (!marker)
        return;
    // Where the marker's spot covers what the step points at, the guide stands beside it.
    const Vec2 spot = _character->ClearOfPointed(*marker);
    // Skips the swim when the character is already within 1 unit of the spot, so consecutive steps
    // at one place do not cause small corrections.
    if (glm::distance(_character->GetNode().Position(), spot) > CLOSE_ENOUGH)
        _character->Goto(CharacterOrderPriorities::Work, spot, true);
    _character->LookAt(CharacterOrderPriorities::Work, facePos.x > marker->x ? Vec2{1, 0} : Vec2{-1, 0});
    // Comes last, since a talking order does not finish by itself and would keep the swim and the
    // turn from following it.
    _character->Talk(CharacterOrderPriorities::Work, std::move(talkingAnims));
}

} // namespace game
