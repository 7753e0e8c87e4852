#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/progression/BuffTypes.h"
#include "game/progression/CountingIconData.h"
#include "game/progression/HeldAtlas.h"

namespace foundation {
class AssetLoader;
class TimeManager;
} // namespace foundation

namespace game {

class MessageBoxViewController;
class PeloraGameData;
struct BuffDataItem;

/// Timed bonuses. Each buff's end is kept in the save as a moment of the clock, so a buff runs on while
/// the game is closed, and the start forgets those that ran out meanwhile. The HUD shows one icon for
/// each buff, which counts down to its end.
class BuffManager final : public Object {
public:
    static constexpr char BUFF_ATLAS[] = "BuffAtlas";

    /// Fails for a row of the buff table that names no kind of buff, and without the buffs' pictures.
    Task<> ManualStart(CancellationToken token);
    /// Also for a manager that was never started.
    void Cleanup();

    /// A running buff is lengthened, and one that has run out starts again from now.
    void ApplyBuff(const std::string& buffID, int lastSeconds);
    /// 0 for a buff that was never applied; below 0 for one that has run out and is still kept.
    int64_t GetBuffRemainingTime(const std::string& buffID) const;
    /// 1 while no buff of the type runs, or the table has none.
    float GetMultiplier(BuffTypes buffType) const;

    /// The buff that ends last comes first.
    std::vector<CountingIconData> GetBuffIconData();
    void ShowBuffDetail(const CountingIconData& iconData);
    /// Forgets every buff that has run out.
    void OnBuffExpireHandle(const CountingIconData& iconData);
    void DebugExpireAllBuff();

    Event<> OnBuffChanged;

private:
    struct BuffInfo {
        std::string buffID;
        float multiplier = 1;
    };

    void Inject(Injector& inject) override;
    int64_t Now() const;

    Ref<IDatabaseTable<BuffDataItem>> _buffTable;
    Ref<PeloraGameData> _gameData;
    Ref<TimeManager> _timeManager;
    Ref<AssetLoader> _assetLoader;
    Ref<MessageBoxViewController> _messageBoxViewController;

    std::map<BuffTypes, BuffInfo> _buffInfoLookup;
    HeldAtlas _atlas;
    std::optional<CancellationSource> _tokenSource;
};

} // namespace game
