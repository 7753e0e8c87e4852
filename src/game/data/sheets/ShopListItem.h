#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

class ShopPackItem;

/// One slot of the shop, with the packs that may fill it. Several slots may share a kind; a slot is found by
/// its place, written in decimal.
class ShopListItem final : public IDatabaseRecord {
public:
    static void Describe(Fields<ShopListItem>& fields);

    const std::string& ID() const override { return _idText = std::to_string(displayOrder); }
    const std::vector<std::string>& PackIDs() const { return packs; }

    /// The slot's kind, by which limited-time packs find it: "EVENT", "HCCHAR", "LIMITED" or a regular one.
    std::string id;
    int displayOrder = 0;
    int offerEndTime = 0;
    std::vector<std::string> packs;
    std::string sortStyle;

    /// The rows of `packs`, which the shop fills once at each start.
    std::vector<std::shared_ptr<ShopPackItem>> ValidPacks;

private:
    mutable std::string _idText;
};

} // namespace game
