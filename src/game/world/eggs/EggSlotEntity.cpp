/*
 * Runs an egg slot from laying to hatching: it shows the egg, counts down, answers taps and spawns
 * the fish. A saved record with the species and the laying time drives all this, and the time left
 * is worked out from it on each call. StartUp or SpawnEgg supplies the record, and RefreshView
 * builds the look on the shape that BuildEntity must have picked before. Hatch empties the slot at
 * once and leaves the rest to a coroutine, so a new egg can be laid meanwhile. EggSlotLayer gives
 * the slots the names under which the save finds them.
 */
#include "game/world/eggs/EggSlotEntity.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/TimeManager.h"
#include "foundation/assets/AssetLoader.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/LayerEffects.h"
#include "game/hud/hubs/HudEggSlotView.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/shell/map/effects/EmphasisParticlesController.h"
#include "game/shell/map/effects/SceneChronormu.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/effects/EffectsView.h"
#include "game/world/effects/EggRays.h"
#include "game/world/pools/EggSlotEntityPool.h"

namespace game {
namespace {

const RegisterComponent<EggSlotEntity, EggSlotEntityShape, EggSlotLayer> REGISTERED;

/// The baby inside fills this share of the shell.
constexpr float PREVIEW_FILL = 0.8f;
constexpr float NEW_SPECIES_ZOOM = 0.8f;
// Serves for the pan to the egg, for the wait until it is done and for the way back.
constexpr float NEW_SPECIES_PAN_SECONDS = 0.5f;

} // namespace

void EggSlotEntityShape::Describe(Fields<EggSlotEntityShape>& fields) {
    fields.Add("silhouette", &EggSlotEntityShape::_speciesSilhoutte);
    fields.Optional("silhouetteColor", &EggSlotEntityShape::_silhouetteColor);
    fields.Add("preview", &EggSlotEntityShape::_fishPreview);
    fields.Optional("previewColor", &EggSlotEntityShape::_previewColor);
    fields.Add("attentionCursor", &EggSlotEntityShape::_attentionCursor);
    fields.Add("shell", &EggSlotEntityShape::_shell);
    fields.Add("statusPanelPosition", &EggSlotEntityShape::_statusPanelPosition);
    fields.Add("animation", &EggSlotEntityShape::_eggAnimation);
    fields.Add("rays", &EggSlotEntityShape::_eggRays);
    fields.Add("rarityCovers", &EggSlotEntityShape::_raritySprites);
    fields.Add("softGuidanceHooker", &EggSlotEntityShape::_softGuidanceHooker);
}

// Shows the baby as a silhouette or in its preview colour. Loading takes time, so the sheet row
// comes by value and lives as long as the coroutine.
Task<> EggSlotEntityShape::EnablePreview(bool enable, std::shared_ptr<EntityStatsItem> sheetData) {
    _speciesSilhoutte->SetActive(false);
    _fishPreview->GetNode().SetActive(true);
    try {
        const Asset<RigData> figure = co_await _assetLoader->LoadAssetAsync<RigData>(
            fmt::format(fmt::runtime(SKELETON_ADDR_KEY), sheetData->skeletonType, 1), DestroyToken());
        // Keeps a handle to the figure while the preview uses it; the assignment replaces the
        // handle of an earlier preview.
        _previewHandles = {figure};
        _fishPreview->SetData(figure.Result(), sheetData->id);
        co_await EndOfFrame(DestroyToken());
        const std::string animation =
            sheetData->inEggAnimation.empty() ? DEFAULT_IN_EGG_ANIMATION_NAME : sheetData->inEggAnimation;
        // A figure without this animation is still shown, only without playing it.
        if (_fishPreview->HasAnimation(animation))
            _fishPreview->Play(animation, sheetData->loopInEggAnimation);

        // Fitted into the shell, and centred on the anchor.
        Node& preview = _fishPreview->GetNode();
        // Back to 1 before measuring: a second call for the same egg would otherwise fit a figure
        // that is already scaled.
        preview.SetLocalScale(1);
        const Rect shell = _shell->Get<SpriteRenderer>() ? _shell->Get<SpriteRenderer>()->Bounds() : Rect{};
        const Rect body = _fishPreview->Bounds();
        const auto set = sheetData->SetDetails();
        const float eggSize = set ? set->eggSize : 1;
        // An empty rectangle on either side skips the fit, which also keeps the division below
        // away from 0.
        if (!body.IsEmpty() && !shell.IsEmpty()) {
            // The smaller of the two ratios keeps the proportions and fits both ways. A shell of
            // 100 by 120 and a body of 200 by 100 at egg size 1 give 0.4 and 0.96; 0.4 is taken,
            // and the body becomes 80 by 40.
            const Vec2 fit = eggSize * PREVIEW_FILL * shell.Size() / body.Size();
            preview.SetLocalScale(std::min(fit.x, fit.y));
        }
        // The figure's middle on the shell's, whatever the rig's own origin: a root at the tail or the belly
        // would otherwise leave the fish hanging off the egg's foot.
        if (!shell.IsEmpty()) {
            // Measured again, since the new scale has changed the bounds.
            const Rect fitted = _fishPreview->Bounds();
            if (!fitted.IsEmpty())
                preview.SetPosition(preview.Position() + shell.Centre() - fitted.Centre());
        }
    } catch (const AssetNotLoadedException& error) {
        // A figure that could not be loaded is only logged, and the colouring below still runs.
        Log::Warning("{}", error.what());
    }

    // There are three cases: a silhouette is wanted, the full colour is wanted from the start, or
    // an egg that has been a silhouette is uncovered with a fade. _silhouetted tells the last two
    // apart, and is cleared only when the fade is over.
    if (!enable) {
        _fishPreview->SetColor(_silhouetteColor);
        _silhouetted = true;
    } else if (!_silhouetted) {
        _fishPreview->SetColor(_previewColor);
    } else {
        co_await FadePreviewIn(DestroyToken());
        _fishPreview->SetColor(_previewColor);
        _silhouetted = false;
    }
}

Task<> EggSlotEntityShape::FadePreviewIn(CancellationToken token) {
    const Ref<SpriteRenderer> silhouette = _speciesSilhoutte->Get<SpriteRenderer>();
    // Starts at 0, so the first step is fully clear, and grows after each frame. The loop ends
    // only once the time is past 1, so the full colour has been set before it is left.
    for (float elapsed = 0;; elapsed += Time::Delta()) {
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        if (silhouette)
            silhouette->SetColor(Lerp(_silhouetteColor, Color::Clear(), t));
        _fishPreview->SetColor(Lerp(Color::Clear(), _previewColor, t));
        if (elapsed > 1)
            break;
        co_await NextFrame(token);
    }
}

void EggSlotEntityShape::SetRarityCover(Rarity rarity) {
    // The covers have to stand in the order of the Rarity values, because the value is the index.
    // A value beyond the list leaves all of them off.
    for (size_t i = 0; i < _raritySprites.size(); ++i)
        _raritySprites[i]->SetEnabled(static_cast<int>(i) == static_cast<int>(rarity));
}

void EggSlotEntityShape::PlayIdleAnimation() {
    _eggAnimation->Stop();
    // Each call draws its own random values, so neighbouring eggs do not idle alike.
    _eggAnimation->Play("EggIdle", Random::Range(0.9f, 1.0f), Random::Range(-0.25f, 0.25f));
}

void EggSlotEntityShape::PlayHatchingAnimation() {
    _eggAnimation->Play("NewSpeciesHatch");
}

float EggSlotEntityShape::GetHatchingAnimationDuration() const {
    return _eggAnimation->Length("NewSpeciesHatch");
}

void EggSlotEntity::Describe(Fields<EggSlotEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("room", &EggSlotEntity::_linkedRoomID);
    fields.Add("shapes", &EggSlotEntity::_slotShapes);
    fields.Add("spawnAnimation", &EggSlotEntity::_spawnEggAnim);
    fields.Add("collider", &EggSlotEntity::_collider);
    fields.Optional("alwaysPlaySpawnAnimation", &EggSlotEntity::_alwaysPlaySpawnAnimation);
    fields.Optional("offset", &EggSlotEntity::_offset);
    fields.Optional("panDuration", &EggSlotEntity::_panDuration);
}

float EggSlotEntity::ShellScaleFor(const std::string& eggSize) {
    static const OrderedMap<std::string, float> EGG_SIZES{
        {"SMALL", 1.0f}, {"MEDIUM", 1.08f}, {"LARGE", 1.15f}, {"EXTRA LARGE", 1.15f}};
    // A size that is not in the table, an empty one included, counts as MEDIUM and gives 1.08.
    return EGG_SIZES.ValueOr(eggSize, EGG_SIZES.at("MEDIUM"));
}

void EggSlotEntity::Inject(Injector& inject) {
    inject(_timeManager, _gameData, _buffManager, _pool, _speciesTable, _audio, _collectionManager);
    // The optional services may stay null, so the code tests each of them before use.
    inject.Optional(_camera);
    inject.Optional(_hudEggSlotViewController);
    inject.Optional(_effects);
    inject.Optional(_layerEffects);
    // The map's services; a slot made outside the map, as in a test, does without them.
    inject.Optional(_spawner);
    inject.Optional(_roomManager);
    inject.Optional(_timers);
    inject.Optional(_particles);
}

void EggSlotEntity::OnCreated() {
    // A slot's GUID is its name in the map, which the layer gave it.
    if (GUID().empty())
        SetGUID(GetNode().Name());
    _pool->RegisterEntity(GUID(), this);
    // Stays hidden until RefreshView finds an egg to show.
    GetNode().SetActive(false);
}

void EggSlotEntity::OnDestroy() {
    MessagePost::UnlistenAll(this);
}

std::shared_ptr<EntityStatsItem> EggSlotEntity::SpeciesRow(const std::string& speciesID) const {
    return _speciesTable->GetItemSynchronous(speciesID);
}

// Gives the laying time plus the species' time under the buff, less the present time. Laid at 1000
// with a time of 600 and a multiplier of 0.5, an egg has 1000 + 300 - 1100 = 200 left at 1100. A
// result below 1 means ready. An empty slot or an unknown species also gives 0, so a caller that
// needs an egg has to check for one as well.
int EggSlotEntity::HatchCountdown() const {
    if (!_bucketData)
        return 0;
    const std::shared_ptr<EntityStatsItem> species = SpeciesRow(_bucketData->speciesID);
    if (!species)
        return 0;
    const float multiplier = _buffManager->GetMultiplier(BuffTypes::TimeEgg);
    // In 64 bits: a hurried egg counts from 0, and a sum of int would overflow.
    const int64_t left = _bucketData->laidTimeStamp +
                         static_cast<int64_t>(std::floor(multiplier * static_cast<float>(species->time))) -
                         _timeManager->GetCurrentTimestamp();
    // Clamped before the cast, because a value outside the range of int would come out changed.
    return static_cast<int>(
        std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string EggSlotEntity::HatchingSpeciesID() const {
    return _bucketData ? _bucketData->speciesID : std::string();
}

std::string EggSlotEntity::HatchingSpeciesName() const {
    // The sheet row outlives its egg, as Hatch drops only the record, so an empty slot has to be
    // ruled out too.
    return _sheetDataItem && !IsEmpty() ? _sheetDataItem->name : std::string();
}

std::string EggSlotEntity::HatchingSpeciesSetID() const {
    return _sheetDataItem && !IsEmpty() ? _sheetDataItem->set : std::string();
}

Rarity EggSlotEntity::HatchingRarity() const {
    return _sheetDataItem && !IsEmpty() ? _sheetDataItem->Rarity() : Rarity::Common;
}

Vec2 EggSlotEntity::EggPosition() const {
    return _collider->Bounds().Centre();
}

Rect EggSlotEntity::Area() const {
    return _collider->Bounds();
}

bool EggSlotEntity::IsEntityAllowedToBeActive() const {
    // Without a room manager no room counts as locked.
    return !_roomManager || _roomManager->IsRoomUnlocked(_linkedRoomID);
}

Ref<Node> EggSlotEntity::SoftGuidanceHooker() const {
    return _activeShape ? _activeShape->SoftGuidanceHooker() : Ref<Node>(&GetNode());
}

Ref<Node> EggSlotEntity::GetTargetTransform() const {
    return _activeShape ? _activeShape->StatusPanelPosition() : Ref<Node>(&GetNode());
}

void EggSlotEntity::SetRoomID(int) {
    throw std::logic_error("Cannot overwrite the room ID for an egg slot.");
}

Ref<Node> EggSlotEntity::GlowTargetTransform() const {
    return _activeShape ? _activeShape->SpeciesSilhoutte() : Ref<Node>(&GetNode());
}

int EggSlotEntity::BaseCoolDownTime() const {
    // The plain time from the sheet, without the buff that HatchCountdown applies.
    return _sheetDataItem ? _sheetDataItem->time : 0;
}

bool EggSlotEntity::CanShowQuickTip() const {
    return !QuickTipHUD() && !IsEmpty() && HatchCountdown() > 0;
}

// Takes the first shape whose node is active. A slot needs one before RefreshView can show an egg,
// since that method works on _activeShape throughout.
void EggSlotEntity::BuildEntity() {
    for (const Ref<EggSlotEntityShape>& shape : _slotShapes)
        if (shape->GetNode().IsActive()) {
            _activeShape = shape;
            return;
        }
}

void EggSlotEntity::StartUp() {
    // A slot that the save does not know counts as empty. The GUID is the key, so it must have its
    // final value by now.
    _bucketData = _gameData->entityData.eggSlotDict.ValueOr(GUID());
    RefreshView();
}

bool EggSlotEntity::IsSpeciesDiscovered(const std::string& speciesID) const {
    return _collectionManager->IsSpeciesDiscovered(speciesID);
}

void EggSlotEntity::RefreshView() {
    if (IsEmpty()) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    // Fetched anew each time, since the slot may have held another species before.
    _sheetDataItem = SpeciesRow(_bucketData->speciesID);
    if (!_sheetDataItem)
        throw std::runtime_error("Entity id " + _bucketData->speciesID + " is not found in sheet");

    // An egg can be ready as soon as it is loaded, so this is tested before a timer is added. The
    // timer gets a function for the time left, not a fixed number, because the laying time and the
    // buff can change.
    if (HatchCountdown() < 1) {
        ReadyToHatch();
    } else {
        _activeShape->AttentionCursor()->SetActive(false);
        if (_timers)
            _timers->AddTimer(this, [this] { return HatchCountdown(); }, [this] { ReadyToHatch(); });
    }

    _activeShape->ShellSizingAnchor()->SetLocalScale(ShellScaleFor(_sheetDataItem->eggSize));
    // Switched off first, as the last egg here may have left the rays on; only an undiscovered
    // species gets them back.
    _activeShape->GetEggRays()->GetNode().SetActive(false);
    // An undiscovered species stays a silhouette in front of its rays until RevealAfterOtherHatch
    // uncovers it.
    if (!IsSpeciesDiscovered(_sheetDataItem->id)) {
        _activeShape->GetEggRays()->GetNode().SetActive(true);
        _activeShape->GetEggRays()->StartRays();
        _activeShape->EnablePreview(false, _sheetDataItem).Forget();
    } else {
        _activeShape->EnablePreview(true, _sheetDataItem).Forget();
    }
    _activeShape->SetRarityCover(_sheetDataItem->Rarity());
    MessagePost::Listen(MessageIDs::OnEggHatched, this, &EggSlotEntity::OnOtherEggHatched);
    _activeShape->PlayIdleAnimation();
}

Task<> EggSlotEntity::SpawnEgg(std::string speciesID, std::optional<Vec2>) {
    // The slot and the save share this one record, so a later change of the laying time reaches
    // the save without a copy.
    _bucketData = std::make_shared<EntityBucketEggSlotData>();
    _bucketData->speciesID = speciesID;
    _bucketData->laidTimeStamp = _timeManager->GetCurrentTimestamp();
    _gameData->entityData.eggSlotDict[GUID()] = _bucketData;
    // Needs the record set above, and activates the node before the laying animation starts.
    RefreshView();

    _spawnEggAnim->Stop();
    const float laying = _spawnEggAnim->Play();
    if (_particles)
        _particles->ShowEmphasisBubbles(GetNode().Position());
    _isSpawning = true;
    // Play has returned the time to wait, and _isSpawning stays set for that long.
    co_await Delay(laying, DestroyToken());
    _isSpawning = false;
    // Tested after the wait, because the egg may have been hurried or hatched meanwhile.
    if (HatchCountdown() > 0 && _hudEggSlotViewController)
        _hudEggSlotViewController->ShowEggSlotQuickTip(this, true,
                                                       FRESHLY_SPAWNED_COUNTDOWN_DISPLAY_DURATION);
}

void EggSlotEntity::Update() {
    // An open status panel keeps the tip away.
    if (IsEmpty() || _showingEggSlotStatusPanel)
        return;
    const int left = HatchCountdown();
    // The tip is asked for at 3, 2 and 1 left. At 0 ReadyToHatch hides it, so the window must end
    // before that.
    if (left >= 1 && left <= 3 && _hudEggSlotViewController)
        _hudEggSlotViewController->ShowEggSlotQuickTip(this, true,
                                                       FINAL_COUNTDOWN_UNTIL_READY_TO_HATCH_DISPLAY_DURATION);
}

void EggSlotEntity::ReadyToHatch() {
    // While the hurry ability is on, ActivateHurryEggAbility has already shown the pointer.
    if (!_isHurryEggAbilityActive)
        _activeShape->AttentionCursor()->SetActive(true);
    MessagePost::Broadcast(MessageIDs::OnEggReadyToHatch, GUID());
    if (_hudEggSlotViewController)
        _hudEggSlotViewController->HideEggSlotQuickTip(this, true);
}

// A tap on a hatching egg is ignored. Otherwise the hurry goes first, then a ready egg hatches,
// and one that still needs time opens its panel.
void EggSlotEntity::OnTap(const PointerEventPtr&) {
    if (_isHatching)
        return;
    if (_isHurryEggAbilityActive) {
        // The hurry is the whole of this tap: the egg waits for the next one to hatch.
        DeactivateHurryEggAbilityEnd();
        // Comes after the ability is switched off, because ReadyToHatch does not show the pointer
        // while it is on.
        ForceReadyToHatch();
        MessagePost::Broadcast(MessageIDs::AbilitySuccess);
        return;
    }
    if (HatchCountdown() < 1) {
        Hatch(false);
        return;
    }
    ShowStatusPanel();
}

void EggSlotEntity::ShowStatusPanel() {
    if (!_hudEggSlotViewController)
        return;
    // Stays set until OnStatusPanelHidden clears it, and Update shows no tip in that time.
    _showingEggSlotStatusPanel = true;
    _hudEggSlotViewController->OnEntityHudHidden.AddUnique(this, &EggSlotEntity::OnStatusPanelHidden);
    _hudEggSlotViewController->ShowHUD(Ref<IHudTarget>(this));
}

void EggSlotEntity::OnStatusPanelHidden(const Ref<IHudTarget>&) {
    _showingEggSlotStatusPanel = false;
    // One closing is enough; the next opening subscribes again.
    if (_hudEggSlotViewController)
        _hudEggSlotViewController->OnEntityHudHidden.Remove(this, &EggSlotEntity::OnStatusPanelHidden);
}

void EggSlotEntity::SelectEntity() {
    // The countdown of an empty slot is 0, so this turns empty slots away together with ready
    // ones. A panel that is already open is not replaced.
    if (_isHatching || HatchCountdown() <= 0 || !_hudEggSlotViewController ||
        _hudEggSlotViewController->IsVisible())
        return;
    if (_camera)
        _camera->AutoPanSequence(GetNode().Position() + _offset, _panDuration, Ease::Linear,
                                 CameraController::KEEP_ZOOM, GetNode().Position());
    // Chosen from the hurry list, the panel is not marked open: the last seconds' tip may show beside it.
    _hudEggSlotViewController->OnEntityHudHidden.AddUnique(this, &EggSlotEntity::OnStatusPanelHidden);
    _hudEggSlotViewController->ShowHUD(Ref<IHudTarget>(this));
}

void EggSlotEntity::ForceResetLeftSeconds(int leftSeconds) {
    if (!_bucketData || !_sheetDataItem)
        return;
    // Solves the countdown for the laying time, with the buff taken as 1. At 1000, with 10 wanted
    // and a time of 600, it becomes 410, and 410 + 600 - 1000 gives 10 again.
    _bucketData->laidTimeStamp = _timeManager->GetCurrentTimestamp() + leftSeconds - _sheetDataItem->time;
}

void EggSlotEntity::ForceReadyToHatch() {
    if (!_bucketData)
        return;
    // A laying time of 0 lies so far back that the countdown drops below 1.
    _bucketData->laidTimeStamp = 0;
    // Without the map's timers nothing else would report the egg as ready, so it is done here
    // directly.
    if (_timers)
        _timers->CompleteTimer(this);
    else
        ReadyToHatch();
    if (_hudEggSlotViewController)
        _hudEggSlotViewController->HideEggSlotQuickTip(this, true);
    MessagePost::Broadcast(MessageIDs::OnEggHurried, _bucketData->speciesID);
}

void EggSlotEntity::ForceReadyAndHatch() {
    ForceReadyToHatch();
    // Leaves out the camera and the dimming, even for an undiscovered species.
    Hatch(true);
}

void EggSlotEntity::ForceAbortion() {
    GetNode().SetActive(false);
    ForgetBucket(_bucketData);
    _isHatching = false;
}

void EggSlotEntity::ForgetBucket(const std::shared_ptr<EntityBucketEggSlotData>& record) {
    // Compares the record itself, not its species. If a new egg was laid here while the old one
    // was hatching, the slot and the save hold a different record, and both keep it.
    if (_bucketData == record)
        _bucketData = nullptr;
    auto& saved = _gameData->entityData.eggSlotDict;
    if (record && saved.ValueOr(GUID()) == record)
        saved.erase(GUID());
}

void EggSlotEntity::Hatch(bool skipNewSpeciesSequence) {
    if (!_bucketData)
        return;
    _isHatching = true;
    // Kept aside because _bucketData is cleared below, while HatchSequence needs this very record
    // to take it out of the save.
    const std::shared_ptr<EntityBucketEggSlotData> hatched = _bucketData;
    const std::string speciesID = hatched->speciesID;
    // Decided before the broadcasts, since a listener may mark the species as discovered.
    const bool newSpecies = !skipNewSpeciesSequence && !IsSpeciesDiscovered(speciesID);
    HatchSequence(speciesID, hatched, newSpecies).Forget();
    // The slot is empty from now on, but the save keeps the egg until its fish is there: a game that
    // ends in between finds the egg again.
    _bucketData = nullptr;
    // Sent after the slot is cleared: the slot listens to this message too, and without an egg
    // OnOtherEggHatched finds no match in it. The same ID carries the species here, then the slot,
    // and later the fish from FinishHatch.
    MessagePost::Broadcast(MessageIDs::OnEggHatched, speciesID);
    MessagePost::Broadcast(MessageIDs::OnEggHatched, Ref<EggSlotEntity>(this));
    _isHatching = false;
}

// Gives an empty reference when there is no spawner; HatchSequence and FinishHatch both allow for
// that.
Task<Ref<FishEntity>> EggSlotEntity::SpawnFish(std::string speciesID, bool playSpawnAnimation) {
    if (!_spawner)
        co_return Ref<FishEntity>();
    co_return co_await _spawner->SpawnFish(speciesID, _activeShape->Shell()->Position(), DestroyToken(),
                                           playSpawnAnimation);
}

// A known species gets its fish, a sound and a burst straight away. A new one first gets the
// dimmed screen, the camera move and the hatching animation. The arguments come by value, because
// Hatch returns long before this ends.
Task<> EggSlotEntity::HatchSequence(std::string speciesID, std::shared_ptr<EntityBucketEggSlotData> hatched,
                                    bool newSpecies) {
    const CancellationToken token = DestroyToken();
    if (!newSpecies) {
        const Ref<FishEntity> fish = co_await SpawnFish(speciesID, _alwaysPlaySpawnAnimation);
        ForgetBucket(hatched);
        _audio->PlayAudioEvent("SFX/sfx_com_egg_hatch");
        FinishHatch(fish);
        co_return;
    }

    if (_layerEffects)
        _layerEffects->DimScreenFocusOnEggAsync(this, 3.5f, token, true);
    const Vec2 shell = _activeShape->Shell()->Position();
    // Names this camera move when the camera is asked to go back, so it has to be kept across the
    // wait.
    LookTicket look;
    if (_camera) {
        // The guide's panel covers the bottom of the screen while she speaks.
        const Vec2 target =
            shell +
            Vec2(0, _camera->DialogPanelOnDisplay() ? _camera->InvertedOffsetWhenDialogPanelOnDisplay() : 0);
        look = _camera->AutoPanZoomSequence(target, NEW_SPECIES_ZOOM, NEW_SPECIES_PAN_SECONDS, true, true,
                                            shell);
    }
    // Lasts as long as the pan, so the camera has arrived before it is sent back and the shell
    // starts to open.
    co_await Delay(NEW_SPECIES_PAN_SECONDS, token);
    if (_camera)
        _camera->ResetPanAndZoomCamera(look, NEW_SPECIES_ZOOM, NEW_SPECIES_PAN_SECONDS, false, false);
    _activeShape->AttentionCursor()->SetActive(false);
    _audio->PlayAudioEvent("SFX/sfx_com_egg_hatch_2");
    _activeShape->PlayHatchingAnimation();
    // The fish comes only after the whole hatching animation.
    co_await Delay(_activeShape->GetHatchingAnimationDuration(), token);
    if (_particles)
        _particles->ShowGrowBubbles(GetNode().Position());
    // A new species has its spawn animation in any case, while the short path above leaves that to
    // a field.
    const Ref<FishEntity> fish = co_await SpawnFish(speciesID, true);
    ForgetBucket(hatched);
    if (_layerEffects && fish)
        _layerEffects->DimScreenFocusOnFishAsync(fish, 3, token, true);
    _audio->PlayAudioEvent("SFX/stg_new_species");
    FinishHatch(fish);
}

void EggSlotEntity::FinishHatch(const Ref<FishEntity>& fish) {
    // The burst is made under the effects view, not under this slot, so it plays on when the egg
    // is hidden below.
    if (_effects)
        _effects->SpawnBurstEffect(_activeShape->Shell()->Position());
    // An egg laid here meanwhile stays in sight.
    if (IsEmpty()) {
        _activeShape->ResetPreview();
        GetNode().SetActive(false);
    }
    // Without a spawner there is no fish to announce.
    if (fish)
        MessagePost::Broadcast(MessageIDs::OnEggHatched, fish);
}

void EggSlotEntity::OnOtherEggHatched(const std::string& speciesID) {
    // Reacts only while this slot holds an egg of the same species. The first test keeps an empty
    // slot, whose species ID is empty too, from matching an empty message.
    if (speciesID.empty() || speciesID != HatchingSpeciesID())
        return;
    RevealAfterOtherHatch().Forget();
}

Task<> EggSlotEntity::RevealAfterOtherHatch() {
    // Waits 2.5 to 3 s, drawn for each slot, so that several eggs of one species are not all
    // uncovered at the same moment.
    co_await Delay(2 + Random::Range(0.5f, 1.0f), DestroyToken());
    // Tested again, as this egg may have hatched during the wait.
    if (_activeShape && !IsEmpty()) {
        _activeShape->GetEggRays()->StopRays();
        // An egg that is still a silhouette takes the fading branch of EnablePreview.
        _activeShape->EnablePreview(true, _sheetDataItem).Forget();
    }
}

void EggSlotEntity::ActivateHurryEggAbility() {
    _isHurryEggAbilityActive = true;
    // The pointer shows here whether the egg is ready or not, since a tap now hurries it.
    _activeShape->AttentionCursor()->SetActive(true);
}

void EggSlotEntity::DeactivateHurryEggAbilityEnd() {
    _isHurryEggAbilityActive = false;
    // A ready egg keeps its pointer.
    _activeShape->AttentionCursor()->SetActive(!IsEmpty() && IsReadyToHatch());
}

void EggSlotLayer::Describe(Fields<EggSlotLayer>& fields) {
    fields.Add("slots", &EggSlotLayer::_eggSlotEntities);
}

// Numbers the slots within each room from 0, so the second slot of room 3 becomes EggSlot03_01.
// The name is also the GUID, the slot's key in the save: another order in the list would tie saved
// eggs to other slots.
void EggSlotLayer::RenameEntities() {
    _roomSlotCounting.clear();
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntities) {
        const int room = slot->LinkedRoomID();
        const std::string name = fmt::format("EggSlot{:02}_{:02}", room, _roomSlotCounting[room]++);
        slot->GetNode().SetName(name);
        slot->SetGUID(name);
    }
    // The two-digit padding makes the order by text agree with the order by number up to 99.
    std::ranges::stable_sort(_eggSlotEntities, {},
                             [](const Ref<EggSlotEntity>& slot) { return slot->GetNode().Name(); });
    // Sent to the end one after another, the nodes finish in the sorted order.
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntities)
        slot->GetNode().SetAsLastSibling();
}

} // namespace game
