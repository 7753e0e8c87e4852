#pragma once

#include "engine/render/Sprite.h"
#include "foundation/audio/IAudioController.h"
#include "game/data/items/ItemInfo.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace foundation {
class LocalisedText;
}

namespace game {

class PopupLimiter;
class RewardItem;
class RewardItemFactory;

/// What a confirmation dialog shows besides its texts.
struct DialogExtraSettings {
    /// Picks the dialog's picture.
    enum class DialogContext : int32_t {
        PurchaseSuccessful = 0,
        PurchaseFailure = 1,
        PurchaseInProgress = 2,
        MailSuccessful = 3,
        MailFailure = 4,
    };

    bool HideCancelButton = false;
    std::optional<std::vector<ItemInfo>> Rewards;
    /// The title and the message are text keys, not texts.
    bool IsLocalisedContent = false;
    DialogContext Context = DialogContext::PurchaseSuccessful;
};

class DialogPopupView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<DialogPopupView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Task<> ApplyConfigurationAsync(std::optional<DialogExtraSettings> extraSettings, CancellationToken token);
    /// A failure is logged, and the dialog goes on without its rewards.
    Task<> ShowRewards(std::optional<std::vector<ItemInfo>> rewards, CancellationToken token);
    Task<> AnimateRewards(CancellationToken token);
    void SetImage(DialogExtraSettings::DialogContext context);

    Ref<Button> CancelButton;
    Ref<Button> ConfirmButton;
    Ref<LocalisedText> TitleText;
    /// What holds the title; it goes while there is none, rather than show an empty ribbon.
    Ref<Node> TitleBanner;
    Ref<LocalisedText> MessageText;
    Ref<Node> RewardsPanel;
    Ref<Image> SuccessImage;
    SpritePtr MailSuccessSprite;
    SpritePtr PurchaseSuccessSprite;

    const std::vector<Ref<RewardItem>>& RewardItems() const { return _rewardItems; }

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    std::string MessageForLog() const;

    Ref<RewardItemFactory> _rewardItemFactory;
    Ref<IAudioController> _audioController;
    std::vector<Ref<RewardItem>> _rewardItems;
    /// Eased out as the rewards set off for their counters, so that no empty panel waits for them.
    std::vector<Ref<Node>> _leaveWhileRewardsFly;
};

/// The game's confirmation dialog. It takes the whole screen through the popup limiter, so only one is up at
/// a time and never over another full-screen popup.
class DialogPopupController final : public ChildSceneControllerBase<DialogPopupView> {
public:
    using ExtraSettings = DialogExtraSettings;

    std::string SceneName() const override { return "DialogPopupView"; }
    bool SupportsBackButton() const override { return true; }
    /// Back closes the dialog as its cancel button does.
    void HandleBackButtonPressed() override;

    /// True when the player confirmed; confirmed rewards have flown to their counters by then. The sprite
    /// name is not used.
    Task<bool> ShowConfirmationDialogAsync(std::string title, std::string message, std::string spriteName,
                                           CancellationToken token,
                                           std::optional<ExtraSettings> extraSettings = std::nullopt);

    bool IsShowing() const { return _isShowing; }

private:
    void Inject(Injector& inject) override;
    Task<bool> ShowLoaded(std::string title, std::string message, std::optional<ExtraSettings> extraSettings,
                          CancellationToken token);

    Ref<PopupLimiter> _popupLimiter;
    Ref<IAudioController> _audioController;
    bool _isShowing = false;
    /// The choice of the dialog that is up; shared with its button listeners.
    struct Choice {
        bool isConfirmed = false;
        bool isCancelled = false;
    };
    std::shared_ptr<Choice> _choice;
};

} // namespace game
