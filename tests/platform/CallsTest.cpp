/*
 * Plays a player's calls to the server one after another and checks each answer, either through a
 * second player or by querying the server's tables. Ask is used where the command itself must
 * succeed, even if its answer carries an error; Run is used where the command may end otherwise,
 * as with an outdated token. Lifetimes are tested by skipping the loop's clock, so the order of
 * skips and calls matters. Two players in one test are kept apart by their device names, "home" by
 * default and "away" for the other.
 */
#include "engine/io/Files.h"
#include "platform/ClientTest.h"
#include "platform/Device.h"
#include "platform/commands/BasicCommands.h"
#include "platform/settings/PlatformSettingsData.h"

namespace platform {
namespace {

using testing::ElementsAre;
using Tokens = CorvaneLoginGetOAuthTokenData;

class CallsTest : public ClientTest {
protected:
    // A refused grant still counts as a successful command here, so callers read error or
    // error_description from the answer. The credential and both tokens are added to secrets on
    // the way.
    std::shared_ptr<Tokens> Grant(const Player& player, const std::string& grantType,
                                  const std::string& credential) {
        auto tokens =
            Ask<Tokens>(player.commands->LoginCorvaneGetOAuthToken(EMAIL, credential, "local", grantType));
        secrets.insert({credential, tokens->access_token, tokens->refresh_token});
        // A refused grant can leave its tokens empty, and an empty string is no secret to keep in
        // the set.
        secrets.erase("");
        return tokens;
    }

    // The userId is the same made-up one for each caller, so when two logins give the same
    // user_id, it is the access token that has found the player.
    std::shared_ptr<LoginData> LogInByEmail(Player& player, const std::string& accessToken) {
        return LogIn(
            player,
            {.userId = "fresh", .socialType = AccountTypes::CORVANE_LOGIN, .access_token = accessToken});
    }

