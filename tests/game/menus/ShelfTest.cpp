/*
 * Opens the web shelf, the ability overlay and the early access notice through their controllers
 * and checks what follows from each message, tap or wait. The fixture fills the tables, binds the
 * controllers, starts the world and catches outgoing links. A test then opens a menu, speaks as
 * the page or as another origin, and lets time run until the controller shows the result. Effects
 * are read from the view's address, the log, the sounds, the caught links and the player's data.
 * Waiting and counting share one log, so it is cleared between loads.
 */
#include "game/menus/Shelf.h"

#include "desktop/ShelfWebPage.h"
#include "engine/io/Links.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"
#include "game/menus/ChildMenus.h"
#include "game/menus/EarlyAccess.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/decor/DecorCollection.h"
#include "game/progression/decor/DecorManager.h"
#include "login/CoroutineManager.h"

namespace game {
namespace {

/// Counts the broadcasts of one message.
class Counter final : public Object {
public:
    void Hear() { ++heard; }
    int heard = 0;
};

/// The shelf and the ability overlay over the pond's rules, with the page that a desktop draws.
class MenusTest : public HudTest {
protected:
    MenusTest() {
        // The only decoration in the table is the keepsake that the page's EAR_claimed message
        // gives; Discovered and Kept look it up by this id.
        decor = R"([{"id": "I_D2_999", "setID": "D2999", "rarity": "Common", "yieldType": "SC", "yield": 5,
                     "cooldown": 60, "decorYieldCategory": "Currency", "displayOrder": 1}])";
        decorSets = R"([{"id": "D2999", "displayOrder": 1}])";
        BindGame();
        Root().Bind<DecorManager>();
        Root().Bind<DecorCollection>();
        Root().Bind<PopupLimiter>();
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<RewardItemFactory>(Template<RewardItem>{"RewardItemTemplate"});
        Root().Bind<DialogPopupController>();
        Root().BindInstance(Root().CreateNode("Routines")->Add<CoroutineManager>());
        Root().Bind<ShelfController>();
        Root().Bind<AbilityMenuController>();
        Root().Bind<EarlyAccessController>();
        StartWorld();
        Get<DecorCollection>()->ManualStart();
        // Addresses that the game opens land in the opened list, so a test can count them.
        links =
            Links::Intercept().Subscribe([this](const std::string& address) { opened.push_back(address); });
    }

    /// Opens the shelf at its news page and waits for the page.
    Ref<ShelfView> OpenShelf() {
        Await(Get<ShelfController>()->OpenNewsPage({}));
        const Ref<ShelfView> view = Get<ShelfController>()->View();
        WaitForPage(view);
        return view;
    }

    void WaitForPage(const Ref<ShelfView>& view) {
        // The log line is the sign of a finished load; the wait gives up after 10.
        RunUntil([&] { return Logged("[webview] PAGE LOADED SUCCESSFULLY"); }, 10);
        // Without this the line of the load just seen would still be there, and the next wait
        // would end at once. It also means that Count sees only what was logged after the latest
        // load.
        log.clear();
        page = view->WebView().As<desktop::ShelfWebPage>();
    }

    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    int Count(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            log, [&](const engine::LogLine& line) { return line.text.find(text) != line.text.npos; }));
    }

    bool Discovered() { return Get<CollectionManager>()->IsDecorDiscovered("I_D2_999"); }
    // Counts records rather than asking whether there is one, so a keepsake given twice would show
    // as 2.
    int Kept() {
        return static_cast<int>(std::ranges::count(Get<DecorManager>()->GetDecorObjectsInInventory(),
                                                   "I_D2_999",
                                                   [](const auto& record) { return record->speciesID; }));
    }

    Ref<desktop::ShelfWebPage> page;
    std::vector<std::string> opened;
    // Declared after the opened list and therefore destroyed before it, as the callback behind
    // this subscription appends to that list.
    Subscription links;
};

