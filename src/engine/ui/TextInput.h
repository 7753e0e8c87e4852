#pragma once

#include "engine/input/Keys.h"
#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"

namespace engine {

class Label;

/// One line of text that the player types or pastes. Tab moves on to the canvas's next field.
class TextInput final : public Control,
                        public ILayoutStep,
                        public IPointerDownHandler,
                        public IKeyboardTarget {
public:
    static void Describe(Fields<TextInput>& fields);

    const std::string& Text() const { return _text; }
    /// Raises `OnValueChanged` if that is a change.
    void SetText(std::string text);
    /// A masked field shows a dot for each character.
    void SetMasked(bool masked);
    bool IsFocused() const;
    void Focus();

    void OnPointerDown(const PointerEventPtr& event) override;
    bool OnKey(KeyChord chord) override;
    void OnText(std::string_view text) override;
    void OnFocusLost() override;
    void AfterChildren() override;

    Event<std::string> OnValueChanged;
    /// Return was pressed.
    Event<std::string> OnSubmit;
    /// The field lost the focus.
    Event<std::string> OnEndEdit;

private:
    void OnCreated() override;
    void OnDisable() override;
    void LateUpdate() override;

    int Length() const;
    /// Replaces the characters from `begin` up to `end`, and leaves the caret after what is put there.
    void Replace(int begin, int end, std::string_view text);
    void MoveCaret(int position);
    void Paste();
    void FocusNeighbour(int step);
    void Show();

    std::string _text;
    bool _masked = false;
    bool _digitsOnly = false;
    int _maxLength = 256;
    Ref<Label> _label;
    Ref<Node> _placeholder;
    /// A child of the label.
    Ref<Node> _caret;
    /// In characters, not bytes.
    int _caretPosition = 0;
    double _caretMovedAt = 0;
    bool _wasFocused = false;
};

} // namespace engine
