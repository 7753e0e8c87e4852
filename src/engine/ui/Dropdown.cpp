/*
 * Keeps a chosen index and its caption in step, and shows the options as rows that are built anew
 * at each opening. Keyboard focus stands for being open: Open takes it, Close only gives it up,
 * and OnFocusLost is what hides the overlay, so that focus going elsewhere shuts the list too.
 */
#include "engine/ui/Dropdown.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

const RegisterComponent<Dropdown> REGISTERED;

} // namespace

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Include<Button>();
    fields.Optional("options", &Dropdown::_options);
    fields.Optional("value", &Dropdown::_value);
    fields.Add("caption", &Dropdown::_caption);
    fields.Add("overlay", &Dropdown::_overlay);
    fields.Add("list", &Dropdown::_list);
    fields.Add("row", &Dropdown::_row);
    fields.Optional("maxListHeight", &Dropdown::_maxListHeight);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    _options = std::move(options);
    SetValueWithoutNotify(0);
}

void Dropdown::AddOption(std::string option) {
    _options.push_back(std::move(option));
    // The index stays, but the caption has to be written again if this is the first option.
    SetValueWithoutNotify(_value);
}

void Dropdown::SetValue(int index) {
    const int previous = _value;
    SetValueWithoutNotify(index);
    if (_value != previous)
        OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With three options, 7 becomes 2 and -4 becomes 0. With none the upper limit is -1, which the
    // outer max lifts to 0.
    _value = std::max(0, std::min(index, static_cast<int>(_options.size()) - 1));
    _caption->SetText(_options.empty() ? "" : _options[static_cast<size_t>(_value)]);
}

bool Dropdown::IsOpen() const {
    return _overlay && _overlay->IsActive();
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty())
        return;
    _list->Content()->DestroyChildren();
    for (int index = 0; index < std::ssize(_options); ++index)
        AddRow(index);
    _overlay->SetActive(true);
    PlaceList();
    // Relies on the content holding just the new rows in the order of the options, so that the
    // child at `_value` is the chosen one.
    _list->CentreOn(*_list->Content()->Children().at(static_cast<size_t>(_value)));
    Input::SetFocus(this);
}

void Dropdown::Close() {
    if (Input::Focus() == this)
        Input::SetFocus({});
}

bool Dropdown::OnKey(KeyChord chord) {
    if (chord != BACK_KEY)
        return false;
    Close();
    return true;
}

void Dropdown::OnFocusLost() {
    _overlay->SetActive(false);
}

void Dropdown::OnCreated() {
    Button::OnCreated();
    SetValueWithoutNotify(_value);
}

void Dropdown::OnDisable() {
    Button::OnDisable();
    Close();
}

void Dropdown::Activate() {
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::AddRow(int index) {
    const Ref<Toggle> row = _row.Instantiate(_list->Content());
    row->GetNode().SetName(fmt::format("Option{}", index));
    row->GetNode().GetInChildren<Label>()->SetText(_options[static_cast<size_t>(index)]);
    row->SetOnWithoutNotify(index == _value);
    // The focus is given up before the value is set, so that listeners of OnValueChanged do not
    // run while this dropdown still holds it.
    row->OnClick.Add(this, [this, index] {
        Close();
        SetValue(index);
    });
}

void Dropdown::PlaceList() {
    Node& list = _list->GetNode();
    RebuildLayout(list);
    // What the list needs in height beyond its viewport, which is the content's parent.
    const float frame = list.Size().y - _list->Content()->Parent()->Size().y;
    const float wanted = std::min(_list->Content()->Size().y + frame, _maxListHeight);

    const Rect onScreen = GetNode().WorldRect();
    // Dividing by the scale turns the distance to the screen's edge into the node's own units, in
    // which `wanted` is measured.
    const float below = onScreen.min.y / GetNode().WorldScale().y;
    const float above = (Screen::Size().y - onScreen.max.y) / GetNode().WorldScale().y;
    // With 300 wanted, 200 below and 500 above, it opens upwards at 300; with 120 above, it stays
    // below and is cut to 200.
    const bool opensUp = below < wanted && above > below;
    const float edge = opensUp ? 1 : 0;
    list.SetAnchors({0, edge}, {1, edge});
    list.SetPivot({0.5f, 1 - edge});
    list.SetAnchoredPosition({});
    list.SetSizeDelta({0, std::min(wanted, opensUp ? above : below)});
}

} // namespace engine