TEST_F(MenusTest, TheShelfHearsOnlyItsOwnSiteAndOpensOnlyWebAddresses) {
    const Ref<ShelfView> view = OpenShelf();
    EXPECT_EQ(view->Url(),
              "https://reedmere.example/shelf4/news?game=Reedmere&platform=ios&cansub=true&extras=EAR");
    EXPECT_EQ(ShelfView::OriginOf(view->BaseUrl()), "https://reedmere.example");

    // One message to the shelf: the origin it claims to come from, its text, and whether a link
    // should open.
    struct Case {
        std::string origin;
        std::string data;
        bool opens;
    };
    const std::string site = "https://reedmere.example";
    // The second row shows that the origin is compared without regard to case, and that a plain
    // http address on another site may be opened. The refused rows differ from an accepted one in
    // the address, in the form of the command or in the origin.
    for (const Case& c : std::vector<Case>{
             {site, "[openExternalLink]https://reedmere.example/games/quenby", true},
             {"HTTPS://Reedmere.Example", "[openExternalLink]http://example.org/page", true},
             {site, "[openExternalLink]file:///etc/passwd", false},
             {site, "[openExternalLink]javascript:alert(1)", false},
             {site, "[openExternalLink]https://example.org/\nrm -rf ~", false},
             {site, "openExternalLink https://example.org", false},
             // Another site, one that only borrows the name, and one that hides behind a user name.
             {"https://evil.example", "[openExternalLink]https://example.org", false},
             {"https://reedmere.example.evil.example", "[openExternalLink]https://example.org", false},
             {"https://reedmere.example@evil.example", "[openExternalLink]https://example.org", false},
             {"", "[openExternalLink]https://example.org", false},
         }) {
        // Each row is judged by its own message alone; a link left over from the row before would
        // count as opened here.
        opened.clear();
        view->HandleMessage({c.origin, c.data});
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.origin << " " << c.data;
    }

    // A foreign site cannot grant the reward either.
    view->HandleMessage({"https://evil.example", "[special]EAR_claimed"});
    // Gives a claim time to take effect before its absence is checked. An accepted claim also
    // closes the shelf, so a shelf that is still loaded is a second sign that this one was
    // ignored.
    RunFor(0.1);
    EXPECT_FALSE(Discovered());
    EXPECT_TRUE(Get<ShelfController>()->IsLoaded());
}

TEST_F(MenusTest, ThePagesOwnMessagesReachTheShelfOnceEachAcrossItsLoads) {
    // Together with the three requests below, this makes four loads of one view. Listeners added
    // anew by each load would make the page's log message appear more than once.
    const Ref<ShelfView> view = OpenShelf();
    // The page asks for other pages; each load goes through the same listeners.
    for (const char* next : {"home", "about", "3"}) {
        page->PostMessage(std::string("[openPageInWebview]") + next);
        WaitForPage(view);
    }
    // The request for "3" was the last one, and it ended at the news page: a page can be asked for
    // by number as well as by name.
    EXPECT_EQ(page->Page(), "news");
    page->PostMessage("[log]hello from the page");
    EXPECT_EQ(Count("[webview] hello from the page"), 1);

    page->PostMessage("[gameVisited]Quenby");
    page->PostMessage("[gameVisited]Nowhere");
    // A game that the lookup knows and one that it does not each leave their own line, which tells
    // the two outcomes apart.
    EXPECT_EQ(Count("Quenby reward already claimed"), 1);
    EXPECT_EQ(Count("Couldn't find game Nowhere in gameName lookup"), 1);

    // A name that is not a page opens the page's base address.
    page->PostMessage("[openPageInWebview]News");
    WaitForPage(view);
    // "News" with a capital does not match the page "news", so the address has no page part, while
    // its query stays the same.
    EXPECT_EQ(view->Url(),
              "https://reedmere.example/shelf4?game=Reedmere&platform=ios&cansub=true&extras=EAR");
}

TEST_F(MenusTest, TheKeepsakeIsGivenOnceAndTheShelfClosesEachTime) {
    Ref<ShelfView> view = OpenShelf();
    page->PostMessage("[special]EAR_claimed");
    // The closing of the shelf is taken as the sign that the claim was handled; the collection is
    // read after it.
    RunUntil([&] { return !Get<ShelfController>()->IsLoaded(); }, 5);
    EXPECT_TRUE(Discovered());
    EXPECT_EQ(Kept(), 1);

    // The page offers it no more, and a claim sent all the same gives nothing.
    view = OpenShelf();
    // The first opening had extras=EAR in its address; with the keepsake discovered, the same
    // place reads none.
    EXPECT_TRUE(view->Url().ends_with("extras=none"));
    page->PostMessage("[special]EAR_claimed");
    RunUntil([&] { return !Get<ShelfController>()->IsLoaded(); }, 5);
    // The second claim closed the shelf like the first, but the count stays at 1.
    EXPECT_EQ(Kept(), 1);
}

