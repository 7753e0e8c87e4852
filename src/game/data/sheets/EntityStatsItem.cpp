/*
 * Reads a species row and turns its text columns into a rarity, crafting costs and reward lists.
 * The derivation runs once the columns are filled, and the milestone lookup then works on the
 * parsed list instead of the text. Card dimensions are not stored per species but taken from the
 * linked set.
 */
#include "game/data/sheets/EntityStatsItem.h"

#include "foundation/data/RecordKind.h"
#include "game/data/sheets/SetStatsItem.h"

namespace game {
namespace {

const RegisterRecordKind<EntityStatsItem> REGISTERED;

} // namespace

void EntityStatsItem::Describe(Fields<EntityStatsItem>& fields) {
    fields.Add("id", &EntityStatsItem::id);
    fields.Add("name", &EntityStatsItem::name);
    fields.Add("set", &EntityStatsItem::set);
    fields.Add("rarity", &EntityStatsItem::rarity);
    fields.Add("displayOrder", &EntityStatsItem::displayOrder);
    fields.Add("speed", &EntityStatsItem::speed);
    fields.Add("rotSpeed", &EntityStatsItem::rotSpeed);
    fields.Add("mass", &EntityStatsItem::mass);
    fields.Add("scale", &EntityStatsItem::scale);
    fields.Add("skeletonType", &EntityStatsItem::skeletonType);
    fields.Add("hostility", &EntityStatsItem::hostility);
    fields.Add("animationSpeed", &EntityStatsItem::animationSpeed);
    fields.Add("bobSpeed", &EntityStatsItem::bobSpeed);
    fields.Add("bobAmount", &EntityStatsItem::bobAmount);
    fields.Add("time", &EntityStatsItem::time);
    fields.Add("flags", &EntityStatsItem::flags);
    fields.Add("sciName", &EntityStatsItem::sciName);
    fields.Add("fact", &EntityStatsItem::fact);
    // The three item and quantity pairs are joined by number after the read, so item1 belongs with
    // q1.
    fields.Add("item1", &EntityStatsItem::item1);
    fields.Add("q1", &EntityStatsItem::q1);
    fields.Add("item2", &EntityStatsItem::item2);
    fields.Add("q2", &EntityStatsItem::q2);
    fields.Add("item3", &EntityStatsItem::item3);
    fields.Add("q3", &EntityStatsItem::q3);
    fields.Add("milestones", &EntityStatsItem::milestones);
    fields.Add("milestoneRewards", &EntityStatsItem::milestoneRewards);
    fields.Add("hunger", &EntityStatsItem::hunger);
    fields.Add("size", &EntityStatsItem::size);
    fields.Add("location", &EntityStatsItem::location);
    fields.Add("active", &EntityStatsItem::active);
    fields.Add("challengeDescription", &EntityStatsItem::challengeDescription);
    fields.Add("challengeRewards", &EntityStatsItem::challengeRewards);
    fields.Add("messageSticker", &EntityStatsItem::messageSticker);
    fields.Add("regionCodes", &EntityStatsItem::regionCodes);
    fields.Add("dragIconOffset", &EntityStatsItem::dragIconOffset);
    fields.Add("eggSize", &EntityStatsItem::eggSize);
    fields.Add("inEggAnimation", &EntityStatsItem::inEggAnimation);
    fields.Add("loopInEggAnimation", &EntityStatsItem::loopInEggAnimation);
    // The derived members are only as fresh as the last read; changing a column member afterwards
    // does not rebuild them.
    fields.AfterRead(&EntityStatsItem::OnAfterDeserialize);
}

void EntityStatsItem::OnAfterDeserialize() {
    // Text that matches no rarity falls back to Common and the row still loads. DecorStatsItem
    // uses ParseEnum without such a fallback.
    _rarity = TryParseEnum<game::Rarity>(rarity, true).value_or(game::Rarity::Common);
    _craftingCosts = {ItemInfo(item1, q1), ItemInfo(item2, q2), ItemInfo(item3, q3)};
    // Drops unused cost slots, leaving zero to three entries in their original order. If only the
    // second pair is a placeholder, the third moves to index 1, so an index does not identify the
    // column it came from.
    std::erase_if(_craftingCosts, std::mem_fn(&ItemInfo::IsPlaceholder));
    _challengeRewards = ParseItems(challengeRewards);
    _milestoneRewards = ParseItems(milestoneRewards);
}

std::optional<ItemInfo> EntityStatsItem::GetRewardForMilestone(int milestone) const {
    // Milestones count from 1. With three rewards, 1 to 3 pass, while 0 and 4 give nullopt; with
    // no rewards every milestone does. std::ssize is signed, which keeps the comparison with an
    // int free of unsigned conversion.
    if (milestone < 1 || milestone > std::ssize(_milestoneRewards))
        return std::nullopt;
    // Reached only for a milestone within the list, so the conversion to an index is left to the
    // helper.
    return _milestoneRewards[GetIndexForMilestone(milestone)];
}

int EntityStatsItem::Height() const {
    // The set must be linked before this is called. The temporary shared_ptr keeps it alive while
    // the height is read, and species linked to the same set report the same height.
    return std::shared_ptr(_setDetails)->cardHeight;
}

int EntityStatsItem::Width() const {
    // Takes the width from the set in the same way, so both dimensions depend on that link.
    return std::shared_ptr(_setDetails)->cardWidth;
}

} // namespace game
