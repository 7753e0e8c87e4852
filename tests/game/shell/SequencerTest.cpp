/*
 * Loads the whole game and then runs only its sequencer's clean-up, to check that nothing of it
 * goes on reacting.
 */
#include "ShellTest.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/GameCore.h"
#include "game/shell/GameLoadSequencer.h"
#include "game/shell/InputControls.h"

using namespace game;

namespace {

struct Hearing final : Object {
    void Heard() { ++heard; }
    int heard = 0;
};

/// The whole game, loaded for a new guest.
class SequencerTest : public ShellTest {
protected:
    SequencerTest() {
        // An EXPECT, because an ASSERT returns from its function and can't be used in a
        // constructor.
        EXPECT_TRUE(Await(Get<GameCore>()->StartCoreAsync(), 120));
        game = stage->FindContext("game");
    }

    Ref<Scene> game;
};

TEST_F(SequencerTest, TheCleanUpLeavesTheBusSilentAndTheKeysDead) {
    const auto hearing = std::make_shared<Hearing>();
    // Registered before the clean-up, so that the silence afterwards is the clean-up's work.
    MessagePost::Listen(MessageIDs::OnInventoryModified, hearing.get(), &Hearing::Heard);
    const Ref<InputControls> keys = game->Resolve<InputControls>();
    // Without this, keys that had never been enabled would pass the last check.
    ASSERT_TRUE(keys->IsEnabled());

    Await(game->Resolve<IGameLoadSequencer>()->Cleanup());
    MessagePost::Broadcast(MessageIDs::OnInventoryModified);
    EXPECT_EQ(hearing->heard, 0);
    EXPECT_FALSE(keys->IsEnabled());
}

} // namespace
