/*
 * Gives the members their size before the children are laid out, and afterwards counts the cells,
 * fits itself around the block and places each member by its index.
 */
#include "engine/ui/GridLayout.h"

namespace engine {
namespace {

const RegisterComponent<GridLayout> REGISTERED;

} // namespace

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Include<Layout>();
    fields.Add("cell", &GridLayout::_cell);
    fields.Optional("spacing", &GridLayout::_spacing);
    fields.Optional("columns", &GridLayout::_columns);
    fields.Optional("rows", &GridLayout::_rows);
    fields.Optional("align", &GridLayout::_align);
}

void GridLayout::BeforeChildren() {
    for (const Ref<Node>& member : Members()) {
        if (member->Size() != _cell)
            member->SetSize(_cell);
    }
}

void GridLayout::AfterChildren() {
    const auto members = Members();
    const int count = static_cast<int>(members.size());
    const Vec2Int cells = CountCells(count);
    const Vec2 step = _cell + _spacing;
    // The last cell has no gap after it: three columns of 100 with a spacing of 10 take 3 * 110 -
    // 10 = 320. The max keeps an empty grid from a negative size.
    const Vec2 content = glm::max(Vec2(cells) * step - _spacing, 0.0f);
    FitAround(content);

    const Vec2 start{Lead(_align, Room().x - content.x), 0};
    std::vector<Vec2> offsets;
    for (int i = 0; i < count; ++i) {
        // With two rows, index 3 goes to column 1, row 1; with three columns instead, it starts
        // row 1.
        const Vec2Int cell =
            _rows > 0 ? Vec2Int{i / cells.y, i % cells.y} : Vec2Int{i % cells.x, i / cells.x};
        offsets.push_back(start + Vec2(cell) * step);
    }
    Place(members, offsets);
}

Vec2Int GridLayout::CountCells(int members) const {
    if (_rows > 0)
        return {(members + _rows - 1) / _rows, _rows};
    // One spacing is added to the room for the gap that the last column lacks, and 0.01 keeps
    // rounding from dropping a column that fits exactly.
    const int fitting = FloorToInt((Room().x + _spacing.x + 0.01f) / (_cell.x + _spacing.x));
    const int columns = std::max(1, std::min(_columns > 0 ? _columns : fitting, members));
    return {columns, (members + columns - 1) / columns};
}

} // namespace engine