    // The signs +, & and = have a meaning of their own in a query or form body, so an address sent
    // without escaping would arrive changed.
    static inline const std::string EMAIL = "a+b&c=d@x.io";
};

TEST_F(CallsTest, EmailLoginByLinkFindsTheSamePlayerAgain) {
    Player player = Start();
    const auto poll = [&] {
        return Ask<CorvaneLoginGetCodeData>(player.commands->LoginCorvaneGetCode(EMAIL))->code;
    };
    // An address without an @ is turned down in the answer's error field, while blanks around a
    // good one are cut off.
    EXPECT_EQ(Ask<CorvaneLoginData>(player.commands->LoginCorvane("nobody"))->error, "validation");
    EXPECT_EQ(Ask<CorvaneLoginData>(player.commands->LoginCorvane("  " + EMAIL + " "))->player_id, EMAIL);
    // 15 * 60 is 900 seconds, by which time the link has run out and opening it gives 410.
    loop.Skip(15 * 60);
    EXPECT_EQ(server.OpenLoginLink(), 410);

    Run(player.commands->LoginCorvane(EMAIL));
    const std::filesystem::directory_iterator outbox(server.Options().dataFolder / "outbox");
    EXPECT_THAT(Files::Read(outbox->path()).value(), testing::HasSubstr(server.LoginLink()));
    // The code exists only once the link has been opened, and the link opens once: 200 the first
    // time, 410 the second.
    EXPECT_EQ(poll(), std::nullopt);
    EXPECT_EQ(server.OpenLoginLink(), 200);
    EXPECT_EQ(server.OpenLoginLink(), 410);

    // Another game that asks for the code of the same address gets none: it did not ask for the link.
    const Player other = Start("away");
    EXPECT_EQ(Ask<CorvaneLoginGetCodeData>(other.commands->LoginCorvaneGetCode(EMAIL))->code, std::nullopt);

    const std::string code = poll().value();
    const auto tokens = Grant(player, "authorization_code", code);
    // The code is spent by the first grant: a second grant with it is refused, and polling gives
    // no code any more.
    EXPECT_EQ(Grant(player, "authorization_code", code)->error, "invalid_request");
    EXPECT_EQ(poll(), std::nullopt);
    const auto login = LogInByEmail(player, tokens->access_token);
    EXPECT_EQ(Ask<CorvaneBindData>(player.commands->BindCorvane(tokens->access_token))->account_id,
              login->userAccount.account_id);
    EXPECT_EQ(Load(player)->DataAs<ReturnedUserData>()->user->email, EMAIL);

    // Skipping the whole lifetime makes the access token stale. Run is needed for the next call,
    // because Ask would count the 401 as a failure of the test.
    loop.Skip(tokens->expires_in);
    EXPECT_EQ(Run(player.commands->BindCorvane(tokens->access_token))->Data()->statusCode, 401);
    const auto renewed = Grant(player, "refresh_token", tokens->refresh_token);
    // The renewed token must lead to the player of the first login, not to a new one.
    EXPECT_EQ(LogInByEmail(player, renewed->access_token)->userAccount.user_id, login->userAccount.user_id);
}

TEST_F(CallsTest, AGuestCanAddAnAccountWithAPassword) {
    server->SetPassword(EMAIL, "reed & rush");
    const Player guest = Play();
    EXPECT_THAT(Grant(guest, "password", "not that one")->error_description, testing::HasSubstr("Invalid"));
    const UserAccountStruct account{.account_type = AccountTypes::CORVANE_LOGIN,
                                    .access_token = Grant(guest, "password", "reed & rush")->access_token};
    // Grant has stored the password as typed; this is the same password in its percent-encoded
    // form, which it takes in a URL or form body.
    secrets.insert("reed%20%26%20rush");

    EXPECT_FALSE(Ask<EmptyData>(guest.commands->AddAccount(account))->HasErrors());
    EXPECT_THAT(Ask<GetAccountsData>(guest.commands->GetAccounts())->GetAccountTypes(),
                ElementsAre(AccountTypes::GUEST, AccountTypes::CORVANE_LOGIN));
    Player other = Play("bob", "away");
    // The account already belongs to the guest, so bob cannot add it, yet logging in with its
    // token from bob's device gives the guest's player.
    EXPECT_THAT(Ask<EmptyData>(other.commands->AddAccount(account))->errors,
                ElementsAre(Errors::ERROR_SOCIAL_ACCOUNT_EXISTS_UNMOVABLE));
    EXPECT_EQ(LogInByEmail(other, *account.access_token)->userAccount.user_id, guest.userID);
}

TEST_F(CallsTest, RecoveryListsOnlyThisDevicesGuests) {
    const Player player = Play();
    player.profile->level = 5;
    Save(player, 1);
    Play("bob", "away");
    // Changed after the save and never sent. The server must therefore answer with 5, and the 9
    // checked below shows that the recovery leaves the running game alone.
    player.profile->level = 9;

    const auto found = Ask<RecoveredUserData>(
        player.commands->RecoverUser(player.context->Resolve<Device>()->uniqueIdentifier));
    ASSERT_EQ(found->users.size(), 1u);
    EXPECT_EQ(found->users[0].userAccount.account_id, "ann");
    EXPECT_EQ(found->users[0].userGame->Level(), 5u);
    EXPECT_EQ(player.profile->level, 9u);
    // The recovery is the last request made, and it must go out without the access token, although
    // this player is logged in.
    EXPECT_FALSE(proxy.Requests().back().headers.contains("Authorization"));
}

TEST_F(CallsTest, SettingsSessionAndNewsFollowTheClockAndTheContent) {
    const Player player = Play();
    loop.Skip(1000);
    const CommandPtr command = player.commands->GetSettings();
    // Settings() belongs to the command's own class and not to its answer, so the command is kept
    // in a variable and cast after the run.
    const auto settings = static_cast<GetSettings&>(*Run(command)).Settings();
    EXPECT_EQ(settings->time, START_TIME + 1000);
    EXPECT_TRUE(settings->settings.platformSettings.brennock.has_value());
    EXPECT_EQ(Ask<SessionData>(player.commands->GetSession())->time, START_TIME + 1000);

    NewsItem item = Ask<NewsData>(player.commands->CheckNews())->newsItems.at(0);
    item.CacheLocalisedText("de");
    EXPECT_EQ(item.localisedBody,
              Ask<GlobalNewsData>(player.commands->CheckGlobalNews())->globalNewsItems.at(0).body);
    EXPECT_TRUE(
        Ask<SubscriptionData>(player.commands->SubscribeToNewsletterWithListID(EMAIL, "en", 12))->success);
    EXPECT_FALSE(Ask<SubscriptionData>(player.commands->SubscribeToNewsletter("nobody", "en"))->success);
}

TEST_F(CallsTest, CurrencyIsPerPlayerAndCountersAreShared) {
    const Player ann = Play();
    const Player bob = Play("bob", "away");
    EXPECT_EQ(Ask<HCTransactionData>(ann.commands->SpendHC("hurry", 5, 1))->current_hc, -5);
    // The opening balance replaces what was there: after the spend left -5 the result is 30, not
    // 25.
    EXPECT_EQ(Ask<HCTransactionData>(ann.commands->InitialiseHCBalance("start", 30))->current_hc, 30);
    EXPECT_EQ(Ask<HCTransactionData>(bob.commands->AddHC("gift", 7, 1))->current_hc, 7);

    // The quotes and the SQL would break a query or a JSON text put together by hand; the key must
    // come through as plain data.
    const std::string key = "fish\"'; DROP TABLE counters; --";
    Run(ann.commands->PublicCounterIncrement(key, 2));
    // Ann's 2 and bob's 3 add up to 5 under one key, while a key that nobody has raised reads 0.
    EXPECT_EQ(Ask<PublicCounterData>(bob.commands->PublicCounterIncrement(key, 3))->counter.counter_value, 5);
    EXPECT_EQ(Ask<PublicCounterData>(ann.commands->PublicCounterCheck("other"))->counter.counter_value, 0);
    EXPECT_EQ(Ask<PublicCountersListData>(ann.commands->PublicCountersCheckAll())->GetCounterValue(key), 5);
}

TEST_F(CallsTest, FriendsAreMadeByCodeAndPartedOnBothSides) {
    const Player ann = Play();
    const Player bob = Play("bob", "away");
    ann.profile->level = 6;
    // Bob sees ann's level as the server has it, so the 6 must be saved before he asks for his
    // friends.
    Save(ann, 1);
    Run(ann.commands->SetDisplayDetails("Ann", "newt"));
    const std::string code = Ask<FriendCodeData>(ann.commands->GetFriendCode())->code;

    EXPECT_THAT(Ask<EmptyData>(ann.commands->AddFriend(code))->errors,
                ElementsAre(Errors::ERROR_INVALID_FRIEND_CODE));
    EXPECT_FALSE(Ask<EmptyData>(bob.commands->AddFriend(code))->HasErrors());
    EXPECT_THAT(Ask<EmptyData>(bob.commands->AddFriend(code))->errors,
                ElementsAre(Errors::ERROR_DUPLICATED_FRIEND));
    // Ann's try with her own code and bob's second try do not count as uses.
    EXPECT_EQ(Ask<FriendCodeData>(ann.commands->GetFriendCode())->num_uses, 1);

    const FriendData found = Ask<FriendsData>(bob.commands->GetFriends())->friends.at(0);
    EXPECT_EQ(found.display_name, "Ann");
    EXPECT_EQ(found.publicData->GetLevel(), 6u);
    Run(bob.commands->RemoveFriend(found.id));
    EXPECT_TRUE(Ask<FriendsData>(ann.commands->GetFriends())->friends.empty());
}

TEST_F(CallsTest, ErasingAPlayerLeavesNoRowOfTheirs) {
    server->SetPassword(EMAIL, "reed & rush");
    Player player = Start();
    LogInByEmail(player, Grant(player, "password", "reed & rush")->access_token);
    Load(player);
    Save(player, 3);
    player.client->LogError({.msg = "oops"});
    // The calls are there to leave rows behind in different tables. They run in the order of the
    // list, so the erasure has to stay last.
    for (const CommandPtr& command :
         {player.commands->AddHC("gift", 1), player.commands->CouponRedeem("LILYPAD"),
          player.commands->GetFriendCode(), player.commands->SubscribeToNewsletter(EMAIL, "en"),
          player.commands->EraseAccountData()}) {
        EXPECT_FALSE(Ask<ReturnedData>(command)->HasErrors());
    }
    // Each branch selects its own number, so a leftover shows its table: a result of 5 would mean
    // a row in ledger. A new table that holds player data needs a branch here.
    EXPECT_THAT(
        server.Query("SELECT 1 FROM players UNION SELECT 2 FROM accounts UNION SELECT 3 FROM devices"
                     " UNION SELECT 4 FROM sessions UNION SELECT 5 FROM ledger UNION SELECT 6 FROM mail"
                     " UNION SELECT 7 FROM redemptions UNION SELECT 8 FROM friend_codes"
                     " UNION SELECT 9 FROM subscriptions UNION SELECT 10 FROM reports"
                     " UNION SELECT 11 FROM email_accounts UNION SELECT 12 FROM email_tokens"),
        testing::IsEmpty());
    // The session went with the player, so the next call of this client ends in Restart.
    EXPECT_EQ(Run(player.commands->CheckNews())->Status(), ServerCommandStatus::Restart);
}

} // namespace
} // namespace platform
