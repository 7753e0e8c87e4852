/*
 * Follows mail from the server's table to the dialog and on to the player's balances. A test
 * inserts rows, calls ManualStart and goes through the dialogs in turn: Shown waits for one that
 * can be pressed, and Close dismisses it and waits until its view is gone. Rewards are given and
 * mail is marked read only after a dialog closes, so balances and unread mail are compared around
 * that moment. The proxy's record tells which requests the game made.
 */
#include "engine/render/text/RichText.h"
#include "engine/ui/Button.h"
#include "foundation/FoundationCore.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"
#include "game/mail/MailConsumers.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/InputControls.h"
#include "game/shell/Screens.h"
#include "game/world/WorldTest.h"
#include "platform/Installers.h"
#include "platform/mail/MailController.h"
#include "platform/mail/MailQueue.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::Field;

/// The game's consumers over the real mailbox of a signed-in guest, with the dialog that shows the mail.
class MailConsumerTest : public WorldTest {
protected:
    // The screens, the mailbox and the consumers are bound before the world starts; the game's
    // start and the sign-in follow, and only then are the dialog and the mailbox fetched.
    MailConsumerTest() {
        BindScreens(Root());
        Root().Bind<PopupLimiter>();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<RewardItemFactory>(Template<RewardItem>{"RewardItemTemplate"});
        Root().Bind<DialogPopupController>();
        std::make_shared<MailSystemInstaller>()->InstallBindings(Root());
        // No test asks for the loader, so it is made eagerly instead of on first use.
        Root().Bind<MailConsumerLoader>().Eager();
        Root().Bind<AdminMailConsumer>().As<IMailConsumer>();
        Root().Bind<CouponMailConsumer>().As<IMailConsumer>();
        Root().Bind<GiftMailConsumer>().As<IMailConsumer>();
        Root().Bind<DefaultMailConsumer>().As<IMailConsumer>();
        StartWorld();
        // With the game's texts, for the thanks of a gift.
        Await(Get<FoundationCore>()->StartGame());
        LogIn();
        dialog = Get<DialogPopupController>();
        mail = Get<MailController>();
    }

    // Inserts one mail for each player on the server, which here is the signed-in guest. The body
    // is passed as a parameter, so its quotes need no escaping.
    void Post(const std::string& body) const {
        server.Query("INSERT INTO mail (player, created_on, body) SELECT id, 0, ? FROM players", {body});
    }
    // A mail that has been read is gone from the table, so the rows left are the unread ones.
    size_t Unread() const { return server.Query("SELECT id FROM mail").size(); }

    /// The dialog that is up, once it can be pressed.
    Ref<DialogPopupView> Shown() {
        RunUntil([&] { return dialog->View() && dialog->View()->ConfirmButton->GetNode().IsActive(); }, 10);
        return dialog->View();
    }
    /// Back, which gives as much as the confirm button does, without the flight of the rewards to counters
    /// that no HUD shows here.
    void Close() {
        // Holding this view lets the wait end when that very dialog is gone, so a following Shown
        // cannot return it again.
        const Ref<DialogPopupView> view = Shown();
        Get<InputControls>()->BackButton().Performed.Raise();
        RunUntil([&] { return !view; }, 10);
    }

    int64_t Coins() { return Save().userData.softC; }
    int64_t Diamonds() { return Save().userData.hardC; }

    Ref<DialogPopupController> dialog;
    Ref<MailController> mail;
};

TEST_F(MailConsumerTest, AMessagePaysWhatItCanOnceTheDialogClosesAndOnlyOnce) {
    // HC is paid in diamonds and SC in coins. The amount may stand in the name: SC|7 with a
    // quantity of 1 gives 7 coins.
    Post(R"({"mail_type": 5, "message": "Welcome to the pond!", "attachments": [
        {"item_name": "HC", "item_quantity": 10}, {"item_name": "NOPE", "item_quantity": 1},
        {"item_name": "S001", "item_quantity": 1}, {"item_name": "SC|7", "item_quantity": 1}]})");
    const int64_t coins = Coins();
    const int64_t diamonds = Diamonds();
    mail->ManualStart();

    const Ref<DialogPopupView> view = Shown();
    EXPECT_EQ(view->MessageText->GetCurrentText(), "Welcome to the pond!");
    EXPECT_FALSE(view->CancelButton->GetNode().IsActive());
    EXPECT_EQ(Diamonds(), diamonds);
    Close();
    RunFor(2);

    // The unreadable and the unstorable are left out with a warning; the rest are given, and the mail is
    // read.
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(Coins(), coins + 7);
    EXPECT_TRUE(Logged("Unable to give Reward:NOPE"));
    EXPECT_TRUE(Logged("Unable to give Reward:S001"));
    EXPECT_EQ(Unread(), 0u);
    // Exactly one request: the diamonds are earned through the server, while the coins add nothing
    // to this route.
    EXPECT_THAT(
        proxy.Requests("POST /hc/earn"),
        ElementsAre(Field(&FaultProxy::Request::body, testing::HasSubstr(R"("source":"AdminMail")"))));

    RunFor(40);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(Diamonds(), diamonds + 10);
}

