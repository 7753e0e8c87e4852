#pragma once

#include "game/hud/hubs/HubPanel.h"

namespace engine {
class CanvasGroup;
class Label;
} // namespace engine

namespace foundation {
class LocalisedText;
}

namespace game {

class DraggableWidget;
class InventoryManager;
class UnlockerEntityBase;

/// The key panel of a set chest or a room's gate: what it opens, the keys held, and a key that the player
/// drags onto it.
class UnlockerEntityStatusPanel final : public BackButtonPanel {
public:
    static void Describe(Fields<UnlockerEntityStatusPanel>& fields);

    bool TryBindEntity(const Ref<IHudTarget>& target) override;
    void RefreshView();
    void OnEndDragActionHandle(Vec2 screenPos);
    const Ref<UnlockerEntityBase>& BoundUnlocker() const { return _unlockerEntity; }

protected:
    void PlayBackSounds() override;

private:
    void Inject(Injector& inject) override;

    Ref<DraggableWidget> _draggingKey;
    Ref<Label> _unlockerDesc;
    Ref<Label> _ownKeyNum;
    Ref<CanvasGroup> _ownKeysCanvasGroup;
    /// What to do with a key, or where keys come from while none is held.
    Ref<LocalisedText> _hint;
    Ref<InventoryManager> _inventoryManager;
    Ref<UnlockerEntityBase> _unlockerEntity;
};

/// The hub of the unlockers, which sounds as it opens and closes.
class HudUnlockerView final : public BaseHudView {
public:
    static void Describe(Fields<HudUnlockerView>& fields) { fields.Include<BaseHudView>(); }

    void ShowHUD(const Ref<IHudTarget>& target) override;
    void HideHUD() override;
};

class HudUnlockerViewController final : public BaseHudViewController<HudUnlockerView> {
public:
    std::string SceneName() const override { return "HudUnlockerView"; }
};

} // namespace game
