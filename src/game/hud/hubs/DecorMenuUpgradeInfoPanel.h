#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace foundation {
class LocalisedText;
}

namespace game {

class DecorDisplay;
class DecorLevelInfo;
class DecorManager;
class DecorMenuController;
class DecorSlotEntity;
class DecorStatsItem;
class FadeOutAndDisable;
class YieldCooldown;
class YieldType;
struct EntityBucketDecorData;

/// The decoration being upgraded, over the decorate menu's feeding well: its name, level, yield and
/// cooldown. Once it can grow no more, the instructions to feed it fade away.
class DecorMenuUpgradeInfoPanel final : public Component {
public:
    static void Describe(Fields<DecorMenuUpgradeInfoPanel>& fields);

    /// Binds the panel to the slot that the menu has selected. With none, the panel stays as it was.
    void Setup();
    void RefreshInfo();
    const Ref<DecorSlotEntity>& BoundSlot() const { return _decorSlotEntity; }

private:
    void Inject(Injector& inject) override;

    Ref<LocalisedText> _nameText;
    Ref<DecorLevelInfo> _levelInfo;
    Ref<YieldType> _yieldType;
    Ref<YieldCooldown> _yieldCooldown;
    Ref<FadeOutAndDisable> _feedInstructions;

    Ref<IDatabaseTable<DecorStatsItem>> _decorStatsDatabaseTable;
    Ref<DecorMenuController> _decorMenuController;
    Ref<DecorManager> _decorManager;

    Ref<DecorSlotEntity> _decorSlotEntity;
    Ref<DecorDisplay> _decorDisplay;
    std::shared_ptr<EntityBucketDecorData> _decorData;
    std::shared_ptr<DecorStatsItem> _staticDecorData;
};

} // namespace game
