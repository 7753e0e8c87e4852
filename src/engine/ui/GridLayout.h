#pragma once

#include "engine/ui/Layout.h"

namespace engine {

/// Gives its children one size and sets them row by row, or column by column when `rows` is given.
class GridLayout final : public Layout {
public:
    static void Describe(Fields<GridLayout>& fields);

    void BeforeChildren() override;
    void AfterChildren() override;

private:
    Vec2Int CountCells(int members) const;

    Vec2 _cell{100, 100};
    Vec2 _spacing{};
    /// 0 for as many as there is room for.
    int _columns = 0;
    int _rows = 0;
    /// Of the block of cells, from left to right.
    Align _align = Align::Center;
};

} // namespace engine