// The banner over a player's mail names the player, as the server knows them, and their words are shown as
// written; the game's own mail has no banner and keeps its markup.
TEST_F(MailConsumerTest, APlayersMailSaysWhoSentItAndCannotDressUpAsTheGames) {
    const auto send = [&](const std::string& sender, const std::string& body) {
        server.Query("INSERT INTO mail (player, sender, created_on, body) SELECT id, ?, 0, ? FROM players",
                     {sender, body});
    };
    send("friend-1",
         R"({"mail_type": 1, "message": "<b>Claim</b> your prize", "sender_name": "The <i>team</i>"})");
    send("friend-2", R"({"mail_type": 1, "message": "Hello"})");
    Post(R"({"mail_type": 5, "message": "<b>Welcome</b>"})");
    mail->ManualStart();
    struct Shows {
        std::string title;
        std::string message;
    };
    // Taken from RichText and not spelled out, so the expected texts follow its form of escaping.
    // Only the opening bracket is replaced; the closing ones stay.
    const std::string lt = RichText::Escape("<");
    // The dialogs come in the order of posting. The second mail has no sender_name, so its title
    // speaks of another player.
    for (const Shows& expected :
         {Shows{"From the player The " + lt + "i>team" + lt + "/i>", lt + "b>Claim" + lt + "/b> your prize"},
          Shows{"From another player", "Hello"}, Shows{"", "<b>Welcome</b>"}}) {
        const Ref<DialogPopupView> view = Shown();
        EXPECT_EQ(view->TitleText->GetCurrentText(), expected.title);
        EXPECT_EQ(view->MessageText->GetCurrentText(), expected.message);
        if (view->TitleBanner)
            EXPECT_EQ(view->TitleBanner->IsActive(), !expected.title.empty());
        Close();
    }
}

TEST_F(MailConsumerTest, ACouponGivesItsGiftInPlaceOfTheAttachments) {
    struct Case {
        std::string giftID;
        int64_t coins;
        int64_t diamonds;
    };
    // The bar parts an item from its quantity: HC|50 gives 50 diamonds, and SC without a number
    // gives 1 coin. Neither adds the 3 coins attached to the mail.
    const std::vector<Case> coupons{
        {"HC|50", 0, 50},
        {"", 3, 0},
        {"SC", 1, 0},
        // Two bars make one identifier, which no item reads: the mail is still done with.
        {"SC|1|2", 0, 0},
    };
    for (const Case& coupon : coupons)
        Post(fmt::format(R"({{"mail_type": 6, "attachments": [{{"item_name": "SC", "item_quantity": 3}}],
                              "data": {{"Brennock": {{"messageText": "For you", "giftID": "{}"}}}}}})",
                         coupon.giftID));
    mail->ManualStart();
    for (const Case& coupon : coupons) {
        SCOPED_TRACE(coupon.giftID);
        const int64_t coins = Coins();
        const int64_t diamonds = Diamonds();
        const size_t unread = Unread();
        EXPECT_EQ(Shown()->MessageText->GetCurrentText(), "For you");
        Close();
        // The mail is marked read some time after the dialog closes, even when the coupon gives
        // nothing, so the balances are compared once the count has fallen.
        RunUntil([&] { return Unread() < unread; }, 10);
        EXPECT_EQ(Coins(), coins + coupon.coins);
        EXPECT_EQ(Diamonds(), diamonds + coupon.diamonds);
    }
    // Only the first coupon gives diamonds, hence one request for the four mails.
    EXPECT_THAT(proxy.Requests("POST /hc/earn"),
                ElementsAre(Field(&FaultProxy::Request::body, testing::HasSubstr(R"("source":"Coupon")"))));
}

TEST_F(MailConsumerTest, GiftsAreThankedForOneByOneAndReadTogether) {
    Post(
        R"({"mail_type": 0, "sender_name": "Ann", "attachments": [{"item_name": "HC", "item_quantity": 9}]})");
    Post(R"({"mail_type": 0, "sender_name": "Bo"})");
    const int64_t diamonds = Diamonds();
    mail->ManualStart();
    for (int gift = 0; gift < 2; ++gift) {
        EXPECT_EQ(Shown()->MessageText->GetCurrentText(), "A friend sent their best wishes for your pond!");
        // Closing the first thanks does not mark its mail read; both wait for the second, and one
        // request then covers them.
        EXPECT_EQ(Unread(), 2u);
        Close();
    }
    RunUntil([&] { return Unread() == 0; }, 10);
    EXPECT_EQ(proxy.Requests("POST /mailbox/read").size(), 1u);
    // The 9 HC attached to the first gift are not paid out.
    EXPECT_EQ(Diamonds(), diamonds);
}

TEST_F(MailConsumerTest, AMailWhoseDialogIsCutShortGivesNothingAndStaysUnread) {
    Post(
        R"({"mail_type": 1, "message": "A shell", "attachments": [{"item_name": "SC", "item_quantity": 4}]})");
    const int64_t coins = Coins();
    mail->ManualStart();
    Shown();
    // Stops the mailbox while the dialog is still up. This takes the dialog down without counting
    // as a press, so the 4 coins are not given and the mail can be shown another time.
    mail->Cleanup();
    RunFor(2);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Unread(), 1u);
}

} // namespace
} // namespace game
