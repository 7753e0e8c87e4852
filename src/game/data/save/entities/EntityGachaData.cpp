/*
 * Keeps three boards of prizes with their refresh times and translates them to and from the save.
 * Access by ticket type goes through `TabOf`, which gives the list and the time that belong
 * together or nothing, so an unknown type is ignored or answered with a neutral value. Prizes are
 * `ItemInfo` in memory but text in the save, and `ParseItemList` serves both a normal load and the
 * upgrade of old records.
 */
#include "game/data/save/entities/EntityGachaData.h"

#include "engine/io/Text.h"

namespace game {

namespace {

// Pairs the two members of one tab, so that a list is not matched with another tab's time.
struct Tab {
    GachaItemList EntityGachaData::* items;
    int64_t EntityGachaData::* refreshTime;
};

// Also the test for a valid type: `ParseTab` uses it to reject numbers that are no tab.
std::optional<Tab> TabOf(GachaTicketType type) {
    switch (type) {
    case GachaTicketType::Normal:
        return Tab{&EntityGachaData::itemListNormal, &EntityGachaData::normalRefreshTimestamp};
    case GachaTicketType::Premium:
        return Tab{&EntityGachaData::itemListPremium, &EntityGachaData::premiumRefreshTimestamp};
    case GachaTicketType::Event:
        return Tab{&EntityGachaData::itemListEvent, &EntityGachaData::eventRefreshTimestamp};
    }
    return std::nullopt;
}

void AddItemList(Fields<EntityGachaData>& fields, std::string name, GachaItemList EntityGachaData::* items) {
    // Both lambdas copy `items`, because they are handed on and a reference to this parameter
    // would dangle after the return.
    const auto write = [items](const EntityGachaData& gacha) {
        GachaTextList texts;
        for (const auto& [slot, item] : gacha.*items)
            texts[slot] = item.ToString();
        return texts;
    };
    const auto read = [items](EntityGachaData& gacha, const GachaTextList& texts) {
        // Replaces the whole list instead of merging into it.
        gacha.*items = EntityGachaData::ParseItemList(texts);
    };
    fields.Property<GachaTextList>(std::move(name), write, read);
}

} // namespace

void GachaRollCounts::Describe(Fields<GachaRollCounts>& fields) {
    fields.Add("Normal", &GachaRollCounts::normal);
    fields.Add("Event", &GachaRollCounts::event);
    fields.Add("Premium", &GachaRollCounts::premium);
}

void EntityGachaData::Describe(Fields<EntityGachaData>& fields) {
    fields.Add("forcedEventRolls", &EntityGachaData::forcedEventRolls);
    fields.Add("shownBurntInList", &EntityGachaData::shownBurntInList);
    AddItemList(fields, "itemListNormal", &EntityGachaData::itemListNormal);
    AddItemList(fields, "itemListPremium", &EntityGachaData::itemListPremium);
    AddItemList(fields, "itemListEvent", &EntityGachaData::itemListEvent);
    fields.Add("normalRefreshTimestamp", &EntityGachaData::normalRefreshTimestamp);
    fields.Add("premiumRefreshTimestamp", &EntityGachaData::premiumRefreshTimestamp);
    fields.Add("activeMissionIDs", &EntityGachaData::activeMissionIDs).OmitNull();
    fields.Add("firstInteraction", &EntityGachaData::firstInteraction);
    // Written as a name, but read back through `ParseTab`, which accepts a number as well.
    fields.Property<std::string>(
        "currentTab", [](const EntityGachaData& gacha) { return EnumName(gacha.currentTab); },
        [](EntityGachaData& gacha, const std::string& text) { gacha.currentTab = ParseTab(text); });
    fields.Add("burntInBox", &EntityGachaData::burntInBox);
    fields.Add("speciesID", &EntityGachaData::speciesID);
    fields.Add("limitedDecorDisabled", &EntityGachaData::limitedDecorDisabled);
    fields.Add("rollCounts", &EntityGachaData::rollCounts);
    fields.Add("eventRefreshTimestamp", &EntityGachaData::eventRefreshTimestamp);
}

GachaItemList EntityGachaData::ParseItemList(const GachaTextList& texts) {
    GachaItemList items;
    for (const auto& [slot, text] : texts)
        items[slot] = ItemInfo(text);
    return items;
}

GachaTicketType EntityGachaData::ParseTab(const std::string& text) {
    // Other numbers go on to the name lookup and, failing that, to the normal tab.
    if (const std::optional<int> number = Text::TryParseInt(text); number && TabOf(GachaTicketType{*number}))
        return GachaTicketType{*number};
    return TryParseEnum<GachaTicketType>(text, true).value_or(GachaTicketType::Normal);
}

// The pointer leads into this object, so changes through it take effect at once and it must not
// outlive the record.
GachaItemList* EntityGachaData::GetGachaItemList(GachaTicketType type) {
    const auto tab = TabOf(type);
    return tab ? &(this->*tab->items) : nullptr;
}

void EntityGachaData::SetGachaItemList(GachaTicketType type, GachaItemList items) {
    if (GachaItemList* list = GetGachaItemList(type))
        *list = std::move(items);
}

bool EntityGachaData::IsGachaItemListEmpty(GachaTicketType type) const {
    const auto tab = TabOf(type);
    // An unknown type counts as empty.
    return !tab || (this->*tab->items).empty();
}

int64_t EntityGachaData::GetGachaListRefreshTime(GachaTicketType type) const {
    const auto tab = TabOf(type);
    return tab ? this->*tab->refreshTime : 0;
}

void EntityGachaData::SetGachaListRefreshTime(GachaTicketType type, int64_t timestamp) {
    if (const auto tab = TabOf(type))
        this->*tab->refreshTime = timestamp;
}

void EntityGachaData::Clear() {
    // Everything goes back to its default first, so `firstInteraction` is true again and the tab
    // is normal; the exceptions are then put back from the copy.
    const EntityGachaData before = std::exchange(*this, {});
    speciesID = before.speciesID;
    limitedDecorDisabled = before.limitedDecorDisabled;
    // A list of 3 missions becomes an empty list, but null stays null, which keeps the difference
    // that `OmitNull` above goes by.
    if (before.activeMissionIDs)
        activeMissionIDs.emplace();
}

} // namespace game
