// What the fault scenes of the layout check need beyond the engine's and the game's own parts: an idle hint
// that points at a thing of a bare world, and tells of others there, without the pond and its hints' manager
// around it; a row of cards left at a place of the game's choosing; and the tutorial's arrow at the edge,
// placed by hand.

#include "engine/Core.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScrollView.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"

namespace driver {

using namespace engine;
namespace {

/// Binds the idle hints' settings as they stand by default, for a hint's screen in a scene of its own.
class LayoutFaultHintInstaller final : public Installer {
public:
    static void Describe(Fields<LayoutFaultHintInstaller>&) {}

    void InstallBindings(Context& context) override {
        context.BindInstance(std::make_shared<game::SoftGuidanceSettings>());
    }
};

/// Has the idle hint of its scene point at a thing of the world, with words, once the scene has started.
class LayoutFaultHint final : public Component {
public:
    static void Describe(Fields<LayoutFaultHint>& fields) {
        fields.Add("hint", &LayoutFaultHint::_hint);
        fields.Add("target", &LayoutFaultHint::_target);
        fields.Add("text", &LayoutFaultHint::_text);
        fields.Optional("things", &LayoutFaultHint::_things);
    }

private:
    void Start() override {
        _hint->SetSoftGuidancePositionFromWorld(_target);
        _hint->SetSoftGuidanceText(_text);
        _hint->SetThingsAbout(_things);
    }

    Ref<game::SoftGuidanceView> _hint;
    Ref<Node> _target;
    std::string _text;
    /// The others that it tells of besides its target.
    std::vector<Ref<Node>> _things;
};

/// Jumps a row to a place once the scene has started, wherever that leaves its cards.
class LayoutFaultRowAt final : public Component {
public:
    static void Describe(Fields<LayoutFaultRowAt>& fields) {
        fields.Add("row", &LayoutFaultRowAt::_row);
        fields.Add("position", &LayoutFaultRowAt::_position);
    }

private:
    void Start() override { _row->SetHorizontalPosition(_position); }

    Ref<ScrollView> _row;
    float _position = 0;
};

/// Shows the tutorial's arrow at the edge as it is drawn, once the scene has started, at a corner of the
/// screen (`at`, a share of the screen's size) and turned there, with no target to place it by itself.
class LayoutFaultArrowAt final : public Component {
public:
    static void Describe(Fields<LayoutFaultArrowAt>& fields) {
        fields.Add("arrow", &LayoutFaultArrowAt::_arrow);
        fields.Add("at", &LayoutFaultArrowAt::_at);
        fields.Add("rotation", &LayoutFaultArrowAt::_rotation);
    }

private:
    void Start() override {
        _arrow->SetActive(true);
        _arrow->SetPosition(Screen::Size() * _at);
        _arrow->SetRotation(_rotation);
    }

    Ref<Node> _arrow;
    Vec2 _at{};
    float _rotation = 0;
};

const RegisterComponent<LayoutFaultHintInstaller, LayoutFaultHint, LayoutFaultRowAt, LayoutFaultArrowAt>
    REGISTERED;

} // namespace
} // namespace driver
