/*
 * Gives the layers under test a small save and a matching public record. Each names its stored
 * fields in a static `Describe`, which ties a text name to a member, and sets those same fields
 * back in `GenerateDefaultState`, so a new field belongs in both.
 */
#pragma once

#include "foundation/data/UserGameDataBase.h"
#include "platform/records/IServerPublicData.h"

/// A small game, for the layers below the real one.
class TestGameData final : public foundation::UserGameData<TestGameData> {
public:
    static void Describe(engine::Fields<TestGameData>& fields) {
        fields.Add("coins", &TestGameData::coins);
        fields.Add("fish", &TestGameData::fish);
    }

    void GenerateDefaultState() override {
        coins = 0;
        fish.clear();
    }

    int64_t coins = 0;
    engine::OrderedMap<std::string, int> fish;

private:
    // Adds nothing, so the caller's list stays as it was.
    void AddDataBuckets(std::vector<foundation::IDataBucket*>&) override {}
};

struct TestPublicData final : platform::ServerPublicData<TestPublicData> {
    static void Describe(engine::Fields<TestPublicData>& fields) {
        fields.Add("level", &TestPublicData::level);
    }

    uint32_t GetLevel() const override { return level; }
    // Only the level varies and is described; this getter and the two after it give constants.
    std::string GetName() const override { return ""; }
    int64_t GetLastGameStartTime() const override { return 0; }
    float GetSaveVersion() const override { return 0; }
    void GenerateDefaultState() override { level = 0; }

    uint32_t level = 0;
};
