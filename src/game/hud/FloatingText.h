#pragma once

#include "engine/render/Sprite.h"
#include "foundation/audio/IAudioController.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
} // namespace engine

namespace game {

class ItemInfo;
class ItemLocalizer;

/// A short message that pops up at a point of the screen, rises and fades. A new one replaces it at once.
class FloatingText final : public Component {
public:
    static void Describe(Fields<FloatingText>& fields);

    /// A sort order below 0 keeps the canvas's own.
    void ShowText(Vec2 position, const std::string& text, int sortOrder);
    bool IsPlaying() const { return static_cast<bool>(_sequence); }

private:
    void OnCreated() override;
    Task<> PlayMoveUpAnimation(CancellationToken token);
    void ResetAfterShowing();

    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Label> _messageText;
    float _duration = 0.5f;
    float _scaleUp = 1;
    float _scaleDown = 0;
    float _alpha = 1;
    float _yEnd = 150;
    float _FadeDelay = 2;
    float _movingUpDelay = 0.3f;
    int _startSortOrder = -1;
    std::optional<CancellationSource> _sequence;
};

class FloatingTextView final : public ChildSceneView {
public:
    static void Describe(Fields<FloatingTextView>& fields);
    void ShowText(Vec2 position, const std::string& text, int sortOrder);

private:
    Ref<FloatingText> _decorSlotLockPopup;
};

/// Floats texts over the HUD: the level that opens a locked slot, the snail's messages, hints.
class FloatingTextController final : public ChildSceneControllerBase<FloatingTextView> {
public:
    std::string SceneName() const override { return "FloatingTextView"; }
    bool ShouldHideMenu() const override { return false; }
    /// Nothing while the view is not loaded.
    void ShowText(Vec2 position, const std::string& text, int sortOrder = -1);
};

/// The detail of one buff.
class BuffDetailPanel final : public Component {
public:
    static void Describe(Fields<BuffDetailPanel>& fields);
    void ShowBuffDetail(SpritePtr buffSprite, const std::string& buffName, const std::string& buffUsageDesc);
    void Hide();

private:
    Ref<Image> _buffIcon;
    Ref<Label> _buffName;
    Ref<Label> _buffUsageDesc;
};

class MessageBoxView final : public ChildSceneView {
public:
    static void Describe(Fields<MessageBoxView>& fields);
    void ShowBuffDetail(const ItemInfo& buffItem, SpritePtr buffSprite);
    void OnBlockerTappedHandle();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<BuffDetailPanel> _buffDetailPanel;
    Ref<Button> _blocker;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<IAudioController> _audioController;
};

/// The box that tells what a buff does, opened by tapping its icon.
class MessageBoxViewController final : public ChildSceneControllerBase<MessageBoxView> {
public:
    std::string SceneName() const override { return "MessageBoxView"; }
    bool ShouldHideMenu() const override { return false; }
    bool SupportsBackButton() const override { return true; }

    /// A second call while the box is open only refreshes it.
    Task<> ShowBuffDetail(ItemInfo buffItem, SpritePtr buffSprite, CancellationToken token);
};

} // namespace game
