/*
 * Drives the localisation provider, and the components that show its texts, from sheets,
 * configuration and templates that the tests write as content. The fixture's constructor supplies
 * small English, German and Chinese sheets and a configuration; a test that needs other content
 * adds it before Start brings the foundation up. Tests of components then put a template under the
 * root and let a few frames pass before they look at the label. Language changes are asynchronous,
 * so each is awaited before the next expectation.
 */
#include "engine/io/Links.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/data/FoundationConfiguration.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/LocalisedTextHyperlinkHandler.h"
#include "support/FoundationTest.h"

using namespace foundation;

namespace {

class LocalisationTest : public FoundationTest {
protected:
    LocalisationTest() {
        // Several entries are awkward on purpose. GREET refers to PET in lower case and holds a
        // backslash followed by n, not a real line break; LOOP_A and LOOP_B refer to each other;
        // APP_NAME and app_name differ in nothing but case.
        AddTexts("Test_English", {{"PET", "newt"},
                                  {"GREET", "Hello, [[pet]][[BR]]bye\\nnow"},
                                  {"ORDER", "{1}-{0}-{1}"},
                                  {"EGGS", "{1} laid {0} {0|egg|eggs}"},
                                  {"LOOP_A", "a[[LOOP_B]]"},
                                  {"LOOP_B", "b[[LOOP_A]]"},
                                  {"APP_NAME", "first"},
                                  {"app_name", "second"}});
        // German has PET alone, so that every other key has to come from the English sheet.
        AddTexts("Test_German", {{"PET", "Molch"}});
        AddTexts("Test_ChineseTraditional", {{"EGGS", "{1}{0}{0|顆蛋}"}});
        Configure(R"("EnableLocalisation":true)");
    }

    // The members are raw JSON without outer braces, placed after a comma, so they must not be
    // empty. Each call writes the same path, which lets a test put its own settings in place of
    // the fixture's.
    void Configure(const std::string& members) {
        AddContent("config/LocalisationConfiguration.json",
                   R"({"SupportedLanguages":["English","German","ChineseTraditional"],)" + members + "}");
    }

    // Content and configuration have to be in place before this call. After QuitFoundation it can
    // be called again to act out a second run of the game.
    Ref<ILocalisationProvider> Start() {
        StartFoundation();
        return Get<ILocalisationProvider>();
    }

