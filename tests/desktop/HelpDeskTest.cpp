/*
 * Opens the help centre through its manager and reads what its screens show. The fixture binds the
 * manager, its screen template and its constants, and the tests then open articles, sections or
 * the main page and look labels up by node name. The first opening takes time, so tests run the
 * engine until something appears before they check it.
 */
#include "desktop/HelpDesk.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shell/SupportCentreManager.h"
#include "support/FoundationTest.h"

using namespace game;

namespace {

/// The help centre as the game opens it, over the desk that a desktop has.
class HelpDeskTest : public FoundationTest {
protected:
    // The bindings come between installing the foundation and starting it, and the manager is
    // resolved last, once everything it may ask for is bound.
    HelpDeskTest() {
        InstallFoundation();
        Root().Bind<SupportCentreManager>();
        Root().Bind<Factory<SupportCentreConfig>>(Template<SupportCentreConfig>{"SupportCentre"});
        Root().BindInstance(Content::LoadConfig<SupportCentreConstants>());
        StartFoundation();
        manager = Get<SupportCentreManager>();
    }

    // Hidden screens are included, so the lookup does not depend on which page is open.
    Ref<desktop::HelpDeskScreens> Screens() const {
        return manager->Config()->GetNode().GetInChildren<desktop::HelpDeskScreens>(Inactive::Include);
    }
    // Gives an empty string both for a hidden label and for one without text, so waiting for
    // non-empty text waits for the page too. The name must exist, since the node is used
    // unchecked.
    std::string Shown(std::string_view name) const {
        const Ref<Node> node = manager->Config()->GetNode().FindDescendant(name);
        return node->IsActiveInHierarchy() ? node->Get<Label>()->Text() : std::string();
    }

    Ref<SupportCentreManager> manager;
};

TEST_F(HelpDeskTest, TheFirstArticleWaitsForTheDeskAndTheNextComesAtOnce) {
    manager->OpenArticle("article-WIFI");
    EXPECT_TRUE(manager->Config()->LoadingPage()->IsActive());
    EXPECT_EQ(Shown("HelpArticleTitle"), "");
    // Waits up to 5 seconds for the desk's first answer; the loading page must be gone by then.
    RunUntil([&] { return !Shown("HelpArticleTitle").empty(); }, 5);
    EXPECT_FALSE(manager->Config()->LoadingPage()->IsActive());
    EXPECT_EQ(Shown("HelpArticleTitle"), "Playing without a connection");

    // The same screens, shown again; a section's name opens the list of its articles.
    const Ref<SupportCentreConfig> first = manager->Config();
    // Hiding the root stands for closing the help centre. Opening it again must show the same
    // config object, and 0.1 seconds is enough because nothing is loaded anew.
    manager->Config()->UIRoot()->SetActive(false);
    manager->OpenArticle("section-Missions");
    EXPECT_EQ(manager->Config(), first);
    RunFor(0.1);
    EXPECT_TRUE(manager->Config()->UIRoot()->IsActive());
    EXPECT_EQ(Shown("HelpListTitle"), "Missions");

    // A name that the account does not know opens its default, the hot topics.
    EXPECT_EQ(manager->GetArticleIDFromName("article-nothing"), manager->GetArticleIDFromName("default"));
    manager->OpenArticle("article-nothing");
    RunFor(0.1);
    EXPECT_EQ(Shown("HelpListTitle"), "Hot topics");
}

TEST_F(HelpDeskTest, ARequestCarriesTheFourFieldsAndSaysUnknownForAMissingOne) {
    // Two of these getters match request fields. `userName` matches none, so its value must not
    // turn up in the request.
    manager->CustomFieldGetters = {{"userID", [] { return std::string("7"); }},
                                   {"deviceInfo", [] { return std::string("desk"); }},
                                   {"userName", [] { return std::string("not sent"); }}};
    manager->OpenMain();
    RunUntil([&] { return manager->Config()->UIRoot()->IsActive(); }, 5);
    // The sections are those of the players' category; the staff's own is left out.
    std::vector<std::string> sections;
    // Each row carries a label, so the labels under the list are the section names in order.
    for (const Ref<Label>& label :
         manager->Config()->GetNode().FindDescendant("HelpRows")->GetAllInChildren<Label>())
        sections.push_back(label->Text());
    EXPECT_EQ(sections.size(), 9u);
    EXPECT_EQ(std::ranges::count(sections, "For the team"), 0);
    manager->Config()->GetNode().FindDescendant("HelpContact")->Get<Button>()->OnClick.Raise();
    // Field 901 takes `userID` and 904 takes `deviceInfo`; 902 and 903 have no getter here and
    // fall back to "unknown". Comparing whole maps also catches an extra field.
    const std::map<int64_t, std::string> expected{
        {901, "7"}, {902, "unknown"}, {903, "unknown"}, {904, "desk"}};
    EXPECT_EQ(Screens()->HiddenFields(), expected);
}

} // namespace
