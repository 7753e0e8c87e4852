#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "login/LoginCore.h"
#include "login/persistence/AccountProvider.h"
#include "login/persistence/PersistenceManager.h"
#include "platform/PlatformServer.h"
#include "platform/ServerConstants.h"
#include "support/PlatformTest.h"
#include "support/TestSave.h"

namespace login {

/// The base provider, with a say over whether the player has begun to play.
class TestAccountProvider final : public AccountProvider {
public:
    bool IsGameProgressStarted() override { return progressStarted; }
    bool GetIsSaveDataUnusualAndProbablyBroken() override { return broken; }

    static inline bool progressStarted = true;
    static inline bool broken = false;
};

/// The login of a whole game on one device, against the real server: the services are bound as the
/// game binds them, and the player answers the real screens.
class LoginTest : public PlatformTest {
protected:
    LoginTest();

    /// Starts the program on the device, with whatever an earlier run left in its data folder, and
    /// begins signing in.
    void Launch();
    /// Ends the program, keeping the files, and launches it again.
    void Relaunch();

    /// Whether the screen's scene is loaded.
    bool Shows(const std::string& screen) const;
    void WaitFor(const std::string& screen, double limit = 60);
    Ref<Node> Find(const std::string& screen, const std::string& node) const;
    /// Clicks a button of a screen, as the player would.
    void Tap(const std::string& screen, const std::string& node);
    void Type(const std::string& screen, const std::string& field, const std::string& text);

    /// Waits for the sign-in to end, and gives whether the player is logged in.
    bool FinishLogin(double limit = 120);
    /// Logs in as a new guest: new game, then consent.
    void PlayNewGuest();
    /// Saves now, through the running save loop.
    bool Save();

    /// The player's buckets that the server holds; null when it holds no player.
    Json ServerSave() const;
    int64_t CoinsOnServer() const;

    Ref<LoginCore> core;
    Ref<AccountProvider> account;
    Ref<PersistenceManager> persistence;
    Ref<TestGameData> game;
    std::shared_ptr<ServerConstants> constants;
    Task<bool> login = Completed(false);
    std::vector<std::string> links;

private:
    Subscription _links;
};

} // namespace login
