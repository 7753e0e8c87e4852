/*
 * Puts mail into the server's table, or has it sent by commands, and checks what the controller
 * hands to the consumers, in which order and how often. The fixture logs a player in and binds one
 * recording consumer for each of three mail types; nothing is fetched until a test calls
 * ManualStart. Each test starts with an empty mailbox, so mails can be named by IDs counted from 1
 * in the order of posting.
 */
#include "platform/ClientTest.h"
#include "platform/mail/MailController.h"
#include "platform/mail/MailQueue.h"
#include "platform/records/SocialData.h"

namespace platform {
namespace {

using testing::ElementsAre;

struct Consumer final : Object, IMailConsumer {
    // The list belongs to the fixture and must outlive the consumer, which only points to it.
    Consumer(MailTypes type, std::vector<InMailItem>* handled) : type(type), handled(handled) {}

    MailTypes MailType() const override { return type; }
    bool IsBatchingSupported() const override { return type == MailTypes::Gift; }
    Task<bool> ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) override {
        // The second of waiting leaves a moment in which a mail is open. If the token is cancelled
        // meanwhile, the mail never reaches the list.
        co_await Delay(1, token);
        handled->push_back(mailItem);
        co_return true;
    }

    MailTypes type;
    std::vector<InMailItem>* handled;
};

class MailTest : public ClientTest {
protected:
    // The members are initialised before this body runs, so the player is logged in by now. The
    // loader comes after the bindings, since it works on the consumers bound so far.
    MailTest() {
        for (const MailTypes type : {MailTypes::Gift, MailTypes::Admin, MailTypes::Coupon}) {
            player.context->Bind<Consumer>(type, &handled).As<IMailConsumer>();
        }
        player.context->Create<MailConsumerLoader>();
    }

    void Post(int type) const {
        // The doubled braces are fmt's way of writing single ones: type 5 gives {"mail_type":5}.
        server.Query("INSERT INTO mail (player, created_on, body) VALUES (?, 0, ?)",
                     {player.userID, fmt::format(R"({{"mail_type":{}}})", type)});
    }

    std::vector<int> HandledIDs() const {
        std::vector<int> ids;
        std::ranges::transform(handled, std::back_inserter(ids), &InMailItem::id);
        return ids;
    }

    // The order of these members matters: the controller and the service are resolved from the
    // player's context, so the player must come before them.
    std::vector<InMailItem> handled;
    Player player = Play();
    Ref<MailController> controller = player.context->Resolve<MailController>();
    Ref<MailService> service = player.context->Resolve<MailService>();
};

TEST_F(MailTest, GiftsComeFirstAsABatchAndAnUnknownTypeStopsNothing) {
    // The mails get the IDs 1 to 5. The gifts, type 0, are 2 and 5 and go first, marked as read in
    // one request; 1 follows alone; 3 and 4 have no consumer and are passed over.
    for (const int type : {5, 0, 3, 77, 0}) {
        Post(type);
    }
    controller->ManualStart();
    RunFor(10);
    EXPECT_THAT(HandledIDs(), ElementsAre(2, 5, 1));
    EXPECT_THAT(proxy.Requests("POST /mailbox/read"),
                ElementsAre(testing::Field(&FaultProxy::Request::body, R"({ "mail_item_id": [2,5] })"),
                            testing::Field(&FaultProxy::Request::body, R"({ "mail_item_id": 1 })")));
    EXPECT_TRUE(Logged("No consumer registered for Social"));

    // Mail 6 waits for the next check of the mailbox, which falls between 30 and 36 seconds after
    // the start.
    Post(5);
    RunFor(20);
    EXPECT_EQ(handled.size(), 3u);
    RunFor(6);
    EXPECT_THAT(HandledIDs(), ElementsAre(2, 5, 1, 6));
}

TEST_F(MailTest, AMailThatCouldNotBeMarkedReadPaysOnce) {
    Post(5);
    Post(0);
    proxy.Spoil("POST /mailbox/read", Fault::Status(500), 16);
    // Stands in for a player who presses retry at once; without it a command that waits for the
    // player would stay there.
    player.listener->OnRequiresNoisyRetry.Add(&*player.listener, &ServerCommandListener::RetryWaiting);
    controller->ManualStart();
    RunFor(40);
    EXPECT_THAT(HandledIDs(), ElementsAre(2, 1));
    EXPECT_TRUE(Logged("Unable to mark MailItems as Read:1"));
    EXPECT_TRUE(server.Query("SELECT id FROM mail").empty());
}

TEST_F(MailTest, AMailThatWasOpenAtCleanupComesBackInTheNextGame) {
    Post(5);
    controller->ManualStart();
    // Half a second is less than the consumer's delay of one, so the mail is open when Cleanup
    // comes. The 35 seconds after it are long enough for another check, which must not happen.
    RunFor(0.5);
    controller->Cleanup();
    RunFor(35);
    EXPECT_TRUE(handled.empty());
    player.context->Create<MailConsumerLoader>();
    controller->ManualStart();
    RunFor(2);
    EXPECT_THAT(HandledIDs(), ElementsAre(1));
}

TEST_F(MailTest, OnlyAGoodCouponIsClaimed) {
    server.EditContent("coupons.json", [](Json& coupons) {
        coupons["OLD"] = Json::Parse(R"({"expires":"2025-03-14","messageText":"","giftID":"SC"})");
        coupons["ONCE"] = Json::Parse(R"({"uses":1,"messageText":"","giftID":"SC"})");
    });
    const Player bob = Play("bob", "away");
    // Bob takes the only use of ONCE, so it has to be claimed here, before the player tries it
    // below.
    EXPECT_TRUE(Await(bob.context->Resolve<MailService>()->TryClaimCouponAsync("ONCE", {})));
    EXPECT_TRUE(Await(service->TryClaimCouponAsync("LILYPAD", {})));
    // One code for each reason to refuse: claimed by this player already, expired, used up, and
    // unknown. Only the first LILYPAD may bring a mail.
    for (const char* code : {"LILYPAD", "OLD", "ONCE", "NONSENSE"}) {
        EXPECT_FALSE(Await(service->TryClaimCouponAsync(code, {}))) << code;
    }
    controller->ManualStart();
    RunFor(5);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].mailBody.miscData->reedmereCouponData->giftID, "SC|100");
}

TEST_F(MailTest, AFriendsGiftArrivesAndTheWelcomeWaitsForItsLevel) {
    // Only a friend can be sent a gift, and it comes under the name that the server knows.
    const Player bob = Play("bob", "away");
    // A gift is addressed by the ID of the saved game, not by the userID.
    const std::string gameID = std::to_string(player.account->GetLocalSaveUserGameID());
    const std::string code = Ask<FriendCodeData>(player.commands->GetFriendCode())->code;
    Run(bob.commands->AddFriend(code));
    Run(bob.commands->SetDisplayDetails("Bob", ""));
    Await(bob.context->Resolve<MailService>()->SendGiftMail(gameID, "Not Bob", "", {}));
    controller->ManualStart();
    RunFor(5);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].mailBody.senderName, "Bob");

    player.profile->level = 3;
    // The server learns of the new level only through the save, and the 70 seconds leave time for
    // another check of the mailbox.
    Save(player, 1);
    RunFor(70);
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1].mailBody.attachments->at(0).itemName, "HC");
}

} // namespace
} // namespace platform
