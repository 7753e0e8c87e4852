#pragma once

#include "extensions/navigation/GridPosition.h"

#include <string>
#include <vector>

namespace extensions {

/// The cells of a path, handed out one by one in walking order.
class NavigationPath {
public:
    explicit NavigationPath(const std::vector<NavigationNode>& nodes);
    explicit NavigationPath(std::vector<engine::Vec2Int> cells) : _path(std::move(cells)) {}

    int Length() const { return static_cast<int>(_path.size()); }
    bool HasNextPoint() const { return _currentIndex < Length(); }
    /// (0, 0) once the path is used up.
    engine::Vec2Int GetNextPoint();
    /// Throws when the path is empty, as `StripLastPoint` does.
    engine::Vec2Int PeekDestination() const;

    void AppendPoint(engine::Vec2Int cell);
    /// The place reached so far stays at the same index.
    void PrependPoint(engine::Vec2Int cell);
    void StripLastPoint();

    /// Outlines the path in green among the gizmos.
    void Draw() const;
    std::string ToString() const;

private:
    std::vector<engine::Vec2Int> _path;
    int _currentIndex = 0;
};

} // namespace extensions
