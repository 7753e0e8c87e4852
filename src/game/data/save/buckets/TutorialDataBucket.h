#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// How far the player is through the tutorials.
struct TutorialDataBucket final : IDataBucket {
    static void Describe(Fields<TutorialDataBucket>& fields);

    void CompleteTutorial(const std::string& tutorialID) { completeList.insert(tutorialID); }
    void MarkAllTutorialsCompleted();
    void Clear() override { *this = {}; }

    bool allComplete = false;
    IDSet completeList;
    /// Each is sent only once.
    IDSet sentAnalyticEvents;
    /// A count that the running step keeps.
    int currentTutorialProgress = 0;
};

} // namespace game
