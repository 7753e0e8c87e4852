#pragma once

#include "game/world/decor/DecorDisplay.h"

namespace game {

/// A decoration drawn as one sprite. Where its row names a picture for each stage, it shows that of
/// its present stage.
class SpriteDecorDisplay : public DecorDisplay {
public:
    static void Describe(Fields<SpriteDecorDisplay>& fields);

    void ActivateInWorldMode(Ref<DecorSlotEntity> decorSlotEntity, bool resetYieldTimestamp) override;
    void ActivateCursorMode(Ref<Node> parentTransform) override;
    void PlayIdleAnimation() override;
    void StopIdleAnimation() override;
    Vec2 GetDecorPosition() const override;
    Vec2 GetDecorSizeForUI() const override;
    void SetYieldPositioning() override;
    void SetDrawingVisible(bool visible) override;

protected:
    void SetColours() override;
    const Ref<SpriteRenderer>& GetSpriteRenderer() const { return _spriteRenderer; }
    /// The picture of the present stage, where the row names one for each.
    void ShowStage();

private:
    Ref<SpriteRenderer> _spriteRenderer;
};

} // namespace game
