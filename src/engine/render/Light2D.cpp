/*
 * Sums the enabled lights from one shared list, which enabling a light adds to and disabling takes
 * from.
 */
#include "engine/render/Light2D.h"

namespace engine {
namespace {

const RegisterComponent<Light2D> REGISTERED;

std::vector<Ref<Light2D>> enabledLights;

} // namespace

void Light2D::Describe(Fields<Light2D>& fields) {
    fields.Optional("color", &Light2D::_color);
    fields.Optional("intensity", &Light2D::_intensity);
}

Color Light2D::Total() {
    // Refs that have gone null leave first, so a list of nothing but dead lights counts as empty
    // and gives white.
    std::erase_if(enabledLights, [](const Ref<Light2D>& light) { return !light; });
    Color sum = enabledLights.empty() ? Color::White() : Color::Black();
    for (const Ref<Light2D>& light : enabledLights) {
        sum = sum + light->_color * light->_intensity;
    }
    return {Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1};
}

void Light2D::OnEnable() {
    enabledLights.emplace_back(this);
}

void Light2D::OnDisable() {
    std::erase(enabledLights, Ref(this));
}

} // namespace engine
