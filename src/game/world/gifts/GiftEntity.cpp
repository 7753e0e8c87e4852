#include "game/world/gifts/GiftEntity.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Shade.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/helpers/DataUtils.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/items/ItemManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/hud/FlyingWidgets.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/effects/EmphasisParticlesController.h"
#include "game/shell/map/spawning/BucketDataManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/LandingPlaces.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/effects/EffectsView.h"

namespace game {
namespace {

const RegisterComponent<GiftEntity, GiftSkin, GiftEntityGroup> REGISTERED;

constexpr char ANIM_IDLE_SPEED[] = "IdleAnimSpeed";
constexpr char ANIM_OPEN_UP[] = "OpenUp";
constexpr float DUPLICATE_SECONDS = 0.8f;
/// How long the camera stands still before the gifts that it left cut or covered move: it has come to rest.
constexpr float STILL_BEFORE_RESETTLING = 0.15f;
/// How long what comes over a gift while the view rests, as a toast or a mission's banner, stays over it
/// before the gift glides clear of it, in seconds: what only passes over it leaves it where it lies.
constexpr float COVERED_BEFORE_GLIDING = 1;
/// Between two looks at what has come over the gifts, in seconds.
constexpr float LOOK_FOR_COVER_EVERY = 0.1f;

std::optional<game::Rarity> NextRarity(game::Rarity rarity) {
    switch (rarity) {
    case Rarity::Common: return Rarity::Uncommon;
    case Rarity::Uncommon: return Rarity::Rare;
    case Rarity::Rare: return Rarity::Epic;
    case Rarity::Epic: return {};
    }
    return {};
}

} // namespace

void GiftSkin::Describe(Fields<GiftSkin>& fields) {
    fields.Add("animator", &GiftSkin::_animator);
    fields.Add("renderer", &GiftSkin::_renderer);
    fields.Add("type", &GiftSkin::_giftType);
    fields.Optional("event", &GiftSkin::_isEvent);
}

void GiftEntity::Describe(Fields<GiftEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("skins", &GiftEntity::_skins);
    fields.Add("defaultSkin", &GiftEntity::_defaultSkin);
    fields.Add("collider", &GiftEntity::_collider);
    fields.Optional("flyingWidgetTime", &GiftEntity::_normalizedAnimationTimeToSpawnFlyingWidget);
    fields.Optional("idleSpeed", &GiftEntity::_idleAnimationSpeed);
    fields.Add("eventGlow", &GiftEntity::_eventGlowObject);
    fields.Add("attentionCursor", &GiftEntity::_attentionCursor);
}

void GiftEntity::Inject(Injector& inject) {
    inject(_gameData, _itemLocalizer, _itemManager, _audio, _masterCancellation);
    inject(_playerLevelManager);
    inject.Optional(_effects);
    inject.Optional(_spawner);
    inject.Optional(_giftManager);
    inject.Optional(_particles);
    inject.Optional(_flyingWidgets);
}

Rect GiftEntity::Footprint() const {
    const Vec2 position = GetNode().Position();
    if (!_collider)
        return {position, position};
    const Rect bounds = _collider->Bounds();
    return {bounds.min - position, bounds.max - position};
}

Ref<Renderer> GiftEntity::EntityRenderer() const {
    return _currentSkin ? _currentSkin->GetRenderer() : SceneEntity::EntityRenderer();
}

void GiftEntity::Start() {
    SetSkinForItem();
    _currentSkin->Animator()->SetFloat(
        ANIM_IDLE_SPEED, Random::Range(_idleAnimationSpeed.minValue, _idleAnimationSpeed.maxValue));
}

void GiftEntity::RefreshSkin() {
    SetSkinForItem();
}

void GiftEntity::SetSkinForItem() {
    _isEvent = _bucketData->isEventReward;
    _rarity = _itemManager->GetRarityForItem(RewardItem());
    std::optional<GiftType> wanted;
    switch (RewardItem().ItemType()) {
    case ItemType::Decor:
    case ItemType::HardCurrency:
    case ItemType::SoftCurrency:
    case ItemType::Ticket:
    case ItemType::PremiumTicket:
    case ItemType::EventTicket:
        _isSpecial = true;
        wanted = GiftType::Special;
        break;
    case ItemType::CraftingItem:
        wanted = _rarity == Rarity::Epic       ? GiftType::Epic
                 : _rarity == Rarity::Rare     ? GiftType::Rare
                 : _rarity == Rarity::Uncommon ? GiftType::Uncommon
                                               : GiftType::Common;
        break;
    case ItemType::SummoningStone: wanted = GiftType::Common; break;
    default: break;
    }

    Ref<GiftSkin> chosen;
    if (wanted) {
        const auto match = std::ranges::find_if(_skins, [&](const Ref<GiftSkin>& skin) {
            return skin->GiftType() == *wanted && skin->IsEvent() == _isEvent;
        });
        if (match != _skins.end()) {
            chosen = *match;
            _eventGlowObject->SetActive(_isEvent);
        }
    }
    _currentSkin = chosen ? chosen : _defaultSkin;
    for (const Ref<GiftSkin>& skin : _skins)
        skin->GetNode().SetActive(skin == _currentSkin);
}

void GiftEntity::ChangeReward(const ItemInfo& item) {
    _bucketData->rewardItem = item;
}

void GiftEntity::OnTap(const PointerEventPtr&) {
    if (_giftOpening)
        return;
    if (_isGiftAbilityActive)
        ApplyAbility();
    else
        OpenGift();
}

void GiftEntity::ApplyAbility() {
    // Cleared first, since the ability disarms the gift.
    const auto ability = std::exchange(_currentAbility, nullptr);
    if (ability)
        (this->*ability)();
}

void GiftEntity::OpenGift() {
    if (_giftOpening)
        return;
    _giftOpening = true;
    OpenGiftAsync().Forget();
}

Task<> GiftEntity::OpenGiftAsync() {
    // Kept in memory: the gift destroys itself on the way.
    const std::shared_ptr<GiftEntity> self = Shared(this);
    const ItemInfo reward = RewardItem();

    // With no free slot the gift stays closed, to be tapped again later.
    if (reward.ItemType() == ItemType::Egg && !(_spawner && _spawner->SpawnEgg(reward.Species()))) {
        _giftOpening = false;
        co_return;
    }

    Log::Info("Opening gift containing item: {}", reward.ToString());
    MessagePost::Broadcast(MessageIDs::OnGiftCollected, GUID());
    if (_particles)
        _particles->ShowGiftPopBubbles(GetNode().Position());

    if (reward.ItemType() == ItemType::Egg) {
        DestroySelf();
        co_return;
    }
    if (reward.ItemType() == ItemType::Species) {
        // The gift stays in the save until the fish is in it.
        if (_spawner)
            co_await _spawner->SpawnFish(reward.ID(), GetNode().Position(), _masterCancellation->Token(),
                                         false);
        DestroySelf();
        co_return;
    }

    if (_giftManager)
        _giftManager->OpenGift(reward);
    // The record leaves the save as the reward is granted, so a game that ends now cannot grant it twice.
    auto& saved = _gameData->entityData.giftDict;
    if (saved.ValueOr(GUID()) == _bucketData)
        saved.erase(GUID());

    _collider->SetEnabled(false);
    const Ref<Animator> animator = _currentSkin->Animator();
    animator->SetBool(ANIM_OPEN_UP, true);
    const float length = animator->FirstClipLength();
    const bool discovered = _itemManager->IsItemDiscovered(reward);
    _audio->PlayAudioEvent(discovered ? "SFX/sfx_com_pop_chest_purple" : "SFX/sfx_com_pop_chest_gold");
    if (_flyingWidgets && _flyingWidgets->IsLoaded()) {
        const Vec2 from = Camera::Main()->WorldToScreenPoint(GetNode().Position());
        if (discovered)
            _flyingWidgets
                ->AnimateFlyingWidgetAsync(reward, _itemLocalizer->GetLocalisedNameForItem(reward), from, {})
                .Forget();
        else
            _flyingWidgets->AnimateFlyingWidgetAsync(reward, from, {}).Forget();
    }
    co_await Delay(length * (1 - _normalizedAnimationTimeToSpawnFlyingWidget), DestroyToken());
    DestroySelf();
}

void GiftEntity::Arm(void (GiftEntity::*ability)(), const Ref<AbilityStrategy>& strategy) {
    _isGiftAbilityActive = true;
    _currentAbility = ability;
    _currentAbilityStrategy = strategy;
    DisplayAttentionCursor(true);
}

void GiftEntity::ActivateDuplicateGiftAbility(const Ref<AbilityStrategy>& strategy) {
    Arm(&GiftEntity::ApplyDuplicateGiftAbility, strategy);
}

void GiftEntity::ActivateGambleGiftAbility(const Ref<AbilityStrategy>& strategy) {
    Arm(&GiftEntity::ApplyGambleGiftAbility, strategy);
}

void GiftEntity::ActivateUpgradeGiftAbility(const Ref<AbilityStrategy>& strategy) {
    Arm(&GiftEntity::ApplyUpgradeGiftAbility, strategy);
}

void GiftEntity::DeactivateGiftAbility() {
    _isGiftAbilityActive = false;
    _currentAbility = nullptr;
    _currentAbilityStrategy = nullptr;
    DisplayAttentionCursor(false);
}

void GiftEntity::DisplayAttentionCursor(bool isVisible) {
    _attentionCursor->SetActive(isVisible);
}

bool GiftEntity::CanUpgradeGift() const {
    if (_isEvent)
        return false;
    const std::optional<game::Rarity> next = NextRarity(_rarity);
    return next && _itemManager->GetRandomItemOfRarity(*next).has_value();
}

void GiftEntity::ApplyDuplicateGiftAbility() {
    DeactivateGiftAbility();
    MessagePost::Broadcast(MessageIDs::AbilitySuccess);
    _giftOpening = true;
    DuplicateAsync().Forget();
}

Task<> GiftEntity::DuplicateAsync() {
    // The copy cannot be tapped: both part, and open, the copy first.
    const Ref<GiftEntity> copy = _spawner ? _spawner->SpawnGift(RewardItem(), GetNode().Position(),
                                                                GiftGroupAnimTypes::SpreadingAround, _isEvent)
                                          : Ref<GiftEntity>();
    if (copy)
        copy->_giftOpening = true;
    co_await NextFrame(DestroyToken());
    const float x = GetNode().Position().x;
    if (copy)
        Tweens::MoveX(&copy->GetNode(), x + DUPLICATE_SPREAD, DUPLICATE_SECONDS).Until(copy->DestroyToken());
    Tweens::MoveX(&GetNode(), x - DUPLICATE_SPREAD, DUPLICATE_SECONDS).Until(DestroyToken());
    co_await Delay(DUPLICATE_SECONDS, DestroyToken());
    if (copy) {
        copy->_giftOpening = false;
        copy->OpenGift();
    }
    _giftOpening = false;
    OpenGift();
}

void GiftEntity::ApplyGambleGiftAbility() {
    // The chance is the first argument of the arming ability's row, when it has one.
    float chance = DEFAULT_GAMBLE_CHANCE;
    if (_currentAbilityStrategy && _currentAbilityStrategy->CurrentAbilityStatsItem() &&
        !_currentAbilityStrategy->CurrentAbilityStatsItem()->arg1.empty())
        chance = std::stof(_currentAbilityStrategy->CurrentAbilityStatsItem()->arg1);
    const int level = _playerLevelManager->PlayerLevel();
    ChangeReward(Random::Range(0.0f, 1.0f) <= chance ? ItemInfo("HC_1")
                                                     : ItemInfo("SC_" + std::to_string(level * 100)));
    DeactivateGiftAbility();
    MessagePost::Broadcast(MessageIDs::AbilitySuccess);
    OpenGift();
}

void GiftEntity::ApplyUpgradeGiftAbility() {
    if (const std::optional<game::Rarity> next = NextRarity(_rarity))
        if (const std::optional<ItemInfo> better = _itemManager->GetRandomItemOfRarity(*next))
            ChangeReward(*better);
    if (_effects)
        _effects->SpawnBurstEffect(GetNode().Position(), &GetNode());
    RefreshSkin();
    DeactivateGiftAbility();
    MessagePost::Broadcast(MessageIDs::AbilitySuccess);
}

void GiftEntityGroup::Describe(Fields<GiftEntityGroup>& fields) {
    fields.Optional("radius", &GiftEntityGroup::_giftSpawnRadius);
    fields.Optional("riseUpHeight", &GiftEntityGroup::_riseUpHeight);
}

Vec2 GiftEntityGroup::OffsetFor(int index, int count, float radius, float angleDraw, float distanceDraw) {
    const float sector = 360.0f / static_cast<float>(count);
    const float degrees = sector * (static_cast<float>(index) + angleDraw);
    const float distance = radius / 2 + distanceDraw * radius / 2;
    const float angle = glm::radians(degrees);
    return {std::sin(angle) * distance, std::cos(angle) * distance};
}

void GiftEntityGroup::Inject(Injector& inject) {
    inject.Optional(_landingPlaces);
    inject.Optional(_cameraController);
}

void GiftEntityGroup::Update() {
    if (!_landingPlaces || !_cameraController)
        return;
    const CameraController& camera = *_cameraController;
    const Vec2 position = camera.Position();
    // Sequences, the glide after them and the spring back into the bounds all move the camera on its own.
    const bool moving = camera.IsMovingOnItsOwn() || glm::distance(position, _cameraPosition) > 0.001f;
    _cameraPosition = position;
    // A view that the player moves by hand is theirs: what it cuts stays where it lies.
    const bool byHand = _handMoves && camera.HandMoves() != *_handMoves;
    _handMoves = camera.HandMoves();
    if (moving || byHand) {
        _movedByPlayer = _movedByPlayer || byHand;
        _moved = true;
        _stillFor = 0;
        return;
    }
    // Her panel that comes in, or goes to another place, may stand over gifts that lay clear of it, as when
    // she comes back at the top after a popup: they go as they do from a view that has moved on its own. It
    // is where it stands already, and they go at once, for she may go to and fro between two places while
    // the hand points at a gift under one of them, until that gift has gone.
    const std::optional<Rect> panel = _landingPlaces->GuidePanelPlace();
    _moved = _moved || (panel && panel != _panelPlace);
    _panelPlace = panel;
    // A look and the zoom back after it, or a move that frames what the look left, may follow each other
    // with a frame or two between them: places found in that pause would lie under the HUD once the view
    // has gone on.
    if (_moved && (_stillFor += Time::Delta()) < STILL_BEFORE_RESETTLING)
        return;
    // Nor while a popup dims the pond, as a milestone's card does a moment after a gift opens: the gifts
    // glided out from under its card, which the player closes at once, and far from where they had been.
    // What has come over them meanwhile is timed afresh once it has gone.
    if (Shade::ScreenShaded()) {
        for (Cover& cover : _covers)
            cover.seconds = 0;
        return;
    }
    // Once settled, a gift that something then comes over, as a toast or a mission's banner, glides clear
    // of it if it stays there.
    if (_moved) {
        if (!_movedByPlayer)
            Resettle(LyingGifts());
        LookForCoverFromHere(_movedByPlayer);
        _moved = false;
        _movedByPlayer = false;
        return;
    }
    KeepClearOfWhatComesOver();
}

void GiftEntityGroup::LookForCoverFromHere(bool byPlayer) {
    const std::vector<Lying> lying = LyingGifts();
    const std::vector<bool> covered = CoveredNow(lying);
    _covers.assign(_gifts.size(), {});
    for (size_t k = 0; k < lying.size(); ++k)
        _covers[lying[k].slot].leftByPlayer = byPlayer && covered[k];
    _sinceLookedForCover = 0;
}

std::vector<bool> GiftEntityGroup::CoveredNow(const std::vector<Lying>& lying) const {
    std::vector<Rect> areas;
    for (const Lying& each : lying) {
        const Rect footprint = each.gift->Footprint();
        areas.push_back({each.place + footprint.min, each.place + footprint.max});
    }
    return _landingPlaces->UnderInterface(areas);
}

void GiftEntityGroup::KeepClearOfWhatComesOver() {
    if ((_sinceLookedForCover += Time::Delta()) < LOOK_FOR_COVER_EVERY)
        return;
    const float since = std::exchange(_sinceLookedForCover, 0.0f);
    const std::vector<Lying> lying = LyingGifts();
    if (lying.empty())
        return;
    _covers.resize(_gifts.size());
    const std::vector<bool> covered = CoveredNow(lying);
    std::vector<Lying> leaving;
    for (size_t k = 0; k < lying.size(); ++k) {
        Cover& cover = _covers[lying[k].slot];
        if (!covered[k]) {
            cover = {};
            continue;
        }
        if (cover.leftByPlayer || cover.nowhereToGo)
            continue;
        if ((cover.seconds += since) >= COVERED_BEFORE_GLIDING)
            leaving.push_back(lying[k]);
    }
    if (leaving.empty())
        return;
    const std::vector<bool> went = Resettle(leaving, true);
    for (size_t k = 0; k < leaving.size(); ++k)
        _covers[leaving[k].slot] = {.nowhereToGo = !went[k]};
}

std::vector<GiftEntityGroup::Lying> GiftEntityGroup::LyingGifts() const {
    std::vector<Lying> lying;
    for (size_t i = 0; i < _gifts.size() && i < _giftSlots.size(); ++i) {
        const Ref<GiftEntity>& gift = _gifts[i];
        if (!gift || !_giftSlots[i] || gift->IsOpening() || gift->GetNode().Parent() != _giftSlots[i] ||
            !gift->BucketData())
            continue;
        lying.push_back(
            {gift, i, DataUtils::ArrayToVector({gift->BucketData()->pos[0], gift->BucketData()->pos[1]})});
    }
    return lying;
}

LandingPlaces::Ground GiftEntityGroup::GroundFor(const std::vector<Lying>& lying) const {
    std::vector<Ref<GiftEntity>> gifts;
    for (const Lying& each : lying)
        gifts.push_back(each.gift);
    LandingPlaces::Ground ground = _landingPlaces->GroundNow(gifts);
    ground.source = GetNode().Position();
    return ground;
}

bool GiftEntityGroup::ResettlesSoon() const {
    // Without them, as in a test, the gifts never glide again.
    if (!_landingPlaces || !_cameraController)
        return false;
    const std::optional<Rect> panel = _landingPlaces->GuidePanelPlace();
    return (_moved && !_movedByPlayer) || (panel && panel != _panelPlace);
}

bool GiftEntityGroup::WaitsToGlideClear(const GiftEntity& gift) const {
    for (size_t i = 0; i < _gifts.size() && i < _covers.size(); ++i)
        if (_gifts[i] && &*_gifts[i] == &gift)
            return _covers[i].seconds > 0;
    return false;
}

bool GiftEntityGroup::StaysWhereItLies(const GiftEntity& gift) {
    const Ref<GiftEntityGroup> group = gift.GetNode().GetInParents<GiftEntityGroup>();
    if (group && group->WaitsToGlideClear(gift))
        return false;
    if (!group || !group->ResettlesSoon())
        return true;
    // Judged once a frame for all of the group's gifts, by the rule by which they then glide.
    if (group->_leavingJudgedIn != Time::FrameCount()) {
        group->_leavingJudgedIn = Time::FrameCount();
        group->_leaving.clear();
        const std::vector<Lying> lying = group->LyingGifts();
        if (!lying.empty()) {
            const LandingPlaces::Ground ground = group->GroundFor(lying);
            const Rect footprint = lying.front().gift->Footprint();
            for (const Lying& each : lying)
                if (!LandingPlaces::Stays(ground, footprint, each.place))
                    group->_leaving.push_back(each.gift);
        }
    }
    return std::ranges::none_of(group->_leaving,
                                [&](const Ref<GiftEntity>& leaving) { return &*leaving == &gift; });
}

std::vector<bool> GiftEntityGroup::Resettle(const std::vector<Lying>& lying, bool onlyInView) {
    std::vector<bool> went(lying.size(), false);
    if (lying.empty())
        return went;
    std::vector<Vec2> places;
    for (const Lying& each : lying)
        places.push_back(each.place);
    const Vec2 origin = GetNode().Position();
    const std::vector<Vec2> settled =
        LandingPlaces::Resettle(GroundFor(lying), lying.front().gift->Footprint(), places, onlyInView);
    for (size_t k = 0; k < lying.size(); ++k) {
        if (settled[k] == places[k])
            continue;
        went[k] = true;
        const size_t i = lying[k].slot;
        const std::vector<int> saved = DataUtils::ToIntArray(settled[k]);
        lying[k].gift->BucketData()->pos = {saved.at(0), saved.at(1)};
        _glides[i].Kill();
        _glides[i] =
            Tweens::LocalMove(_giftSlots[i], settled[k] - origin, 0.5f).Until(_giftSlots[i]->DestroyToken());
    }
    return went;
}

void GiftEntityGroup::AnimGifts(const std::vector<Ref<GiftEntity>>& gifts, GiftGroupAnimTypes animType) {
    _giftSlots.clear();
    _gifts = gifts;
    _glides.clear();
    const int count = static_cast<int>(gifts.size());
    const Vec2 origin = GetNode().Position();
    std::vector<Vec2> resting;
    for (int i = 0; i < count; ++i) {
        Vec2 offset =
            OffsetFor(i, count, _giftSpawnRadius, Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f));
        if (animType == GiftGroupAnimTypes::RisingUp)
            offset.y += _riseUpHeight;
        resting.push_back(origin + offset);
    }
    if (_landingPlaces && count > 0) {
        LandingPlaces::Ground ground = _landingPlaces->GroundNow(gifts);
        ground.source = origin;
        resting = LandingPlaces::Find(std::move(ground), gifts.front()->Footprint(), resting);
    }
    for (int i = 0; i < count; ++i) {
        const Ref<Node> slot = GetNode().CreateChild("GiftSlot" + std::to_string(i));
        slot->SetLocalPosition({});
        _giftSlots.push_back(slot);
        const Ref<GiftEntity>& gift = gifts[i];
        gift->GetNode().SetParent(slot);
        gift->GetNode().SetLocalPosition({});
        const std::vector<int> saved = DataUtils::ToIntArray(resting[i]);
        gift->BucketData()->pos = {saved.at(0), saved.at(1)};
        _glides.push_back(Tweens::LocalMove(slot, resting[i] - origin, 1).Until(slot->DestroyToken()));
    }
}

} // namespace game
