#pragma once

#include "game/data/items/ItemInfo.h"
#include "game/data/save/GachaTicketType.h"
#include "game/data/save/buckets/Records.h"

namespace game {

struct GachaRollCounts {
    static void Describe(Fields<GachaRollCounts>& fields);

    void Clear() { *this = {}; }

    int normal = 0;
    int event = 0;
    int premium = 0;
};

/// The prizes of one tab, by slot.
using GachaItemList = OrderedMap<std::string, ItemInfo>;
/// The same as it is stored, with each prize as a text.
using GachaTextList = OrderedMap<std::string, std::string>;

/// The crab's three boards.
struct EntityGachaData {
    static void Describe(Fields<EntityGachaData>& fields);

    static GachaItemList ParseItemList(const GachaTextList& texts);
    /// Takes a name in any case, or a number. Anything else means the normal tab.
    static GachaTicketType ParseTab(const std::string& text);

    /// Null for a value that is no tab.
    GachaItemList* GetGachaItemList(GachaTicketType type);
    void SetGachaItemList(GachaTicketType type, GachaItemList items);
    bool IsGachaItemListEmpty(GachaTicketType type) const;
    int64_t GetGachaListRefreshTime(GachaTicketType type) const;
    void SetGachaListRefreshTime(GachaTicketType type, int64_t timestamp);
    /// Keeps `speciesID` and `limitedDecorDisabled`.
    void Clear();

    GachaItemList itemListNormal;
    GachaItemList itemListPremium;
    GachaItemList itemListEvent;
    int64_t normalRefreshTimestamp = 0;
    int64_t premiumRefreshTimestamp = 0;
    int64_t eventRefreshTimestamp = 0;
    GachaTicketType currentTab = GachaTicketType::Normal;
    /// True until the player has used the crab.
    bool firstInteraction = true;
    /// The fixed first board has been shown.
    bool shownBurntInList = false;
    /// The fixed first board is on show.
    bool burntInBox = false;

    // Only carried.
    int forcedEventRolls = 0;
    std::optional<std::vector<std::string>> activeMissionIDs;
    std::optional<std::string> speciesID;
    bool limitedDecorDisabled = false;
    GachaRollCounts rollCounts;
};

} // namespace game
