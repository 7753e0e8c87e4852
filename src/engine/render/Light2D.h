#pragma once

#include "engine/Core.h"

namespace engine {

/// Tints the whole world below the UI layer. Several lights add up, as far as full white; without
/// any, the world shows its own colours.
class Light2D final : public Component {
public:
    static void Describe(Fields<Light2D>& fields);
    /// What the enabled lights come to.
    static Color Total();

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Color _color;
    float _intensity = 1;
};

} // namespace engine
