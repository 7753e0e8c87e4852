/*
 * Runs the foundation's services on the engine fixture's stage, with their data kept in the test's
 * own folder.
 */
#include "support/FoundationTest.h"

#include "engine/io/Paths.h"
#include "foundation/FoundationCore.h"
#include "foundation/GildryGlobalInstaller.h"
#include "foundation/TimeManager.h"

using namespace foundation;

FoundationTest::FoundationTest() {
    Paths::SetData(DataDir());
    // The language of whoever runs the tests must not matter.
    setenv("LC_ALL", "C.UTF-8", 1);
}

void FoundationTest::InstallFoundation() {
    std::make_shared<GildryGlobalInstaller>()->InstallBindings(Root());
}

void FoundationTest::StartFoundation() {
    // Skips the install if the test has done it already, so bindings it added since are kept.
    if (!Root().Offers<FoundationCore>())
        InstallFoundation();
    Root().Start();
    Await(Get<FoundationCore>()->InitialiseAsync());
    Await(Get<FoundationCore>()->StartGame());
    Get<TimeManager>()->SetEpoch(START_TIME);
}

void FoundationTest::QuitFoundation() {
    // The new stage has an empty root, so StartFoundation will install again.
    stage.reset();
    stage.emplace();
}

void FoundationTest::AddTexts(const std::string& sheet,
                              const std::vector<std::pair<std::string, std::string>>& texts) {
    // The sheet's shape is {"_dict": [{"K": key, "V": text}]}, one pair for each text.
    Json::Array pairs;
    for (const auto& [key, text] : texts)
        pairs.push_back(Json::MakeObject({{"K", key}, {"V", text}}));
    AddContent("text/" + sheet + ".json", Json::MakeObject({{"_dict", pairs}}).Dump());
}