TEST_F(MenusTest, AnAddressThatIsNoAddressNeverReachesTheServer) {
    OpenShelf();
    page->PostMessage("[emailEntered]not an address");
    // The refusal shows in three places: a popup opens, a line goes to the log, and the shelf is
    // no longer loaded once the popup is up.
    RunUntil([&] { return Get<DialogPopupController>()->IsShowing(); }, 5);
    EXPECT_TRUE(Logged("The address for the newsletter is not valid"));
    EXPECT_FALSE(Get<ShelfController>()->IsLoaded());
}

TEST_F(MenusTest, ALoadThatNeverEndsIsTriedAgainWithLongerWaitsAndThenOwnedUpTo) {
    // A page that takes far longer than any wait.
    std::string page = Content::ReadText(Content::Require("templates", "ShelfWebView", ".xml"));
    // Replaces the 14 characters of the tag's opening, its space included, and puts them back with
    // a load time added. The template must contain exactly this opening: if it were not found,
    // replace would throw. The string hides the fixture's member of the same name.
    page.replace(page.find("<ShelfWebPage "), 14, "<ShelfWebPage loadSeconds=\"1000\" ");
    AddContent("templates/menus/ShelfWebView.xml", page);

    // Not awaited, because the test watches the time-outs from the moment the view exists.
    Get<ShelfController>()->OpenNewsPage({}).Forget();
    RunUntil([&] { return static_cast<bool>(Get<ShelfController>()->View()); }, 5);
    const Ref<ShelfView> view = Get<ShelfController>()->View();
    const Ref<Node> panel = view->GetNode().FindDescendant("Timeout");
    // Each reload waits as long as the load before it had, and the wait after it a second longer, up to
    // six; from the fourth time-out on, the panel owns up.
    struct Timeout {
        double waited;
        int retryTime;
    };
    // Each wait equals the retry time of the row before: the first row reads 3 and the second
    // waits 3, the second reads 4 and the third waits 4. The last two rows both read 6, where the
    // growth stops.
    const std::vector<Timeout> timeouts{{3, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 6}};
    for (size_t index = 0; index < timeouts.size(); ++index) {
        const auto [expected, retryTime] = timeouts[index];
        EXPECT_EQ(view->RetryTime(), retryTime);
        // Index 4 is reached after four time-outs, so the panel is hidden in the first four rows
        // and shown in the fifth.
        EXPECT_EQ(panel->IsActive(), index >= 4) << index;
        const std::string line = "RE-CREATING WEBVIEW..." + std::to_string(retryTime);
        double waited = 0;
        // Time moves in steps of 0.05, which keeps the measured wait within the tolerance of 0.1
        // below. The limit of 10 ends the loop if the line never comes, and the count of 1 then
        // fails.
        while (Count(line) == 0 && waited < 10) {
            RunFor(0.05);
            waited += 0.05;
        }
        // The first wait also holds the screen's own loading.
        if (index > 0)
            EXPECT_NEAR(waited, expected, 0.1) << index;
        EXPECT_EQ(Count(line), 1) << index;
        // The fourth and fifth rows look for the same text, ending in 6; an old line would end the
        // fifth wait before it began.
        log.clear();
    }
    EXPECT_TRUE(panel->IsActive());
    // After all the reloads the view still asks for the news page, not for the base address.
    EXPECT_TRUE(view->Url().find("/news?") != std::string::npos);
}

TEST_F(MenusTest, TheShelfButtonWaitsForLevelFourAndItsBadgeForTheFirstLook) {
    AddContent(
        "templates/TestShelfButton.xml",
        R"(<Node name="Shelf"><Button/><ShelfButton attentionBadge="#Badge"/><Node name="Badge"/></Node>)");
    const Ref<Node> button = Instantiate("TestShelfButton", Root().CreateNode("Hud"));
    const Ref<Node> badge = button->Find("Badge");
    EXPECT_FALSE(button->IsActive());
    // The badge reports its own state, even while the node that holds it is inactive.
    EXPECT_TRUE(badge->IsActive());

    // Level 3 is the last one that keeps the button hidden, and 4 the first that shows it.
    MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, 3);
    EXPECT_FALSE(button->IsActive());
    MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, 4);
    EXPECT_TRUE(button->IsActive());

    button->Get<Button>()->OnClick.Raise();
    RunUntil([&] { return Get<ShelfController>()->IsLoaded(); }, 5);
    EXPECT_TRUE(Get<PeloraGameData>()->userData.hasViewedCorvaneNews);
    EXPECT_EQ(sounds->Count("SFX/sfx_ui_menu_open"), 1);
    // The badge follows when the button comes back, as it does when the shelf has closed.
    button->SetActive(false);
    // Switching the node off and on makes the badge look again at whether the news was viewed; the
    // click itself is not expected to change it.
    button->SetActive(true);
    EXPECT_FALSE(badge->IsActive());
}

