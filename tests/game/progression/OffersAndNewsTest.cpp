/*
 * Covers the limited offers and the news list, both of which depend on how a stored time compares
 * with START_TIME. Offers come from the save or from Sale, and are read back as icons with their
 * countdowns. News goes the longer way: Publish edits the server's content, Fetch restarts the
 * manager and waits, and Listed shows what it kept.
 */
#include "game/data/save/PlayerEventConfig.h"
#include "game/progression/LTOManager.h"
#include "game/progression/NewsManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;

class OffersTest : public ProgressionTest {
protected:
    OffersTest() {
        BindGame();
        // One offer ends at the very second the game starts, the other a second later, which pins
        // the boundary: an end equal to the present counts as over. Both must be in the save
        // before the offers' ManualStart.
        Save().shopData.activeLTOs["over"] = START_TIME;
        Save().shopData.activeLTOs["soon"] = START_TIME + 1;
        StartGame();
        offers = Get<LTOManager>();
        Await(offers->ManualStart({}));
        // Added after the start, so `changes` leaves out whatever the clearing of old offers
        // announced.
        offers->OnLTOChanged.Add(_listener.get(), [this] { ++changes; });
    }

    void Sale(const std::string& id, int64_t endTime) {
        PlayerEventConfig config;
        config.eventID = id;
        config.calendarConfig = std::make_shared<CalendarItem>();
        config.calendarConfig->endTime = endTime;
        offers->SetupLTO(config, endTime - START_TIME);
    }
    std::vector<std::string> Icons() {
        std::vector<std::string> ids;
        // CountdownFunc works out the seconds left when it is called, so the text shows the time
        // of the call to Icons.
        for (const CountingIconData& icon : offers->GetLTOIconData())
            ids.push_back(fmt::format("{} {}", icon.ID, icon.CountdownFunc()));
        return ids;
    }

    Ref<LTOManager> offers;
    int changes = 0;

private:
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

TEST_F(OffersTest, AnOfferThatEndedWhileTheGameWasClosedIsGoneAtTheStart) {
    EXPECT_THAT(Icons(), ElementsAre("soon 1"));
    EXPECT_EQ(offers->GetEndTimeForLTO("over"), -1);
}

TEST_F(OffersTest, TheOfferThatEndsLastComesFirstAndGoesWhenItsCountdownRunsOut) {
    Sale("early", START_TIME + 1000);
    Sale("late", START_TIME + 2000);
    // Setting up the same offer again counts as a change, but does not list it twice.
    Sale("late", START_TIME + 2000);
    EXPECT_EQ(changes, 3);
    EXPECT_THAT(Icons(), ElementsAre("late 2000", "early 1000", "soon 1"));

    const auto icons = offers->GetLTOIconData();
    EXPECT_TRUE(icons[0].IconSprite);
    // Index 1 is "early", as the list runs from the latest end to the soonest. The action removes
    // the offer whatever time is left, here still 1000 s.
    icons[1].OnTimeupAction(icons[1]);
    EXPECT_EQ(offers->GetEndTimeForLTO("early"), -1);
    EXPECT_EQ(changes, 4);
}

class NewsTest : public ProgressionTest {
protected:
    NewsTest() {
        StartGame();
        LogIn();
        news = Get<NewsManager>();
    }

    void Publish(const std::string& items) {
        server.EditContent("news.json", [&](Json& file) { file["game"] = Json::Parse(items); });
    }
    void Fetch() {
        news->Cleanup();
        int answered = 0;
        news->ManualStart();
        // The counter only rises while the log line is absent, so the wait gives up at the 121st
        // look without failing; the test then has to notice from the list.
        RunUntil([&] { return Logged("CheckNews") || ++answered > 120; });
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> listed;
        for (const NewsItem& item : news->NewsItems())
            listed.push_back(fmt::format("{} {}", item.id, item.titleText));
        return listed;
    }

    Ref<NewsManager> news;
};

TEST_F(NewsTest, OnlyActiveItemsThatHaveBegunAreListedNewestFirst) {
    // Doubled braces are literal ones for fmt. Item 3 lies 100 s ahead and item 4 is inactive, so
    // both drop out. Item 5 takes its place by activeOn, not by its created_on of 0: it ties with
    // item 2 at 10 s ago, and both precede item 1 at 100 s ago.
    Publish(fmt::format(R"([
        {{"id": 1, "created_on": {0}, "isActive": true, "isInternational": false, "isShareable": false,
          "bodyText": {{"en": {{"Title": "Old", "Body": "b"}}}}}},
        {{"id": 2, "created_on": {1}, "isActive": true, "isInternational": false, "isShareable": false,
          "bodyText": "not json"}},
        {{"id": 3, "created_on": {2}, "isActive": true, "isInternational": false, "isShareable": false}},
        {{"id": 4, "created_on": {0}, "isActive": false, "isInternational": false, "isShareable": false}},
        {{"id": 5, "created_on": 0, "activeOn": {1}, "isActive": true, "isInternational": false,
          "isShareable": false, "titleText": "Kept"}}])",
                        START_TIME - 100, START_TIME - 10, START_TIME + 100));
    Fetch();
    RunFor(1);
    // Item 2 is listed despite its unreadable body, only without a title.
    EXPECT_THAT(Listed(), ElementsAre("2 ", "5 Kept", "1 Old"));
    EXPECT_TRUE(Logged("Error parsing news item, this isn't valid json: not json"));
}

TEST_F(NewsTest, NewsIsNewAfterTheFirstFeedingUntilItsPageIsOpened) {
    Publish(fmt::format(R"([{{"id": 7, "created_on": {}, "isActive": true, "isInternational": false,
                             "isShareable": false}}])",
                        START_TIME - 100));
    Fetch();
    RunFor(1);
    // The item is there and unread, but the feeding tutorial is not complete, and that alone holds
    // the notice back.
    EXPECT_FALSE(news->CheckForNewNews());
    Save().tutorialData.CompleteTutorial("feedFish1");
    EXPECT_TRUE(news->CheckForNewNews());

    news->SetLastNewsItemRead();
    EXPECT_EQ(Save().newsData.lastNewsItemRead, "7");
    // No item was read before 7, so there is none to move into second place.
    EXPECT_FALSE(Save().newsData.secondLastNewsItemRead);
    // The same item fetched anew must not become new again, since the read ID is kept in the save.
    Fetch();
    RunFor(1);
    EXPECT_FALSE(news->HasNewNews());
    EXPECT_THAT(Listed(), ElementsAre("7 "));

    Publish(fmt::format(R"([{{"id": 8, "created_on": {}, "isActive": true, "isInternational": false,
                             "isShareable": false}}])",
                        START_TIME - 50));
    Fetch();
    RunFor(1);
    EXPECT_TRUE(news->HasNewNews());
}

} // namespace
} // namespace game
