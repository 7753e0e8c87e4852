#pragma once

#include "game/hud/PopupLimiter.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class MapViewController;

/// A character speaking, one line at a time, in a screen of its own; each tap shows the next line.
class CharacterDialogView final : public Component, public IChildSceneView {
public:
    static constexpr std::string_view CHAR_DIALOG_SPRITES_ATLAS_PATH = "CharacterDialogSprites";
    /// The least time between two taps that count, in seconds.
    static constexpr double INTERACTIVE_TIME_GAP = 1;

    static void Describe(Fields<CharacterDialogView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { co_return; }
    void OnHideSelf() override {}

    /// One action per line, which runs as its line shows; one more runs after the last line.
    Task<> ShowDialogSequenceAsync(std::vector<std::string> lines, std::vector<std::function<void()>> actions,
                                   std::string characterKey, std::string spriteName, CancellationToken token);
    void HandleTapAnywhere();
    /// Where its words stand on the screen while it shows, in screen pixels.
    std::optional<Rect> PanelArea() const;

private:
    void Inject(Injector& inject) override;
    void SetSequenceLength(int length);
    Task<> EnableDragOut(bool delay, CancellationToken token);

    Ref<Image> _characterImage;
    Ref<Label> _characterName;
    Ref<Label> _headerText;
    Ref<Node> _descriptionText;
    Ref<Button> _blocker;
    /// The panel that holds the words; the camera keeps the one who speaks clear of it.
    Ref<Node> _panel;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<MapViewController> _mapViewController;
    bool _hasInput = false;
    int _sequencePosition = 0;
    int _sequenceLength = 0;
    double _lastInteractiveTime = 0;
    bool _dragOutEnabled = false;
};

/// Where the pond's characters speak. A sequence waits for leave from the popup limiter, so that it never
/// covers a full-screen screen or the tutorial's panel, and for the sequence before it to be gone. While a
/// character speaks, the game's buttons and the column of counting icons make way, as for a menu: the words
/// stand where those would be at the foot of a narrow window, and a tap anywhere is for the words.
class CharacterDialogController final : public ChildSceneControllerBase<CharacterDialogView> {
public:
    std::string SceneName() const override { return "CharacterDialogView"; }

    /// Whether a full-screen screen or a tutorial panel holds the screen now.
    bool CheckIsBlocked() const;
    /// Ends when the player has dismissed the last line and the screen is gone.
    Task<> ShowDialogSequenceAsync(std::vector<std::string> lines, std::vector<std::function<void()>> actions,
                                   std::string characterKey, std::string spriteName, CancellationToken token);
    Task<> UnloadDialogAsync();

    Event<> OnUnloadDialog;

protected:
    void Inject(Injector& inject) override;

private:
    Task<> LoadDialogAsync(CancellationToken token);

    PopupLimiter::Request _request;
    Ref<Node> _baseTransform;
    Ref<PopupLimiter> _popupLimiter;
};

} // namespace game
