#pragma once

#include "foundation/audio/IAudioController.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/SceneController.h"

namespace engine {
class Button;
class CanvasGroup;
class ClipPlayer;
class Label;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
class LocalisedText;
} // namespace foundation

namespace game {

class CameraController;
class CollectionManager;
class EntityStatsItem;
class FishEntityPool;
class ItemLocalizer;
class PeloraItemSpriteLoader;
class PlayerEventHudController;
class PlayerEventLoader;
class PopupLimiter;
class SetStatsItem;

/// What a milestone popup celebrates.
enum class MilestoneType : int32_t {
    ItemDiscovered,
    DecorDiscovered,
    SpeciesDiscovered,
    SpeciesMilestone,
    SetStoneDiscovered,
    SetMilestone,
    EventMilestone,
};

/// The popup of a discovery or a milestone. A new species has a layout of its own, which closes itself
/// after a while and follows a fish of the species with the camera while it shows.
class MilestoneView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<MilestoneView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    /// Ends when the popup has shown itself and its buttons act.
    Task<> ShowViewAsync(std::string id, MilestoneType type);
    void OnConfirmButtonClicked();
    void OnRewardsButtonClicked();
    bool IsInteractable() const { return _interactable; }

private:
    void SetInteractable(bool interactable);
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    const std::string& Prefix() const;
    void Fill(const std::string& id, MilestoneType type);
    Task<> FillSpeciesDiscovered(std::string id);
    /// Ends with the first fish of the species that swims in the pond, or with the popup's hiding.
    Task<> FollowFirstFishOfSpecies(std::string speciesID);
    void ShowReward(const std::optional<ItemInfo>& reward, const std::string& descriptionKey);
    /// The reward of the running event's milestone; none beyond its track, or with no event.
    void ShowEventMilestoneReward(int level);
    Task<> HideAsync(bool openMilestoneTrack);
    /// The item's name; its plural when it is an amount of more than one.
    std::string NameOf(const ItemInfo& item, int amount = 1) const;

    Ref<ClipPlayer> _viewAnim;
    Ref<Node> _mainPanel;
    Ref<Node> _mainPart;
    Ref<LocalisedText> _headerText;
    Ref<LocalisedText> _titleText;
    Ref<LocalisedText> _descriptionText;
    Ref<PeloraItemSpriteLoader> _speciesItemImage;
    Ref<Node> _rewardsButton;
    Ref<Node> _setStonePart;
    Ref<PeloraItemSpriteLoader> _setSpeciesImage;
    Ref<PeloraItemSpriteLoader> _summonStoneImage;
    Ref<Label> _setStoneTitleText;
    Ref<Label> _setStoneDescriptionText;
    Ref<Node> _newSpeciesPanel;
    Ref<LocalisedText> _newSpeciesHeader;
    Ref<LocalisedText> _newSpeciesTitleText;
    Ref<LocalisedText> _newSpeciesSciNameText;
    /// The new species' own picture, beside its name.
    Ref<PeloraItemSpriteLoader> _newSpeciesPortrait;
    Ref<Button> _confirmButton;
    Ref<Button> _newSpeciesConfirmButton;
    float _popupTimeUntilDisappear = 3;
    bool _interactable = false;
    /// Holds the buttons still while the popup comes in, so that a press then is seen to be ignored.
    Ref<CanvasGroup> _group;
    MilestoneType _milestoneType = MilestoneType::ItemDiscovered;
    /// Cancelled as the popup starts to hide, so that a fish found later is not followed.
    CancellationSource _showing;

    Ref<ILocalisationProvider> _localizationProvider;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<CollectionManager> _collectionManager;
    Ref<IAudioController> _audioController;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesDatable;
    Ref<IDatabaseTable<SetStatsItem>> _setDatabase;
    Ref<CameraController> _cameraController;
    Ref<FishEntityPool> _fishEntityPool;
    /// For the rewards of event milestones, and the way to their track.
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<PlayerEventHudController> _playerEventHudController;
};

/// Shows the popups of discoveries and milestones one after another. A run of them waits its turn at the
/// popup gate among the full-screen popups, and holds the gate until its last popup is closed. The gacha
/// screen blocks them: what arrives while it does is dropped.
class MilestoneController final : public ControllerOf<MilestoneView, SceneController>,
                                  public IBackButtonConsumer {
public:
    using HudVisibility = HudUIToggler::HudVisibility;

    std::string SceneName() const override { return "MilestoneView"; }
    bool ShouldHideMenu() const override { return false; }

    Task<> QueueSpeciesDiscoveredAsync(std::string id, CancellationToken token);
    Task<> QueueSpeciesMilestoneAsync(std::string id, CancellationToken token);
    Task<> QueueSetMilestoneAsync(std::string id, CancellationToken token);
    Task<> QueueDecorDiscoveredAsync(std::string id, CancellationToken token);
    Task<> QueueCraftingItemDiscoveredAsync(std::string id, CancellationToken token);
    Task<> QueueSetStoneDiscoveredAsync(std::string id, CancellationToken token);
    Task<> QueueEventMilestoneAsync(std::string id, CancellationToken token);

    bool GetVisibility() const;
    void SetVisibility(const HudVisibility&) {}
    /// Closes the popup on show as its confirm button does, so that Escape always leads back to the pond.
    void HandleBackButtonPressed() override;
    bool IsBlocked() const { return blockMilestonePopup; }
    const std::deque<std::pair<std::string, MilestoneType>>& MilestonesToShow() const {
        return _milestonesToShow;
    }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void HandleBlock() { blockMilestonePopup = true; }
    void HandleUnblock() { blockMilestonePopup = false; }
    Task<> QueuePopupAsync(std::string id, MilestoneType type, CancellationToken token);
    Task<> RunSequence(CancellationToken token);
    Task<> ShowQueued(CancellationToken sequence);

    std::deque<std::pair<std::string, MilestoneType>> _milestonesToShow;
    std::optional<TaskSource<>> _sequenceCompletionSource;
    Ref<BackButtonProvider> _backButtonProvider;
    Ref<PopupLimiter> _popupLimiter;
    bool _closeRequested = false;
    bool blockMilestonePopup = false;
};

} // namespace game
