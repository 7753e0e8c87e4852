/*
 * Maps the tutorial progress to its save keys and finishes all tutorials at once.
 */
#include "game/data/save/buckets/TutorialDataBucket.h"

namespace game {

void TutorialDataBucket::Describe(Fields<TutorialDataBucket>& fields) {
    fields.Add("allComplete", &TutorialDataBucket::allComplete);
    fields.Add("completeList", &TutorialDataBucket::completeList);
    fields.Add("sentAnalyticEvents", &TutorialDataBucket::sentAnalyticEvents);
    fields.Add("currentTutorialProgress", &TutorialDataBucket::currentTutorialProgress);
}

// Leaves `completeList` and the progress count as they are, so `allComplete` alone carries the
// result.
void TutorialDataBucket::MarkAllTutorialsCompleted() {
    allComplete = true;
    sentAnalyticEvents.clear();
}

} // namespace game
