/*
 * Plays the whole sign-in as a player would, pressing buttons on real screens and running the loop
 * until a screen shows or a task ends. Launch builds the services anew and keeps the running
 * sign-in in `login`, which FinishLogin later waits on. The service fields belong to the latest
 * launch, so Launch must come before any method that uses them.
 */
#include "login/LoginTest.h"

#include "engine/io/Links.h"
#include "foundation/GildryGlobalInstaller.h"
#include "login/Installers.h"

namespace login {

LoginTest::LoginTest() {
    // Statics outlive a test: without this reset, a test that sets progressStarted to false would
    // change the next one.
    TestAccountProvider::progressStarted = true;
    TestAccountProvider::broken = false;
    _links = Links::Intercept().Subscribe([this](const std::string& address) { links.push_back(address); });
}

void LoginTest::Launch() {
    InstallFoundation();
    ConnectToServer();
    std::make_shared<KeswinGlobalInstaller>()->InstallBindings(Root());
    ConcreteGameDataInstallerUtility::BuildPlatformServer(Root(), proxy.Url());
    ConcreteGameDataInstallerUtility::BuildAccountProvider<TestGameData, TestPublicData>(Root());
    Root()
        .Bind<TestAccountProvider>()
        .As<AccountProvider, IAccountProvider, IAccountGDPRProvider, ILocalAccount>();
    Root().Start();
    core = Get<LoginCore>();
    account = Get<AccountProvider>();
    persistence = Get<PersistenceManager>();
    game = Get<TestGameData>();
    constants = Get<ServerConstants>();
    // Only begun here, not awaited, since the sign-in may need the test to answer screens before
    // it can end.
    login = core->StartEngine();
}

void LoginTest::Relaunch() {
    QuitFoundation();
    Launch();
}

bool LoginTest::Shows(const std::string& screen) const {
    return bool(Stage::Current().FindScene(screen));
}

void LoginTest::WaitFor(const std::string& screen, double limit) {
    RunUntil([&] { return Shows(screen); }, limit);
    Step(2);
}

Ref<Node> LoginTest::Find(const std::string& screen, const std::string& node) const {
    const Ref<Scene> scene = Stage::Current().FindScene(screen);
    // Throwing spares callers a null check, so they can chain straight onto the result.
    if (!scene)
        throw std::runtime_error(screen + " is not shown");
    const Ref<Node> found = scene->FindNode(node);
    if (!found)
        throw std::runtime_error(screen + " has no " + node);
    return found;
}

void LoginTest::Tap(const std::string& screen, const std::string& node) {
    const Ref<Button> button = Find(screen, node)->Get<Button>();
    // A failed assertion leaves Tap alone; the calling test runs on.
    ASSERT_TRUE(button && button->IsUsable()) << node << " of " << screen << " cannot be pressed";
    button->Click();
    Step();
}

void LoginTest::Type(const std::string& screen, const std::string& field, const std::string& text) {
    Find(screen, field)->GetInChildren<TextInput>()->SetText(text);
    Step();
}

bool LoginTest::FinishLogin(double limit) {
    return Await(login, limit);
}

void LoginTest::PlayNewGuest() {
    Launch();
    WaitFor("LoginSelectAccountTypeView");
    Tap("LoginSelectAccountTypeView", "NewGame");
    WaitFor("LoginGDPRView");
    Tap("LoginGDPRView", "Accept");
    ASSERT_TRUE(FinishLogin());
    // FinishLogin starts no save loop, so a test that launches again must do this itself.
    persistence->StartSaveLoop();
}

bool LoginTest::Save() {
    return Await(persistence->SaveGameAsync());
}

Json LoginTest::ServerSave() const {
    const auto rows = server.Query("SELECT buckets FROM players");
    if (rows.empty())
        return Json();
    const auto text = rows.at(0).OptionalText(0);
    return text ? Json::Parse(*text) : Json();
}

int64_t LoginTest::CoinsOnServer() const {
    const Json save = ServerSave();
    const Json* coins = save.IsObject() ? save.Find("coins") : nullptr;
    // With {"coins":0} this gives 0; -1 means no player, no save or no coins entry.
    return coins ? coins->AsInteger() : -1;
}

} // namespace login
