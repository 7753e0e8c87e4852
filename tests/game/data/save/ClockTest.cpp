/*
 * Checks how play time and the developer's time offset pass between the clock and the save.
 * Between ManualStart and Cleanup, the time manager answers the pre-save event by adding the clock
 * time gone by to the saved play time. The offset goes the other way as well: it is stored in the
 * save and put back on the clock at a start.
 */
#include "foundation/TimeManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraTimeManager.h"
#include "login/persistence/IPersistenceManager.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

/// Saves when told to, and does nothing else.
struct Saves final : Object, IPersistenceManager {
    bool IsSavingBlocked() const override { return false; }
    void QueueSave(CancellationToken) override {}
    Task<bool> SaveGameAsync(CancellationToken) override { return Completed(true); }
    bool IsServerCopyCurrent() const override { return true; }
    void StartSaveLoop() override {}
    void StopSaveLoop() override {}
    void BlockSaving(const void*) override {}
    void UnblockSaving(const void*) override {}
    std::string GetUserID() const override { return "1"; }
    bool CheckAndHandleBrokenData() override { return true; }
};

class ClockTest : public EngineTest {
protected:
    ClockTest() {
        Root().Bind<TimeManager>();
        Root().Bind<PeloraGameData>();
        Root().Bind<Saves>().As<IPersistenceManager>();
        Root().Bind<PeloraTimeManager>();
        Root().Start();
        clock = Root().Resolve<TimeManager>();
        // A fixed epoch lets the tests expect exact timestamps.
        clock->SetEpoch(START_TIME);
        save = Root().Resolve<PeloraGameData>();
        time = Root().Resolve<PeloraTimeManager>();
    }

    void Later(double seconds) { clock->AddTimeCheated(TimeSpan::FromSeconds(seconds)); }
    // Raises only the event that comes before a save; the stub writes nothing.
    void PreSave() { Root().Resolve<Saves>()->OnPreSave.Raise(); }

    Ref<TimeManager> clock;
    Ref<PeloraGameData> save;
    Ref<PeloraTimeManager> time;
};

TEST_F(ClockTest, PlayIsCountedUpToEachSaveFromTheStart) {
    // Moving the clock on counts as play, as the clock's time is what is counted.
    Later(30);
    // The 30 seconds above lie before the start, so the first save counts 120 and not 150.
    time->ManualStart();
    Later(120);
    PreSave();
    EXPECT_EQ(save->userData.timePlayed, 120);
    Later(60);
    PreSave();
    // Each save adds only what has passed since the last, 120 and then 60. Counting from the start
    // each time would give 300.
    EXPECT_EQ(save->userData.timePlayed, 180);

    // After this a save no longer adds anything, so the 10 seconds below are left out.
    time->Cleanup();
    Later(10);
    PreSave();
    EXPECT_EQ(save->userData.timePlayed, 180);
}

TEST_F(ClockTest, TheDevelopersOffsetIsKeptAndAppliedAgainAtTheNextStart) {
    time->ManualStart();
    time->IncrementTimeCheated(3600);
    time->IncrementTimeCheated(3600);
    EXPECT_EQ(save->timeData.timeCheated, 7200);
    EXPECT_EQ(clock->GetCurrentTimestamp(), START_TIME + 7200);
    EXPECT_TRUE(Logged("<color=cyan>Equivalent Current time: <color=yellow>Fri 2025-03-14 14:00:00</color>. "
                       "(Time cheated to 7200 seconds).</color>"));

    // Clears the offset on the clock but not in the save, so the 7200 after the restart can only
    // have come from the save.
    clock->SetTimeCheated(0);
    time->Cleanup();
    time->ManualStart();
    EXPECT_EQ(clock->GetCurrentTimestamp(), START_TIME + 7200);

    // A reset clears the saved offset, while the running clock keeps the one it has.
    save->GenerateDefaultState();
    EXPECT_EQ(save->timeData.timeCheated, 0);
    EXPECT_EQ(clock->GetCurrentTimestamp(), START_TIME + 7200);
}

} // namespace
