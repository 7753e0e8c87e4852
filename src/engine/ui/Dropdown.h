#pragma once

#include "engine/input/Keys.h"
#include "engine/scene/Factory.h"
#include "engine/ui/Toggle.h"

namespace engine {

class Label;
class ScrollView;

/// A button that shows one of some texts, and opens a list of them all to choose from.
class Dropdown final : public Button, public IKeyboardTarget {
public:
    static void Describe(Fields<Dropdown>& fields);

    const std::vector<std::string>& Options() const { return _options; }
    /// Also chooses the first, without raising `OnValueChanged`.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);
    void ClearOptions() { SetOptions({}); }

    int Value() const { return _value; }
    /// Clamps the index, and raises `OnValueChanged` if that is a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the chosen option. What is written to it stays until the next choice.
    Ref<Label> Caption() const { return _caption; }

    bool IsOpen() const;
    void Open();
    void Close();

    bool OnKey(KeyChord chord) override;
    void OnFocusLost() override;

    Event<int> OnValueChanged;

private:
    void OnCreated() override;
    void OnDisable() override;
    void Activate() override;
    void AddRow(int index);
    void PlaceList();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    /// Active while the list is open.
    Ref<Node> _overlay;
    Ref<ScrollView> _list;
    Template<Toggle> _row;
    float _maxListHeight = 460;
};

} // namespace engine
