#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Control.h"

namespace engine {

class Label;

/// Raises `OnClick`. It swells a little under the mouse and dips when pressed; only the picture moves, so
/// the node's scale is free for other animation.
class Button : public Control,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    static void Describe(Fields<Button>& fields);
    /// Raised before any button's own click, for a sound that all of them share.
    static Event<Ref<Button>>& OnAnyClick();

    /// Acts as if the player had clicked. Does nothing unless the button is usable.
    void Click();
    /// The sound that the scene gives this button; empty when its code plays one, or it has none.
    const std::string& Sound() const { return _sound; }

    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;
    void OnPointerClick(const PointerEventPtr& event) override;
    void Modify(DisplayState& state) const override;
    void OnFieldsChanged() override;

    Event<> OnClick;
    Event<> OnDown;
    /// Follows every `OnDown`.
    Event<> OnUp;

protected:
    /// What a click does before `OnClick` is raised.
    virtual void Activate() {}
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsHovered() const;

    /// Takes the place of the sprite of the node's image while the button is not interactable.
    SpritePtr _disabledSprite;
    /// Its outline turns grey along with the sprite.
    Ref<Label> _greyedLabel;
    std::string _sound;
    /// How much of its size the button loses when pressed.
    float _dip = 0;
    bool _pressed = false;
    /// From 0 at rest to 1 when pressed; below 0 under the mouse.
    float _depth = 0;
    float _depthSpeed = 0;
};

} // namespace engine
