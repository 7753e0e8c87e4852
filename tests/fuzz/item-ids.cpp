// An item's identifier, as tables, saves and the server write it.
#include "game/data/items/ItemInfo.h"

#include <cstdint>
#include <cstdlib>

using namespace game;

namespace {

// An ItemTypeException is a proper answer to a bad identifier. Other exceptions pass through and
// stop the fuzzer.
template <class Work>
void Ask(const Work& work) {
    try {
        work();
    } catch (const ItemTypeException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)ItemInfo::IsValidItemId(input);
    (void)ItemInfo::IsItemForGenericEventSet(input);
    (void)ItemInfo::IsEventDecorItem(input);
    (void)ItemInfo::IsEventFoodItem(input);
    try {
        (void)ItemInfo::ConvertEventItemID(input, "EF", "F");
    } catch (const std::invalid_argument&) {
    } catch (const ItemTypeException&) {
    }
    // The inner calls each swallow their own refusal, so an item without a species is still asked
    // for its set and buff type. A refusal by the constructor skips the whole block.
    Ask([&] {
        const ItemInfo item(input);
        Ask([&] { (void)item.Species(); });
        Ask([&] { (void)item.Set(); });
        Ask([&] { (void)item.BuffType(); });
        (void)(item * 3 + 1).Amount();
        (void)(-item).Amount();
        // The stored form reads back as the same item.
        const ItemInfo again(item.ToString());
        // ID and type must survive for any item, but the amount is compared from 1 upwards only.
        if (again.ID() != item.ID() || again.ItemType() != item.ItemType() ||
            (item.Amount() >= 1 && again.Amount() != item.Amount())) {
            std::abort();
        }
    });
    return 0;
}
