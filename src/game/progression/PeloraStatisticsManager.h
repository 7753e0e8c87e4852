#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"
#include "game/data/messages/MessageIDs.h"

namespace foundation {
class FoundationCore;
class PlatformAchievementManager;
class TimeManager;
} // namespace foundation

namespace game {

class AchievementDataBucket;
class AchievementItem;
class CollectionManager;
class DecorCollection;
class FishEntity;
class PeloraGameData;
class PlayerLevelManager;
struct SchoolData;

/// The player's lifetime statistics, and the platform achievements that they drive. Each achievement
/// names the message that counts towards it; the manager reports the new value whenever that message
/// comes, and once per save, at the first sign-in to the platform, works every value out from the game.
/// Whether an achievement is complete is for the platform to say.
class PeloraStatisticsManager final : public Object {
public:
    static constexpr double TOLERANCE = 1e-06;

    Task<> ManualStart(CancellationToken token);
    void CleanUp();
    /// For the developer.
    void ResetAchievements();
    void DebugLogAchievementProgress(const AchievementItem&) {}

private:
    void Inject(Injector& inject) override;
    AchievementDataBucket& Data() const;

    void OnAppFocusChange(bool isFocused);
    void CheckLoginStatus();
    void RetrieveGameplayData(bool isAuthenticated);
    static std::optional<MessageIDs> TryGetMessageID(const std::string& messageID);
    /// Sets the value of every record of the message, and reports each.
    void Report(MessageIDs message, int64_t value);
    void Report(AchievementItem& record);

    void OnRoomUnlocked(int roomID);
    void OnCreateSchool(const SchoolData& school);
    void OnPlayerLevelUp(int level);
    void OnFishFed(const Ref<FishEntity>& fish);
    void OnSpeciesReleased(const Ref<FishEntity>& fish);
    void OnSetMilestoneReached(const std::string& speciesID);
    void OnSetDiscovered(const std::string& setID);
    void OnSpeciesMilestoneReached(const std::string& speciesID);
    void OnSpeciesDiscovered(const std::string& speciesID);
    void OnRareDecorDiscovered(const std::string& decorID);
    void OnDecorDiscovered(const std::string& decorID);

    Ref<FoundationCore> _foundationCore;
    Ref<TimeManager> _timeManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<CollectionManager> _collectionManager;
    /// Absent where there are no decorations.
    Ref<DecorCollection> _decorCollection;
    Ref<PlatformAchievementManager> _platformAchievementManager;
    Ref<IDatabaseTable<AchievementItem>> _achievementTable;
    std::vector<std::shared_ptr<AchievementItem>> _achievementItems;
};

} // namespace game