TEST_F(MenusTest, TheAbilityOverlayDropsTheAbilityOnceHoweverItCloses) {
    // Kept in a local for the whole test, since Listen is handed only the bare pointer.
    const auto listener = std::make_shared<Counter>();
    MessagePost::Listen(MessageIDs::AbilityDeactivated, listener.get(), &Counter::Hear);
    const Ref<AbilityMenuController> overlay = Get<AbilityMenuController>();

    // Its button sounds, and a second tap while it goes changes nothing.
    Await(overlay->ShowAbilityUI({}));
    const Ref<Button> close = overlay->View()->GetNode().FindDescendant("AbilityClose")->Get<Button>();
    close->OnClick.Raise();
    // Raised before any time has run, so the overlay is still there to receive it. A second
    // closing would bring the counts below to 2.
    close->OnClick.Raise();
    RunUntil([&] { return !overlay->IsLoaded(); }, 5);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(sounds->Count("SFX/sfx_ui_button_off"), 1);
    EXPECT_EQ(sounds->Count("SFX/sfx_ui_menu_closed"), 1);

    // The back button is silent.
    Await(overlay->ShowAbilityUI({}));
    PressBack();
    RunUntil([&] { return !overlay->IsLoaded(); }, 5);
    // The counts run on from the first closing: one more message was heard, while both sounds stay
    // at 1.
    EXPECT_EQ(listener->heard, 2);
    EXPECT_EQ(sounds->Count("SFX/sfx_ui_button_off"), 1);
    EXPECT_EQ(sounds->Count("SFX/sfx_ui_menu_closed"), 1);
}

TEST_F(MenusTest, TheEarlyAccessNoticeWaitsForABrandNewPlayerAndForNobodyElse) {
    const Ref<EarlyAccessController> notice = Get<EarlyAccessController>();
    // The notice's texts wait for the game's language sheets.
    Await(Get<ILocalisationProvider>()->LoadLanguageStrings({}, true));
    // A reference to the live data, so that the changes below are what the controller reads.
    UserDataBucket& user = Get<PeloraGameData>()->userData;
    user.introComplete = false;
    user.timePlayed = 0;

    // Accepting, and the back button, end it the same way.
    for (const bool back : {false, true}) {
        const Task<bool> shown = notice->ShowWarningUIAsync({});
        RunUntil([&] { return static_cast<bool>(notice->View()); }, 5);
        RunFor(0.2);
        // With the notice on screen and time passing, the task stays open; only the player's
        // answer completes it.
        EXPECT_FALSE(shown.IsDone());
        if (back)
            PressBack();
        else
            notice->View()->GetNode().FindDescendant("EarlyAccessAccept")->Get<Button>()->OnClick.Raise();
        EXPECT_TRUE(Await(shown, 5));
        EXPECT_FALSE(notice->IsLoaded());
        // The count is not reset between the rounds: 1 after the button, 2 after the back button,
        // which makes the same sound here.
        EXPECT_EQ(sounds->Count("SFX/sfx_ui_button_on"), back ? 2 : 1);
    }

    // Whoever has played, or has finished the introduction, is not held up.
    for (const auto& [intro, played] : std::vector<std::pair<bool, int64_t>>{{true, 0}, {false, 5}}) {
        user.introComplete = intro;
        user.timePlayed = played;
        const Task<bool> shown = notice->ShowWarningUIAsync({});
        // No time is run before this check, so the task must be finished on return. The result is
        // read only if it is. Each row has just one of the two signs of an earlier player, and one
        // is enough.
        EXPECT_TRUE(shown.IsDone() && shown.Result());
        EXPECT_FALSE(notice->IsLoaded() || notice->IsLoading());
    }
}

} // namespace
} // namespace game
