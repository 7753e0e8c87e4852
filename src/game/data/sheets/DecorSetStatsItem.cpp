/*
 * Describes a decoration set's row and offers its decorations as encyclopedia cards. The list of
 * members has no key, since it is filled separately from the table read.
 */
#include "game/data/sheets/DecorSetStatsItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<DecorSetStatsItem> REGISTERED;

} // namespace

void DecorSetStatsItem::Describe(Fields<DecorSetStatsItem>& fields) {
    fields.Add("id", &DecorSetStatsItem::id);
    fields.Add("setName", &DecorSetStatsItem::setName);
    fields.Add("levelUnlocked", &DecorSetStatsItem::levelUnlocked);
    fields.Add("levelMaxGacha", &DecorSetStatsItem::levelMaxGacha);
    fields.Add("displayOrder", &DecorSetStatsItem::displayOrder);
    fields.Add("onlyShowIfDiscovered", &DecorSetStatsItem::onlyShowIfDiscovered);
    fields.Add("description", &DecorSetStatsItem::description);
    fields.Add("isLimited", &DecorSetStatsItem::isLimited);
}

std::vector<std::shared_ptr<IAquapediaCardData>> DecorSetStatsItem::ItemsInSet() const {
    // Builds a new vector because a vector of derived pointers does not convert to one of base
    // pointers. The cards themselves are shared, not copied.
    return {_decorInSet.begin(), _decorInSet.end()};
}

} // namespace game
