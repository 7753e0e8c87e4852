#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/world/decor/SpriteDecorDisplay.h"

namespace game {

/// A decoration drawn as one sprite whose idle movement is its material, such as weed that sways. It
/// stands still while a yield waits to be collected.
class ShaderSpriteDecorDisplay final : public SpriteDecorDisplay {
public:
    static void Describe(Fields<ShaderSpriteDecorDisplay>& fields);

    void ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity, bool resetYieldTimestamp) override;
    void ProduceYield() override;
    void CollectYield(const std::string& harvesterName = {}) override;
    void PlayIdleAnimation() override;
    void StopIdleAnimation() override;
    void SetYieldPositioning() override;

private:
    Material _playMaterial = Material::Sway;
    Material _stopMaterial = Material::Default;
};

} // namespace game
