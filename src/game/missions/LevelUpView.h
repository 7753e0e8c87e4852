#pragma once

#include "engine/render/Sprite.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/items/ItemInfo.h"
#include "game/hud/PopupLimiter.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class CanvasGroup;
class ClipPlayer;
class Image;
} // namespace engine

namespace foundation {
class LocalisedText;
}

namespace game {

class PlayerLevelManager;
class RewardItem;

/// Flies a reward tile's item to its HUD counter, and with `tileToo` the tile leaves with it. The reward is
/// the player's already: an item whose counter is not on the HUD only stays where it is shown.
Task<> FlyRewardToCounter(Ref<RewardItem> reward, bool tileToo = false);

/// The popup of one level reached: the level in big numerals, the level's rewards, and a button that flies
/// them to the HUD. The rewards were granted already; this only shows them.
class LevelUpView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<LevelUpView>& fields);
    static constexpr const char* NUM_SPRITE_NAME = "FancyNumeral{0}";

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    /// Ends when the popup has shown itself and its button acts.
    Task<> ShowLevelAsync(int level, bool isMaxLevel, std::vector<ItemInfo> rewardItems);
    void OnConfirmButtonClicked();
    bool IsInteractable() const { return _interactable; }

private:
    void SetInteractable(bool interactable);
    void Inject(Injector& inject) override { inject(_audioController); }
    void OnCreated() override;
    Task<> ConfirmAsync();
    SpritePtr NumeralSprite(int digit) const;

    std::vector<SpritePtr> _numberSprites;
    SpritePtr _xSprite;
    SpritePtr _pSprite;
    Ref<ClipPlayer> _viewAnim;
    Ref<LocalisedText> _rewardLabel;
    std::vector<Ref<Image>> _fancyXpNum;
    std::vector<Ref<RewardItem>> _rewardItems;
    Ref<Button> _confirmButton;
    Ref<IAudioController> _audioController;
    bool _interactable = false;
    /// Holds the buttons still while the popup comes in, so that a press then is seen to be ignored.
    Ref<CanvasGroup> _group;
};

/// Shows a popup for each level the player reaches, one after another, while it holds the screen.
class LevelUpViewController final : public ChildSceneControllerBase<LevelUpView> {
public:
    std::string SceneName() const override { return "LevelUpView"; }

    /// Ends when the run of popups that shows this level has ended.
    Task<> QueueLevelUpAsync(int level, CancellationToken token);
    const std::deque<int>& LevelsToShow() const { return _levelsToShow; }

private:
    void Inject(Injector& inject) override;
    Task<> RunSequence(CancellationToken token);
    Task<> ShowQueuedLevels(CancellationToken sequence);

    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<PopupLimiter> _popupLimiter;
    Ref<IAudioController> _audioController;
    std::deque<int> _levelsToShow;
    std::optional<TaskSource<>> _sequenceCompletionSource;
    PopupLimiter::Request _popupRequest;
};

} // namespace game
