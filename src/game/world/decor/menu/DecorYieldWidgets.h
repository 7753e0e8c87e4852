#pragma once

#include "game/Prelude.h"

namespace engine {
class Image;
class Label;
} // namespace engine

namespace foundation {
class AssetLoader;
}

namespace game {

class CurrencySprites;
class DecorStatsItem;
class ItemSprites;
struct EntityBucketDecorData;

/// What a decoration yields: its icon and the amount of its level, before any buff.
class YieldType final : public Component {
public:
    static void Describe(Fields<YieldType>& fields);

    void UpdateStaticInfo(std::shared_ptr<DecorStatsItem> staticDecorData);
    void UpdateInfoBasedOnCurrentInstance(std::shared_ptr<EntityBucketDecorData> decorData,
                                          std::shared_ptr<DecorStatsItem> staticDecorData);
    Task<> UpdateSharedStaticInfo(CancellationToken token);
    std::string AmountText() const;

private:
    void Inject(Injector& inject) override;

    Ref<Image> _image;
    Ref<Label> _amount;
    std::shared_ptr<ItemSprites> _itemSprites;
    std::shared_ptr<CurrencySprites> _currencySprites;
    Ref<AssetLoader> _assetLoader;
    std::shared_ptr<DecorStatsItem> _cachedStaticDecorData;
    std::shared_ptr<EntityBucketDecorData> _cachedDecorData;
};

/// How long a decoration waits between yields, before any buff: "2h", "1h30m", "1m30s".
class YieldCooldown final : public Component {
public:
    static void Describe(Fields<YieldCooldown>& fields);

    void UpdateInfo(const DecorStatsItem& staticDecorData);
    static std::string CooldownText(int seconds);

private:
    Ref<Label> _cooldownText;
};

/// The yield and the wait together, each shown only where the row has one.
class CombinedDecorYieldDisplay final : public Component {
public:
    static void Describe(Fields<CombinedDecorYieldDisplay>& fields);

    void UpdateStaticInfo(std::shared_ptr<DecorStatsItem> staticDecorData);
    void UpdateInfoBasedOnCurrentInstance(std::shared_ptr<EntityBucketDecorData> decorData,
                                          std::shared_ptr<DecorStatsItem> staticDecorData);
    bool HasYield() const { return _hasYield; }

private:
    void UpdateSharedStaticInfo();

    Ref<YieldCooldown> _yieldCooldown;
    Ref<YieldType> _yieldType;
    std::shared_ptr<DecorStatsItem> _cachedStaticDecorData;
    std::shared_ptr<EntityBucketDecorData> _cachedDecorData;
    bool _hasYield = false;
};

} // namespace game
