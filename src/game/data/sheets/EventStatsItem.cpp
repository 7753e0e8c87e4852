/*
 * Registers the row type that ties an event to its sets and binds its four columns, which are kept
 * as read with no step afterwards.
 */
#include "game/data/sheets/EventStatsItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<EventStatsItem> REGISTERED;

} // namespace

void EventStatsItem::Describe(Fields<EventStatsItem>& fields) {
    fields.Add("id", &EventStatsItem::id);
    fields.Add("setID", &EventStatsItem::setID);
    fields.Add("decorSetID", &EventStatsItem::decorSetID);
    fields.Add("displayOrder", &EventStatsItem::displayOrder);
}

} // namespace game
