/*
 * Reads a decoration's row and derives its enums, items, sprite names and optional ability
 * arguments. SetupInternals runs after the read, when the columns it depends on are filled. The
 * upgrade list drives both the number of sprites and the yield at each level.
 */
#include "game/data/sheets/DecorStatsItem.h"

#include "foundation/constants/SpriteKeys.h"
#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<DecorStatsItem> REGISTERED;

// These keys live inside the JSON text of argsJson, not in the row, so they need a Fields object
// of their own. Its "SetId" fills setId, a different member from the row's setID.
void ReadArguments(DecorStatsItem& decor) {
    Fields<DecorStatsItem> arguments;
    arguments.Optional("items", &DecorStatsItem::items);
    arguments.Optional("PayLoad", &DecorStatsItem::payLoad);
    arguments.Optional("SetId", &DecorStatsItem::setId);
    arguments.Optional("Multiplier", &DecorStatsItem::multiplier);
    Reader reader({.ignoreCase = true});
    arguments.Read(Json::Parse(decor.argsJson), &decor, reader);
}

} // namespace

void DecorStatsItem::Describe(Fields<DecorStatsItem>& fields) {
    fields.Add("id", &DecorStatsItem::id);
    fields.Add("setID", &DecorStatsItem::setID);
    fields.Add("name", &DecorStatsItem::name);
    fields.Add("sciName", &DecorStatsItem::sciName);
    fields.Add("description", &DecorStatsItem::description);
    fields.Add("rarity", &DecorStatsItem::rarity);
    fields.Add("buyValue", &DecorStatsItem::buyValue);
    fields.Add("yieldType", &DecorStatsItem::yieldType);
    fields.Add("cooldown", &DecorStatsItem::cooldown);
    fields.Add("yield", &DecorStatsItem::yield);
    fields.Add("displayOrder", &DecorStatsItem::displayOrder);
    fields.Add("cardWidth", &DecorStatsItem::cardWidth);
    fields.Add("cardHeight", &DecorStatsItem::cardHeight);
    fields.Add("fusionXPGiven", &DecorStatsItem::fusionXPGiven);
    fields.Add("upgrades", &DecorStatsItem::upgrades);
    fields.Add("isEvent", &DecorStatsItem::isEvent);
    fields.Add("abilityID", &DecorStatsItem::abilityID);
    fields.Add("decorYieldCategory", &DecorStatsItem::decorYieldCategory);
    fields.Add("argsJson", &DecorStatsItem::argsJson);
    fields.AfterRead(&DecorStatsItem::SetupInternals);
}

void DecorStatsItem::Upgrade::Describe(Fields<Upgrade>& fields) {
    fields.Add("cost", &Upgrade::cost);
    fields.Add("quantity", &Upgrade::quantity);
}

void DecorStatsItem::SetupInternals() {
    _rarity = ParseEnum<game::Rarity>(rarity, true);
    _yield = ItemInfo(yieldType, yield);
    _buyValue = ItemInfo(buyValue);
    _decorYieldType = ParseEnum<game::DecorYieldType>(decorYieldCategory, true);
    NameSprites();
    // Without arguments the parser is not called, and the four argument members keep their current
    // values.
    if (!argsJson.empty())
        ReadArguments(*this);
}

void DecorStatsItem::NameSprites() {
    const std::string_view prefix =
        isEvent ? DecorConstants::EVENT_DECOR_PREFIX : DecorConstants::DECOR_PREFIX;
    // The prefix depends on isEvent, so an event decoration with an ordinary id is refused as
    // well. The check also makes the cut below valid: "I_D2_009" leaves "009".
    if (!id.starts_with(prefix))
        throw ItemTypeException(fmt::format("The id of {} must begin with {}", ToString(), prefix));
    _idWithoutPrefix = id.substr(prefix.size());

    // SetupInternals is public and may run again; without this the paths would pile up.
    _spritePaths.clear();
    // Stages count from 1, so stage n is at index n - 1. Two upgrades give three paths; no
    // upgrades give a single path without a stage number.
    for (int stage = 1; stage <= StageCount(); ++stage) {
        _spritePaths.push_back(
            IsUpgradeable()
                ? DecorConstants::GetDecorSpritePathForSpeciesAndStage(_idWithoutPrefix, stage, isEvent)
                : DecorConstants::GetDecorSpritePathForSpeciesID(_idWithoutPrefix, isEvent));
    }
}

int DecorStatsItem::GetYieldAmountForUpgradeLevel(int upgradeCount) const {
    // Level 0 or below yields the base amount, and level 1 reads upgrades[0]. With two upgrades,
    // level 3 asks for index 2 and at() throws std::out_of_range.
    return upgradeCount < 1 ? _yield.Amount() : upgrades.at(upgradeCount - 1).quantity;
}

} // namespace game
