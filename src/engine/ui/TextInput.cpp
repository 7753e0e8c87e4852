/*
 * Edits a single line of text, with the caret counted in characters while the string is stored in
 * bytes. Typed and pasted text is filtered in `OnText`, and every edit ends in `Replace`, which
 * moves the caret, refreshes the label and then raises the change event. The caret's place on
 * screen is worked out later, in `AfterChildren`, so whatever moves the caret also marks the
 * layout as changed.
 */
#include "engine/ui/TextInput.h"

#include "engine/input/Input.h"
#include "engine/render/text/RichText.h"
#include "engine/task/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

#include <SDL_clipboard.h>
#include <glib.h>

namespace engine {
namespace {

const RegisterComponent<TextInput> REGISTERED;

constexpr std::string_view MASK = "•";
constexpr double BLINK_SECONDS = 1;

// The text is always valid UTF-8, which these rely on.
int CountCharacters(std::string_view text) {
    return static_cast<int>(g_utf8_strlen(text.data(), std::ssize(text)));
}

// Out-of-range counts are clamped, which callers rely on. In "é1", character 1 starts at byte 2.
size_t ByteOffset(const std::string& text, int characters) {
    const int within = std::clamp(characters, 0, CountCharacters(text));
    return static_cast<size_t>(g_utf8_offset_to_pointer(text.c_str(), within) - text.c_str());
}

std::string OneValidLine(std::string_view text) {
    std::string line = RichText::Literal(text).plain;
    // Only ASCII control bytes go, line breaks and tabs among them. The bytes of a multi-byte
    // character are all above that range, so the text stays valid UTF-8.
    std::erase_if(line, [](char byte) { return g_ascii_iscntrl(byte); });
    return line;
}

} // namespace

void TextInput::Describe(Fields<TextInput>& fields) {
    fields.Include<Control>();
    fields.Optional("text", &TextInput::_text);
    fields.Optional("masked", &TextInput::_masked);
    fields.Optional("digitsOnly", &TextInput::_digitsOnly);
    fields.Optional("maxLength", &TextInput::_maxLength);
    fields.Add("label", &TextInput::_label);
    fields.Add("caret", &TextInput::_caret);
    fields.Optional("placeholder", &TextInput::_placeholder);
}

void TextInput::SetText(std::string text) {
    // The digit filter and the length limit belong to `OnText` and do not apply here.
    Replace(0, Length(), OneValidLine(text));
}

void TextInput::SetMasked(bool masked) {
    _masked = masked;
    Show();
}

bool TextInput::IsFocused() const {
    return Input::Focus() == this;
}

void TextInput::Focus() {
    Input::SetFocus(this);
    MoveCaret(Length());
}

void TextInput::OnPointerDown(const PointerEventPtr& event) {
    if (!IsUsable())
        return;
    Focus();
    const size_t offset = _label->GetTextLayout().OffsetAt(_label->GetNode().WorldToLocal(event->position));
    // The offset is counted in the label's own text, since a masked label holds dots of three
    // bytes each: offset 6 there is character 2, whatever the real text's bytes are.
    MoveCaret(CountCharacters(std::string_view(_label->Text()).substr(0, offset)));
}

bool TextInput::OnKey(KeyChord chord) {
    if (!IsUsable())
        return false;
    switch (chord.key) {
    case SDLK_LEFT: MoveCaret(_caretPosition - 1); break;
    case SDLK_RIGHT: MoveCaret(_caretPosition + 1); break;
    case SDLK_HOME: MoveCaret(0); break;
    case SDLK_END: MoveCaret(Length()); break;
    // With ctrl held, everything before the caret goes. At position 0 the range is empty, so
    // nothing changes and no event is raised.
    case SDLK_BACKSPACE: Replace(chord.ctrl ? 0 : std::max(_caretPosition - 1, 0), _caretPosition, ""); break;
    case SDLK_DELETE: Replace(_caretPosition, _caretPosition + 1, ""); break;
    case SDLK_TAB: FocusNeighbour(chord.shift ? -1 : 1); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // The focus is released before the event, so a handler that focuses another field keeps it
        // there.
        Input::SetFocus({});
        OnSubmit.Raise(std::string(_text));
        break;
    case SDLK_ESCAPE: Input::SetFocus({}); break;
    default:
        if (chord != KeyChord{SDLK_v, true})
            return !chord.ctrl;
        Paste();
    }
    return true;
}

void TextInput::OnText(std::string_view text) {
    if (!IsUsable())
        return;
    std::string typed = OneValidLine(text);
    if (_digitsOnly)
        std::erase_if(typed, [](char byte) { return !g_ascii_isdigit(byte); });
    // Cuts the input to the room left, on a character boundary: with 250 of 256 characters used, a
    // paste keeps its first 6. A negative remainder counts as 0.
    typed.resize(ByteOffset(typed, _maxLength - Length()));
    Replace(_caretPosition, _caretPosition, typed);
}

void TextInput::OnFocusLost() {
    OnEndEdit.Raise(std::string(_text));
}

void TextInput::AfterChildren() {
    Node& line = _label->GetNode();
    if (!IsFocused()) {
        _caret->SetActive(false);
        line.SetAnchoredPosition({0, line.AnchoredPosition().y});
        return;
    }
    // Timed from the last caret move, so the caret shows for 0.6 seconds after each one and stays
    // visible during steady typing.
    _caret->SetActive(std::fmod(Time::SinceStartup() - _caretMovedAt, BLINK_SECONDS) < BLINK_SECONDS * 0.6);
    const float x = _label->GetTextLayout().CaretAt(ByteOffset(_label->Text(), _caretPosition)).min.x;
    _caret->SetLocalPosition({x, line.LocalRect().Centre().y});

    // The line slides just far enough to keep the caret in view.
    const Rect view = line.LocalRect();
    // In a view from 0 to 100, a caret at 130 slides the line to -30. If the caret then goes back
    // to 20, the line moves to -20, which puts it at the left edge. The cap at 0 below keeps the
    // line from leaving a gap at its start.
    const float slide = std::max(view.min.x - x, std::min(line.AnchoredPosition().x, view.max.x - x));
    line.SetAnchoredPosition({std::min(slide, 0.0f), line.AnchoredPosition().y});
}

void TextInput::OnCreated() {
    _text = OneValidLine(_text);
    Show();
}

void TextInput::OnDisable() {
    if (IsFocused())
        Input::SetFocus({});
}

void TextInput::LateUpdate() {
    // The caret blinks, and the line slides after it, while the field has the focus; once it has gone
    // they are put back.
    const bool focused = IsFocused();
    // The exchange is reached only without focus, and yields true once after losing it: that one
    // extra layout lets `AfterChildren` hide the caret and reset the line.
    if (focused || std::exchange(_wasFocused, focused))
        MarkLayoutChanged();
    _wasFocused = focused;
}

int TextInput::Length() const {
    return CountCharacters(_text);
}

void TextInput::Replace(int begin, int end, std::string_view text) {
    const std::string previous = _text;
    const size_t first = ByteOffset(_text, begin);
    // Both offsets are taken before the string changes. Replacing 1 to 3 of "abcd" with "x" gives
    // "axd" and caret 2; the caret moves afterwards because it is clamped to the new length.
    _text.replace(first, ByteOffset(_text, end) - first, text);
    MoveCaret(begin + CountCharacters(text));
    Show();
    if (_text != previous)
        OnValueChanged.Raise(std::string(_text));
}

void TextInput::MoveCaret(int position) {
    _caretPosition = std::clamp(position, 0, Length());
    _caretMovedAt = Time::SinceStartup();
    MarkLayoutChanged();
}

void TextInput::Paste() {
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    // Going through `OnText` holds pasted text to the same filter and limit as typing.
    if (text)
        OnText(text.get());
}

void TextInput::FocusNeighbour(int step) {
    auto fields = GetNode().GetInParents<Canvas>()->GetNode().GetAllInChildren<TextInput>();
    std::erase_if(fields, [](const Ref<TextInput>& field) { return !field->IsUsable(); });
    const auto own = std::ranges::find(fields, Ref(this)) - fields.begin();
    // Adding the count keeps the index from going negative: with three fields, stepping back from
    // the first gives (0 - 1 + 3) % 3 = 2, the last.
    fields[static_cast<size_t>(own + step + std::ssize(fields)) % fields.size()]->Focus();
}

void TextInput::Show() {
    std::string shown = _masked ? "" : _text;
    // One dot per character lets the same caret position index both the real text and the shown
    // one.
    for (int dots = _masked ? Length() : 0; dots > 0; --dots)
        shown += MASK;
    _label->SetText(std::move(shown));
    if (_placeholder)
        _placeholder->SetActive(_text.empty());
}

} // namespace engine
