// Things that move in the scene "GuidanceTestScene", so that hints have something to follow.

#include "guidance/Prelude.h"

#include <numbers>

namespace guidance {
namespace {

/// Spins along a figure of eight that slowly swells and shrinks, in and out of sight.
class TestWorldObject final : public Component {
public:
    static void Describe(Fields<TestWorldObject>& fields) {
        fields.Optional("speed", &TestWorldObject::_speed);
        fields.Optional("size", &TestWorldObject::_size);
        fields.Optional("spin", &TestWorldObject::_spin);
    }

private:
    void Update() override {
        const auto now = static_cast<float>(Time::Now());
        const float swell = 1 + 0.5f * std::sin(now * _speed / 5);
        GetNode().SetLocalPosition(swell * _size *
                                   Vec2{std::sin(now * _speed), std::sin(2 * now * _speed) / 2});
        GetNode().SetLocalRotation(now * _spin);
    }

    float _speed = 0.5f;
    Vec2 _size{10, 6};
    float _spin = 50;
};

/// Swings its node about the angle that it starts with.
class UIObjectRotator final : public Component {
public:
    static void Describe(Fields<UIObjectRotator>& fields) {
        fields.Optional("period", &UIObjectRotator::_period);
        fields.Optional("maxRotationAngle", &UIObjectRotator::_maxRotationAngle);
    }

private:
    void Start() override { _startAngle = GetNode().LocalRotation(); }

    void Update() override {
        const auto swing = static_cast<float>(std::sin(2 * std::numbers::pi * Time::Now() / _period));
        GetNode().SetLocalRotation(_startAngle + swing * _maxRotationAngle / 2);
    }

    float _period = 3;
    float _maxRotationAngle = 45;
    float _startAngle = 0;
};

const RegisterComponent<TestWorldObject, UIObjectRotator> REGISTERED;

} // namespace
} // namespace guidance
