#pragma once

#include "engine/render/Sprite.h"
#include "game/hud/PopupLimiter.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
} // namespace engine

namespace game {

/// The one panel through which every tutorial step speaks: who talks, what they say, and what to do. It
/// shows only while the popup limiter lets it, and holds the tutorial panel's place for as long as it shows.
class TutorialDialogPanel final : public Component {
public:
    static void Describe(Fields<TutorialDialogPanel>& fields);

    /// Hides the panel at once.
    Task<bool> Startup(CancellationToken token);
    /// The texts are localised already. While the panel shows, only its texts change.
    Task<> ShowDialog(std::string character, std::string instruction, std::string dialog,
                      SpritePtr characterSprite, CancellationToken token);
    void HideDialog(bool animate = true);
    void Cleanup() { HideDialog(true); }

    bool IsVisible() const { return _isVisible; }
    /// Whether the panel covers that point of the screen where it shows, shown or not.
    bool CoversWhenShown(Vec2 screenPoint) const { return _shownRect.Contains(screenPoint); }

private:
    void Inject(Injector& inject) override;

    Ref<Node> _baseTransform;
    Ref<ClipPlayer> _panelAnimation;
    Ref<Image> _characterImage;
    Ref<Label> _characterName;
    Ref<Label> _headerText;
    Ref<Label> _descriptionText;
    Ref<PopupLimiter> _popupLimiter;
    PopupLimiter::Request _request;
    /// Taken where the scene put it, before the first hide.
    Rect _shownRect;
    // So that the first hide runs in full.
    bool _isVisible = true;
};

} // namespace game
