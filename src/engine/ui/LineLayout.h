#pragma once

#include "engine/ui/Layout.h"

namespace engine {

/// Sets children one after another along an axis.
class LineLayout : public Layout {
public:
    static void Describe(Fields<LineLayout>& fields);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        MarkLayoutChanged();
    }

    void BeforeChildren() override;
    void AfterChildren() override;

protected:
    explicit LineLayout(int axis) : _along(axis), _across(1 - axis) {}

private:
    Vec2 Measure(const std::vector<Ref<Node>>& members) const;
    void ShareSpareRoom(const std::vector<Ref<Node>>& members) const;

    int _along;
    int _across;
    float _spacing = 0;
    Align _align = Align::Center;
    Align _crossAlign = Align::Center;
    /// Makes the children as thick as the line.
    bool _stretch = false;
};

/// From left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(0) {}
};

/// From top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(1) {}
};

} // namespace engine