    // The components sit side by side on one node, so Get on the returned node finds each of them.
    Ref<Node> Show(const std::string& components) {
        AddContent("templates/Shown.xml", "<Node>" + components + "</Node>");
        const Ref<Node> node = Instantiate("Shown", {}, Root());
        Step(3);
        return node;
    }
};

TEST_F(LocalisationTest, FillsInReferencesBreaksAndArguments) {
    const auto texts = Start();
    EXPECT_EQ(texts->GetString("greet"), "Hello, newt\nbye\nnow");
    // Arguments are placed by index and may repeat: {1}-{0}-{1} with a and b becomes b-a-b.
    EXPECT_EQ(texts->GetString("ORDER", {"a", "b"}), "b-a-b");
    EXPECT_EQ(texts->GetString("APP_NAME"), "second");
    // Expansion stops where a key comes round again: LOOP_A gives a, LOOP_B adds b, and the second
    // [[LOOP_A]] stays as written instead of recursing without end.
    EXPECT_EQ(texts->GetString("LOOP_A"), "ab[[LOOP_A]]");
    EXPECT_TRUE(Logged("references itself"));
    EXPECT_EQ(texts->GetString("NOPE"), "Key not found: \"<color=red>NOPE</color>\"");
}

TEST_F(LocalisationTest, AWordTakesTheFormThatItsNumberAsks) {
    const auto texts = Start();
    // The number is read through markup and digit separators. Were 1,001 cut off at its comma it
    // would count as 1 and ask for egg. Text that holds no number, such as "some", takes the last
    // form.
    const std::pair<const char*, const char*> cases[] = {{"1", "Ann laid 1 egg"},
                                                         {"2", "Ann laid 2 eggs"},
                                                         {"0", "Ann laid 0 eggs"},
                                                         {"<b>1,001</b>", "Ann laid <b>1,001</b> eggs"},
                                                         {"some", "Ann laid some eggs"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(texts->GetString("EGGS", {number, "Ann"}), text);
    // A missing argument takes the last form, and leaves its place as it was. Without arguments the text is
    // given as it is written, for a label that fills it in later.
    EXPECT_EQ(texts->GetString("EGGS", {}), "{1} laid {0} eggs");
    EXPECT_EQ(texts->GetString("EGGS"), "{1} laid {0} {0|egg|eggs}");

    Await(texts->UpdateCurrentLanguage(SystemLanguage::ChineseTraditional));
    // The sheet gives a single form for Chinese, so 1 takes it like any other number, and {1}{0}
    // puts the name before the count.
    EXPECT_EQ(texts->GetString("EGGS", {"1", "Ann"}), "Ann1顆蛋");
}

TEST_F(LocalisationTest, GracefulModeShowsTheKey) {
    Configure(R"("GracefulLocalisation":true)");
    const auto texts = Start();
    // The missing key itself serves as the format, so its {0} is still filled in.
    EXPECT_EQ(texts->GetString("NOPE {0}", {"x"}), "NOPE x");
    EXPECT_EQ(texts->GetString("PET"), "newt");
}

TEST_F(LocalisationTest, AChosenLanguageFallsBackToEnglishAndIsRemembered) {
    const auto texts = Start();
    std::string order;
    // The listeners subscribe in the reverse of the order expected below, so the result can't
    // merely mirror the order of subscription.
    const Subscription listening[] = {texts->OnLanguageChanged.Subscribe([&] { order += "language"; }),
                                      texts->OnGameLocalisationsReady.Subscribe([&] { order += "game "; }),
                                      texts->OnCoreLocalisationReady.Subscribe([&] { order += "core "; })};
    // One round of events is expected after two updates, so choosing English, which is already in
    // use, must raise nothing.
    Await(texts->UpdateCurrentLanguage(SystemLanguage::English));
    Await(texts->UpdateCurrentLanguage(SystemLanguage::German));
    EXPECT_EQ(order, "core game language");
    // The sentence falls back to English, but the reference inside it is resolved in German first,
    // which gives Molch and not newt.
    EXPECT_EQ(texts->GetString("GREET"), "Hello, Molch\nbye\nnow");
    // DoesKeyExist answers for the current language alone, while ContainsString also counts the
    // English fallback.
    EXPECT_FALSE(texts->DoesKeyExist("GREET"));
    EXPECT_TRUE(texts->ContainsString("GREET"));

    QuitFoundation();
    // The choice of German outlives the restart, though nothing selects it again.
    EXPECT_EQ(Start()->LanguageCode(), "de");
    QuitFoundation();
    // With localisation switched off the remembered German is passed over and English is used.
    Configure(R"("EnableLocalisation":false)");
    EXPECT_EQ(Start()->LanguageCode(), "en");
}

TEST_F(LocalisationTest, WithoutAChoiceFollowsTheDeviceWhereItCan) {
    using enum SystemLanguage;
    // The territory, encoding and modifier of a locale don't get in the way: de_AT.UTF-8 still
    // means German. French is not among the supported languages, so it ends in English.
    for (const auto& [locale, language] :
         {std::pair{"de_AT.UTF-8", German}, {"zh_HK", ChineseTraditional}, {"fr_FR@euro", English}}) {
        // LC_ALL overrides the other locale variables, and has to be set before the foundation
        // starts.
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Start()->Language(), language) << locale;
        QuitFoundation();
    }
}

TEST_F(LocalisationTest, ADamagedSheetIsLeftOut) {
    // The JSON breaks off after one complete entry. That entry must not be kept either: a sheet is
    // taken whole or not at all.
    AddContent("text/Broken_English.json", R"({"_dict":[{"K":"HALF","V":"x"},)");
    const auto texts = Start();
    EXPECT_TRUE(Logged("Unable to load Localisation asset English from Broken_English.json"));
    EXPECT_FALSE(texts->ContainsString("HALF"));
    EXPECT_EQ(texts->GetString("PET"), "newt");
}

TEST_F(LocalisationTest, WordsDurations) {
    const auto texts = Start();
    // Each case gives the seconds, withSeconds, allUnits and the expected words. 98405 is 86400 +
    // 3 * 3600 + 20 * 60 + 5, which is worded in full with allUnits and as "1 day" without it.
    // 86700 is a day and 300 seconds, and its zero hours are skipped. 90 stays in seconds even
    // though withSeconds is false.
    const std::tuple<double, bool, bool, const char*> cases[] = {
        {1, true, true, "1 second"},
        {90, false, false, "90 seconds"},
        {125, true, false, "2 minutes 5 seconds"},
        {7230, true, true, "2 hours"},
        {98405, true, false, "1 day"},
        {98405, true, true, "1 day 3 hours 20 minutes 5 seconds"},
        {86700, false, true, "1 day 5 minutes"},
    };
    for (const auto& [seconds, withSeconds, allUnits, words] : cases)
        EXPECT_EQ(texts->TimeSpanToLocalisedLongString(TimeSpan::FromSeconds(seconds), withSeconds, allUnits),
                  words);
    EXPECT_EQ(texts->TimeSpanToLocalisedMediumString(TimeSpan::FromSeconds(3720), false, true),
              "1 hr 2 mins");
    // 86705 is 86400 + 300 + 5; the empty hours and the last 5 seconds are left out.
    EXPECT_EQ(texts->TimeSpanToLocalisedShortString(TimeSpan::FromSeconds(86705), false), "1d 5m");
    EXPECT_EQ(texts->TimeSpanToLocalisedShortString(TimeSpan::FromSeconds(119), false), "119s");
}

TEST_F(LocalisationTest, LabelsFollowTheLanguageUnlessTheirTextIsExplicit) {
    const auto texts = Start();
    // LocalisedText is given no key here, so it takes the label's own text, PET, as the key.
    const auto text =
        Show(R"(<Label text="PET"/><LocalisedText detectLanguageChanges="true" stripNewlines="true"/>)")
            ->Get<LocalisedText>();
    EXPECT_EQ(text->GetCurrentText(), "newt");
    Await(texts->UpdateCurrentLanguage(SystemLanguage::German));
    EXPECT_EQ(text->GetCurrentText(), "Molch");

    // An explicit text cuts the tie to the sheets, so the language change that follows must not
    // touch it. SetKeyAndUpdate ties the label to a key again.
    text->SetTextExplicit("as is");
    Await(texts->UpdateCurrentLanguage(SystemLanguage::English));
    EXPECT_EQ(text->GetCurrentText(), "as is");
    text->SetKeyAndUpdate("GREET");
    // The stripNewlines attribute removes both line breaks of GREET and puts no space in their
    // place.
    EXPECT_EQ(text->GetCurrentText(), "Hello, newtbyenow");
    // The first entry is the key of the format and the rest are its arguments. PET is a key itself
    // and becomes newt, while 7 is not and stays, so {1}-{0}-{1} gives 7-newt-7.
    text->FormatLabel({"ORDER", "PET", "7"});
    EXPECT_EQ(text->GetCurrentText(), "7-newt-7");
    // ORDER names {0} and {1} but gets one value. Here that throws and is logged, unlike
    // GetString, which leaves the place of a missing argument as it was.
    EXPECT_ANY_THROW(text->SetKeyAndUpdate("ORDER", {1}));
    EXPECT_TRUE(Logged("Localised string format exception for :ORDER"));
}

TEST_F(LocalisationTest, ALanguageCanReplaceTheFontAndTheLogo) {
    AddContent("art/test/Logos/Other.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    AddContent("config/Large.json", R"({"SizeScale":2})");
    Configure(R"("LanguageLookupSets":[{"Language":"English","TextStyleSheetPath":"Large","ItemReplacements":[
        {"SourceName":"Quicksand","Replacement":"Serif"},{"SourceName":"Reedmere-Logo","Replacement":"Logos/Other"}]}])");
    // Installing without starting lets the node appear with its original font first, so the test
    // shows that components already on screen are updated too.
    InstallFoundation();
    const Ref<Node> node = Show("<Label/><LocalisedFont/><Image/><LocalisedImage/>");
    // A copy, because the label's style changes once the foundation starts.
    const TextStyle before = node->Get<Label>()->Style();
    EXPECT_EQ(before.font, "Quicksand");

