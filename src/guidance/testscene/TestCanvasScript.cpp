// The menus of the scene "GuidanceTestScene", in which a developer can try every kind of hint.

#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"

namespace guidance {
namespace {

using enum GuidanceType;

// One button of the test menu: its caption and the list of hints that a click hands to the
// controller.
struct Scenario {
    std::string title;
    std::vector<GuidanceItemConfig> instructions;
};

// The click handlers keep references to these entries, so the table has to stay alive and
// unchanged for as long as the buttons exist. The empty list of "None" asks for no targets.
// Designated fields must follow the order in which GuidanceItemConfig declares them.
const std::vector<Scenario> SCENARIOS = {
    {"None", {}},
    {"Menu Scenario", {{"ExtraButton"}, {"CloseButton", EnableInteractive}, {"AddButton"}, {"MenuButton"}}},
    {"Menu (no close) Scenario",
     {{"CloseButton", DisableInteractive}, {"ExtraButton"}, {"AddButton"}, {"MenuButton"}}},
    {"Cube 1 Scenario", {{.targetID = "Cube1", .sizeMode = GuidanceSizeMode::Dynamic}}},
    {"Cube 2 Scenario", {{"Cube2", Arrow}}},
    {"Drag Food Scenario (No offscreen)", {{"Key", DragTo, "Cube1"}}},
    {"Drag Food Scenario (Offscreen)",
     {{.targetID = "Cube1", .type = DragTo, .toID = "Cube2", .showOffscreen = true}}},
    {"Drag scenario with no target", {{"Key", Drag}}},
    {"Drag scenario with target", {{"Key", DragTo, "MenuButton"}}},
};

class TestCanvasScript final : public Component {
public:
    static void Describe(Fields<TestCanvasScript>& fields) {
        fields.Add("scenarios", &TestCanvasScript::_scenarioList);
        fields.Add("button", &TestCanvasScript::_button);
        fields.Add("status", &TestCanvasScript::_status);
    }

private:
    void Inject(Injector& inject) override { inject(_controller); }

    void Start() override {
        for (const Scenario& scenario : SCENARIOS) {
            const Ref<Button> button = _button.Instantiate(_scenarioList);
            // The button template must hold a Label somewhere below its node, since the caption
            // goes to the one found there.
            button->GetNode().GetInChildren<Label>()->SetText(scenario.title);
            // The capture refers to the entry in SCENARIOS itself, so it stays valid after the
            // loop has ended. The debug text is read after the targets are set and so describes
            // the scenario just chosen.
            button->OnClick.Add(this, [this, &scenario] {
                _controller->SetGuidanceTargets(scenario.instructions);
                _status->SetText(scenario.title + "\n" + _controller->GetCurrentTargetsDebugString());
            });
        }
    }

    Ref<Node> _scenarioList;
    Template<Button> _button;
    Ref<Label> _status;
    Ref<GuidanceTargetController> _controller;
};

/// A menu that can gain a target while it is open.
class TestMenuScript final : public Component {
public:
    static void Describe(Fields<TestMenuScript>& fields) {
        fields.Add("open", &TestMenuScript::_open);
        fields.Add("close", &TestMenuScript::_close);
        fields.Add("add", &TestMenuScript::_add);
        fields.Add("extra", &TestMenuScript::_extraTemplate);
    }

private:
    // Both handlers switch the node that holds this component, so the open button must be
    // reachable while the menu is hidden.
    void OnCreated() override {
        _open->OnClick.Add(this, [this] { GetNode().SetActive(true); });
        _close->OnClick.Add(this, [this] { GetNode().SetActive(false); });
        _add->OnClick.Add(this, &TestMenuScript::ToggleExtraButton);
    }

    // The first click adds the button and the next destroys it. `_extra` is not reset here: the
    // toggle relies on a Ref to a destroyed node testing false, so that a third click adds a new
    // one.
    void ToggleExtraButton() {
        if (_extra)
            return _extra->Destroy();
        Log::Info("Adding ExtraButton");
        _extra = _extraTemplate.Instantiate(_add->GetNode().Parent());
        // The id matches "ExtraButton" in the two menu scenarios. Either can be chosen before this
        // target exists, which lets a developer see how a hint copes with a late target.
        GuidanceTargetInUI::Create(_extra, "ExtraButton", {25, 25}, {-10, 10}, -45);
    }

    Ref<Button> _open, _close, _add;
    Template<> _extraTemplate;
    Ref<Node> _extra;
};

/// Shows some nodes while the toggle on its own is on.
class TestCubeEnabler final : public Component {
public:
    static void Describe(Fields<TestCubeEnabler>& fields) { fields.Add("nodes", &TestCubeEnabler::_nodes); }

private:
    // The toggle is polled each frame, so the nodes follow it however it was changed, and an
    // active state set on them elsewhere is overwritten at the next update.
    void Update() override {
        for (const Ref<Node>& node : _nodes)
            node->SetActive(GetNode().Get<Toggle>()->IsOn());
    }

    std::vector<Ref<Node>> _nodes;
};

const RegisterComponent<TestCanvasScript, TestMenuScript, TestCubeEnabler> REGISTERED;

} // namespace
} // namespace guidance
