/*
 * Holds a list of cells and an index to the next one to hand out. Only `GetNextPoint` moves that
 * index; edits to either end of the list leave it alone.
 */
#include "extensions/navigation/NavigationPath.h"

#include "extensions/diagnostics/Gizmos.h"

#include <fmt/format.h>

#include <stdexcept>

namespace extensions {

NavigationPath::NavigationPath(const std::vector<NavigationNode>& nodes) {
    for (const NavigationNode& node : nodes)
        _path.emplace_back(node.position.x, node.position.y);
}

engine::Vec2Int NavigationPath::GetNextPoint() {
    // (0, 0) can also be a real cell, so `HasNextPoint` is what tells the end of the path.
    return HasNextPoint() ? _path[_currentIndex++] : engine::Vec2Int{0, 0};
}

engine::Vec2Int NavigationPath::PeekDestination() const {
    // On an empty path the unsigned index wraps to a huge value, which makes `at` throw.
    return _path.at(_path.size() - 1);
}

void NavigationPath::AppendPoint(engine::Vec2Int cell) {
    _path.push_back(cell);
}

void NavigationPath::PrependPoint(engine::Vec2Int cell) {
    // The cells shift under the index, so after one cell has been handed out, prepending makes the
    // next call return it again.
    _path.insert(_path.begin(), cell);
}

void NavigationPath::StripLastPoint() {
    if (_path.empty())
        throw std::out_of_range("The path has no point to strip");
    _path.pop_back();
}

void NavigationPath::Draw() const {
    const GizmoColour green({0, 1, 0, 1});
    for (size_t i = 1; i < _path.size(); ++i)
        Gizmos::DrawLine(_path[i - 1], _path[i]);
}

std::string NavigationPath::ToString() const {
    std::string text = "FullPath: ";
    for (const engine::Vec2 cell : _path)
        text += fmt::format("({:.2f}, {:.2f}),", cell.x, cell.y);
    return text;
}

} // namespace extensions