    Start();
    EXPECT_EQ(node->Get<Label>()->Style().font, "Serif");
    EXPECT_EQ(node->Get<Label>()->Style().size, before.size * 2);
    EXPECT_EQ(node->Get<Image>()->GetSprite()->Key(), "Logos/Other");
}

TEST_F(LocalisationTest, ALinkOpensItsConfiguredPage) {
    AddTexts("Legal_English", {{"LEGAL", "Read <link=terms>the terms of service</link> soon"}});
    Start();
    const Ref<Node> node = Show(R"(<Label/><LocalisedText key="LEGAL"/><LocalisedTextHyperlinkHandler/>)");
    // The width fixes where the points below fall: 0 hits the link in the middle of the sentence,
    // and 440 lies inside the node but past the end of the words.
    node->SetSize({900, 100});
    std::vector<std::string> opened;
    const auto listening =
        Links::Intercept().Subscribe([&](const std::string& address) { opened.push_back(address); });

    for (const Vec2 point : {Vec2{0, 0}, Vec2{440, 0}}) {
        const auto event = std::make_shared<PointerEvent>();
        event->position = point;
        node->Get<LocalisedTextHyperlinkHandler>()->OnPointerUp(event);
    }
    EXPECT_THAT(opened, testing::ElementsAre(Get<FoundationConfiguration>()->termsOfService));
    EXPECT_TRUE(Logged("URL clicked: linkInfo[0].id:terms,url:http"));
    // A miss is logged with index -1 and opens nothing, which is why a single address is expected
    // above.
    EXPECT_TRUE(Logged("URL clicked: linkInfo[-1].id:none,url:none"));
}

} // namespace
