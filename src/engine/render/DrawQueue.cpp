#include "engine/render/DrawQueue.h"

#include "engine/render/TexturePages.h"

#include <atomic>
#include <cfloat>
#include <limits>

namespace engine {
namespace {

constexpr std::array<uint16_t, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};

/// Nine quads over a grid of four by four vertices.
constexpr auto SLICED_INDICES = [] {
    std::array<uint16_t, 54> indices{};
    size_t next = 0;
    for (int corner : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        for (int offset : {0, 1, 5, 0, 5, 4}) {
            indices[next++] = static_cast<uint16_t>(corner + offset);
        }
    }
    return indices;
}();

/// Below this many screen pixels a side, drawing opaque art apart, or cutting a quad around its opaque
/// middle, spares too little.
constexpr float LEAST_OPAQUE_CUT = 128;
/// The side in pixels of the cells of the screen by which what opaque art hides is counted. A quad that
/// shows only in part is drawn as the cells, or runs of them, in which it shows.
constexpr int COVER_CELL = 32;

bool CanJoin(const DrawQueue::Batch& a, const DrawQueue::Batch& b) {
    return a.page == b.page && a.blend == b.blend && a.opaque == b.opaque && a.clip == b.clip;
}

/// Whether a triangle reads only the opaque part of its art.
bool ReadsOnly(const Rect& opaque, std::span<const MeshVertex> vertices, const uint16_t* corners) {
    for (int i = 0; i < 3; ++i) {
        const Vec2 uv = glm::clamp(vertices[corners[i]].uv, 0.0f, 1.0f);
        if (uv.x < opaque.min.x || uv.x > opaque.max.x || uv.y < opaque.min.y || uv.y > opaque.max.y) {
            return false;
        }
    }
    return true;
}

/// Puts vertices on the screen, in pixels from the top left, and gives the rectangle around them in pixels
/// from the bottom left. Both ways of adding a mesh do it here, so that they place it the same to the bit.
template <class Placed>
Rect Project(const Affine& toScreen, float screenHeight, std::span<const MeshVertex> vertices, Placed* into) {
    constexpr float FAR = std::numeric_limits<float>::max();
    Rect bounds{Vec2(FAR), Vec2(-FAR)};
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 point = toScreen.Point(vertices[i].position);
        bounds = bounds.Including(point);
        into[i].position = {point.x, screenHeight - point.y};
    }
    return bounds;
}

/// Where a place within a sprite lies on the pages, in its painting there.
Vec2 OnPage(const Sprite::Placement& placement, Vec2 uv) {
    return placement.uvOrigin + placement.uvSize * glm::clamp(uv, 0.0f, 1.0f);
}

float PixelScale(const Affine& toScreen, Vec2 pixelSize) {
    return std::max(glm::length(toScreen.x) * pixelSize.x, glm::length(toScreen.y) * pixelSize.y);
}

} // namespace

DrawQueue::DrawQueue(TexturePages& pages) : _pages(pages) {}

void DrawQueue::Begin(Vec2 screenSize, const Affine& worldToScreen) {
    static std::atomic<uint64_t> frames = 0;
    _stamp = ++frames;
    _beforePlacing = nullptr;
    _screenSize = screenSize;
    _worldToScreen = worldToScreen;
    SetSpace(Space::World);
    _sorting = {};
    _light = Color::White();
    _clips.assign(1, Rect{{0, 0}, screenSize});
    _openGroups.clear();
    _groupCount = 0;
    _vertices.clear();
    _indices.clear();
    _runStart = 0;
    _items.clear();
    _shapes.clear();
    _anyCovers = false;
}

void DrawQueue::SetSpace(Space space) {
    _space = space;
    _spaceToScreen = space == Space::World ? _worldToScreen : Affine{};
}

void DrawQueue::SetSorting(Sorting sorting) {
    _sorting = sorting;
}

void DrawQueue::BeginGroup(Sorting sorting) {
    _items.push_back({CurrentGroup(), sorting, static_cast<uint32_t>(_items.size()), ++_groupCount, {}});
    _openGroups.push_back({_groupCount, sorting});
}

void DrawQueue::EndGroup() {
    if (_openGroups.empty()) {
        throw std::logic_error("no sorting group is open");
    }
    _openGroups.pop_back();
}

void DrawQueue::PushClip(const Rect& rect) {
    _clips.push_back(_clips.back().Intersection(_spaceToScreen.Bounds(rect)));
}

void DrawQueue::PopClip() {
    if (_clips.size() <= 1) {
        throw std::logic_error("no clip is pushed");
    }
    _clips.pop_back();
}

bool DrawQueue::IsVisible(const Rect& rect) const {
    return !_clips.back().IsEmpty() && _clips.back().Overlaps(_spaceToScreen.Bounds(rect));
}

bool DrawQueue::IsOnScreen(const Rect& rect) const {
    const Rect screen{{0, 0}, _screenSize};
    return !screen.IsEmpty() && screen.Overlaps(_worldToScreen.Bounds(rect));
}

void DrawQueue::AddSprite(const Sprite& sprite, const Affine& transform, const Rect& rect, const Paint& paint,
                          const Rect& uv) {
    const std::array<MeshVertex, 4> corners{{{rect.min, uv.min},
                                             {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}},
                                             {rect.max, uv.max},
                                             {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}}}};
    if (uv.Width() != 0 && uv.Height() != 0) {
        Add(sprite, transform, corners, QUAD_INDICES, paint,
            glm::abs(rect.Size() / (uv.Size() * sprite.Size())), Layout::Quad);
    }
}

void DrawQueue::AddSliced(const Sprite& sprite, const Affine& transform, const Rect& rect, const Paint& paint,
                          float borderScale) {
    const SpriteBorder& border = sprite.Border();
    if (border.IsEmpty() || rect.IsEmpty()) {
        AddSprite(sprite, transform, rect, paint);
        return;
    }
    const Vec2 low{border.left, border.bottom};
    const Vec2 high{border.right, border.top};
    const Vec2 room = rect.Size() / glm::max(low + high, 1e-3f);
    const float scale = std::min({borderScale, room.x, room.y});

    const std::array<Vec2, 4> lines{rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
    const std::array<Vec2, 4> cuts{Vec2(0), low / sprite.Size(), 1.0f - high / sprite.Size(), Vec2(1)};
    std::array<MeshVertex, 16> grid;
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            grid[row * 4 + column] = {{lines[column].x, lines[row].y}, {cuts[column].x, cuts[row].y}};
        }
    }
    // Along an axis without a border the whole sprite is stretched, and must be painted for that.
    const Vec2 stretched = rect.Size() / sprite.Size();
    const Vec2 pixelSize{low.x + high.x > 0 ? scale : stretched.x, low.y + high.y > 0 ? scale : stretched.y};
    Add(sprite, transform, grid, SLICED_INDICES, paint, pixelSize, Layout::Tiles);
}

void DrawQueue::AddMesh(const Sprite& sprite, const Affine& transform, std::span<const MeshVertex> vertices,
                        std::span<const uint16_t> indices, const Paint& paint, float pixelSize) {
    Add(sprite, transform, vertices, indices, paint, Vec2(pixelSize), Layout::Mesh);
}

void DrawQueue::AddRect(const Affine& transform, const Rect& rect, Color color) {
    AddSprite(*Sprite::White(), transform, rect, {.tint = color});
}

void DrawQueue::Add(const Sprite& sprite, const Affine& transform, std::span<const MeshVertex> vertices,
                    std::span<const uint16_t> indices, const Paint& paint, Vec2 pixelSize, Layout layout) {
    const Pixel color = Pixel::From(IsLit() ? paint.tint * _light : paint.tint);
    const Rect& clip = _clips.back();
    if (color.a == 0 || clip.IsEmpty()) {
        return;
    }

    const Affine toScreen = _spaceToScreen * transform;
    const size_t first = _vertices.size();
    // Their colours and art are set below, once the sprite has its place on a page.
    _vertices.resize(first + vertices.size());
    const Rect bounds = Project(toScreen, _screenSize.y, vertices, _vertices.data() + first);
    const float scale = PixelScale(toScreen, pixelSize);
    if (bounds.IsEmpty() || !bounds.Overlaps(clip) || !std::isfinite(scale)) {
        _vertices.resize(first);
        return;
    }
    AddPlaced(sprite, paint, color, first, vertices, indices, bounds, scale, toScreen, layout);
}

DrawQueue::OnScreen DrawQueue::ToScreen(const Sprite& sprite, bool flat, const Affine& transform,
                                        std::span<const MeshVertex> vertices,
                                        std::span<const uint16_t> indices, MeshVertex* onScreen,
                                        float pixelSize) const {
    const Affine toScreen = _worldToScreen * transform;
    OnScreen screen{Project(toScreen, _screenSize.y, vertices, onScreen),
                    PixelScale(toScreen, Vec2(pixelSize))};
    const bool large =
        screen.bounds.Width() >= LEAST_OPAQUE_CUT && screen.bounds.Height() >= LEAST_OPAQUE_CUT;
    screen.placement =
        large || !std::isfinite(screen.scale) ? nullptr : _pages.Find(sprite, screen.scale, flat);
    if (!screen.placement) {
        for (size_t i = 0; i < vertices.size(); ++i) {
            onScreen[i].uv = glm::clamp(vertices[i].uv, 0.0f, 1.0f);
        }
        return screen;
    }
    screen.pages = _pages.Changes();
    for (size_t i = 0; i < vertices.size(); ++i) {
        onScreen[i].uv = OnPage(*screen.placement, vertices[i].uv);
    }
    screen.readsOnlyOpaque = indices.size() == 6 &&
                             ReadsOnly(screen.placement->opaque, vertices, &indices[0]) &&
                             ReadsOnly(screen.placement->opaque, vertices, &indices[3]);
    return screen;
}

bool DrawQueue::Holds(const OnScreen& screen, const Paint& paint) const {
    return !screen.placement || (screen.pages == _pages.Changes() && screen.placement->flat == paint.flat);
}

void DrawQueue::AddOnScreen(const Sprite& sprite, const OnScreen& screen,
                            std::span<const MeshVertex> onScreen, std::span<const uint16_t> indices,
                            const Paint& paint) {
    const Pixel color = Pixel::From(IsLit() ? paint.tint * _light : paint.tint);
    const Rect& clip = _clips.back();
    if (color.a == 0 || clip.IsEmpty() || screen.bounds.IsEmpty() || !screen.bounds.Overlaps(clip) ||
        !std::isfinite(screen.scale)) {
        return;
    }
    const size_t first = _vertices.size();
    _vertices.resize(first + onScreen.size());
    Vertex* const corner = _vertices.data() + first;
    if (!screen.placement) {
        for (size_t i = 0; i < onScreen.size(); ++i) {
            corner[i].position = onScreen[i].position;
        }
        // The art's places were clamped to the sprite already, which clamping again keeps as they are; a
        // mesh is never cut, so the transform is not needed.
        AddPlaced(sprite, paint, color, first, onScreen, indices, screen.bounds, screen.scale, _worldToScreen,
                  Layout::Mesh);
        return;
    }
    // As `AddPlaced` with the painting found ahead: art this small is never cut around its opaque middle,
    // so it is recorded whole.
    for (size_t i = 0; i < onScreen.size(); ++i) {
        corner[i] = {onScreen[i].position, color, onScreen[i].uv};
    }
    _pages.Use(*screen.placement);
    const bool hides = paint.blend == Blend::Alpha && color.a == 255 && !screen.placement->opaque.IsEmpty();
    const Rect shown = screen.bounds.Intersection(clip);
    const Rect drawn{{shown.min.x, _screenSize.y - shown.max.y}, {shown.max.x, _screenSize.y - shown.min.y}};
    Record(screen.placement->page, paint.blend, false, static_cast<uint32_t>(first), indices, drawn, false,
           hides && screen.readsOnlyOpaque);
}

void DrawQueue::AddPlaced(const Sprite& sprite, const Paint& paint, Pixel color, size_t first,
                          std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                          const Rect& bounds, float scale, const Affine& toScreen, Layout layout) {
    const Rect& clip = _clips.back();
    if (_beforePlacing) {
        std::exchange(_beforePlacing, nullptr)();
    }
    const std::optional<Sprite::Placement> placement = _pages.Place(sprite, scale, paint.flat);
    if (!placement) {
        _vertices.resize(first);
        return;
    }
    // Where the art is opaque and nothing shows through it, it replaces what is below without blending,
    // which costs a renderer less and lets it skip what was drawn there before. Small art would gain
    // nothing by that, and would only part batches.
    const Rect& opaque = placement->opaque;
    const bool hides = paint.blend == Blend::Alpha && color.a == 255 && !opaque.IsEmpty();
    const bool replaces = hides && bounds.Width() >= LEAST_OPAQUE_CUT && bounds.Height() >= LEAST_OPAQUE_CUT;
    if (replaces && layout == Layout::Quad && CutAroundOpaque(vertices, opaque, toScreen)) {
        vertices = _cutVertices;
        indices = SLICED_INDICES;
        layout = Layout::Tiles;
        _vertices.resize(first + vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vec2 point = toScreen.Point(vertices[i].position);
            _vertices[first + i].position = {point.x, _screenSize.y - point.y};
        }
    }
    Vertex* const placed = _vertices.data() + first;
    for (size_t i = 0; i < vertices.size(); ++i) {
        placed[i].color = color;
        placed[i].uv = OnPage(*placement, vertices[i].uv);
    }
    // Where it can show, in the vertices' own pixels from the top left.
    const Rect shown = bounds.Intersection(clip);
    const Rect drawn{{shown.min.x, _screenSize.y - shown.max.y}, {shown.max.x, _screenSize.y - shown.min.y}};
    const bool upright = toScreen.x.y == 0 && toScreen.y.x == 0 && layout != Layout::Mesh;
    if (!replaces) {
        // Blended, opaque art still hides what is below it.
        const bool covering = hides && indices.size() == 6 && ReadsOnly(opaque, vertices, &indices[0]) &&
                              ReadsOnly(opaque, vertices, &indices[3]);
        Record(placement->page, paint.blend, false, static_cast<uint32_t>(first), indices, drawn, upright,
               covering);
        return;
    }
    _opaqueIndices.clear();
    _blendedIndices.clear();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::vector<uint16_t>& into =
            ReadsOnly(opaque, vertices, &indices[i]) ? _opaqueIndices : _blendedIndices;
        into.insert(into.end(), &indices[i], &indices[i] + 3);
    }
    if (layout == Layout::Mesh && !_blendedIndices.empty()) {
        Record(placement->page, paint.blend, false, static_cast<uint32_t>(first), indices, drawn, false,
               false);
        return;
    }
    if (!_opaqueIndices.empty()) {
        Record(placement->page, paint.blend, true, static_cast<uint32_t>(first), _opaqueIndices, drawn,
               upright, true);
    }
    if (!_blendedIndices.empty()) {
        Record(placement->page, paint.blend, false, static_cast<uint32_t>(first), _blendedIndices, drawn,
               upright, false);
    }
}

bool DrawQueue::CutAroundOpaque(std::span<const MeshVertex> quad, const Rect& opaque,
                                const Affine& toScreen) {
    // The quad's corners go round from its bottom left; its art is stretched evenly between them.
    const Vec2 low = quad[0].position;
    const Vec2 high = quad[2].position;
    const Vec2 uvLow = quad[0].uv;
    const Vec2 uvHigh = quad[2].uv;
    std::array<float, 4> xs{}, ys{};
    std::array<float, 4> us{}, vs{};
    // Along one axis: the lines at the quad's sides and at the opaque part's edges, in the quad's order.
    const auto cut = [](float from, float to, float uvFrom, float uvTo, float opaqueMin, float opaqueMax,
                        std::array<float, 4>& lines, std::array<float, 4>& uvs) {
        const float inMin = std::max(std::min(uvFrom, uvTo), opaqueMin);
        const float inMax = std::min(std::max(uvFrom, uvTo), opaqueMax);
        if (!(inMin < inMax) || uvFrom == uvTo) {
            return false;
        }
        float first = (inMin - uvFrom) / (uvTo - uvFrom);
        float second = (inMax - uvFrom) / (uvTo - uvFrom);
        float uvFirst = inMin, uvSecond = inMax;
        if (first > second) {
            std::swap(first, second);
            std::swap(uvFirst, uvSecond);
        }
        lines = {from, from + (to - from) * first, from + (to - from) * second, to};
        uvs = {uvFrom, uvFirst, uvSecond, uvTo};
        return true;
    };
    if (!cut(low.x, high.x, uvLow.x, uvHigh.x, opaque.min.x, opaque.max.x, xs, us) ||
        !cut(low.y, high.y, uvLow.y, uvHigh.y, opaque.min.y, opaque.max.y, ys, vs)) {
        return false;
    }
    // Opaque all over, it is drawn whole.
    if (us[1] == us[0] && us[2] == us[3] && vs[1] == vs[0] && vs[2] == vs[3]) {
        return false;
    }
    const float width = glm::length(toScreen.x) * std::abs(xs[2] - xs[1]);
    const float height = glm::length(toScreen.y) * std::abs(ys[2] - ys[1]);
    if (width < LEAST_OPAQUE_CUT || height < LEAST_OPAQUE_CUT) {
        return false;
    }
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column) {
            _cutVertices[row * 4 + column] = {{xs[column], ys[row]}, {us[column], vs[row]}};
        }
    }
    return true;
}
void DrawQueue::Record(uint16_t page, Blend blend, bool opaque, uint32_t firstVertex,
                       std::span<const uint16_t> indices, const Rect& bounds, bool upright, bool hides) {
    const size_t firstIndex = _indices.size();
    // The vertices are counted in runs of at most `MOST_VERTICES`, each from its own first; what one call
    // adds lies within one run.
    if (_vertices.size() - _runStart > MOST_VERTICES) {
        _runStart = firstVertex;
    }
    // One quad, as both `QUAD_INDICES` and the middle of `SLICED_INDICES` go round it; its first edge runs
    // across and its last one up.
    const bool quad = upright && indices.size() == 6 && indices[0] == indices[3] && indices[2] == indices[4];
    Rect shown = bounds;
    if (quad) {
        const Vec2 from = _vertices[firstVertex + indices[0]].position;
        const Vec2 to = _vertices[firstVertex + indices[2]].position;
        shown = Rect{glm::min(from, to), glm::max(from, to)}.Intersection(bounds);
    }
    // A quad that hides what is below it covers just where it shows.
    const bool covers = quad && hides && !shown.IsEmpty();
    _shapes.push_back({static_cast<uint32_t>(firstIndex), static_cast<uint32_t>(indices.size()), shown, quad,
                       covers, Shape::Shows::Whole});
    _anyCovers = _anyCovers || covers;
    const Batch fresh{page, blend, opaque, _clips.back(), firstVertex, 0, static_cast<uint32_t>(firstIndex),
                      0};
    const Item* last = _items.empty() ? nullptr : &_items.back();
    if (!last || last->innerGroup != 0 || last->group != CurrentGroup() || last->sorting != _sorting ||
        last->piece.base != _runStart || !CanJoin(last->piece.batch, fresh)) {
        _items.push_back(
            {CurrentGroup(), _sorting, static_cast<uint32_t>(_items.size()), 0, {fresh, _runStart}});
    }

    Batch& batch = _items.back().piece.batch;
    // Counted from the first vertex of the run; `Emit` counts them from their batch's.
    const auto offset = static_cast<uint16_t>(firstVertex - _runStart);
    _indices.resize(firstIndex + indices.size());
    std::ranges::transform(indices, _indices.data() + firstIndex,
                           [offset](uint16_t index) { return static_cast<uint16_t>(offset + index); });
    batch.vertexCount = static_cast<uint32_t>(_vertices.size()) - batch.firstVertex;
    batch.indexCount += static_cast<uint32_t>(indices.size());
}

bool DrawQueue::IsLit() const {
    const Sorting& outermost = _openGroups.empty() ? _sorting : _openGroups.front().sorting;
    return _space == Space::World && outermost.layer < SortingLayer::UI;
}

void DrawQueue::Finish() {
    // Much of a frame comes in the order in which it is drawn already, and then neither the sort nor a
    // copy of its vertices is needed.
    const auto order = [](const Item& item) { return std::tie(item.group, item.sorting, item.arrival); };
    if (!std::ranges::is_sorted(_items, {}, order)) {
        std::ranges::sort(_items, {}, order);
    }
    _pieces.clear();
    ListGroup(0);
    _showingParts.clear();
    _showing.clear();
    if (_anyCovers) {
        FindHidden();
        for (const Piece* piece : _pieces) {
            ListShowing(*piece);
        }
    } else {
        for (const Piece* piece : _pieces) {
            if (piece->batch.indexCount > 0) {
                _showing.push_back(*piece);
            }
        }
    }
    uint32_t next = 0;
    _verticesInPlace = std::ranges::all_of(_showing, [&next](const Piece& piece) {
        const bool follows = piece.batch.firstVertex == next;
        next += piece.batch.vertexCount;
        return follows;
    });
    _verticesInPlace = _verticesInPlace && next == _vertices.size();
    // And when their indices come in order too, those of the first batch are already as they are drawn, and
    // the others are counted again from their batch's first vertex where they are.
    next = 0;
    _indicesInPlace = _verticesInPlace && std::ranges::all_of(_showing, [&next](const Piece& piece) {
                          const bool follows = piece.batch.firstIndex == next;
                          next += piece.batch.indexCount;
                          return follows;
                      });
    _indicesInPlace = _indicesInPlace && next == _indices.size();
    _sortedVertices.clear();
    _sortedIndices.clear();
    _batches.clear();
    for (const Piece& piece : _showing) {
        Emit(piece);
    }
}

void DrawQueue::FindHidden() {
    _partsOf.resize(_shapes.size());
    _cells = (Vec2Int(glm::ceil(_screenSize)) + COVER_CELL - 1) / COVER_CELL;
    _covered.assign(static_cast<size_t>(std::max(_cells.x, 0)) * std::max(_cells.y, 0), 0);
    if (_covered.empty()) {
        return;
    }
    bool anyCovered = false;
    // The cells that lie wholly inside a rectangle, or that it touches at all.
    const auto cell = [&](Vec2 point) {
        return glm::clamp(point / static_cast<float>(COVER_CELL), Vec2(0), Vec2(_cells));
    };
    const auto inside = [&](const Rect& rect) {
        return std::pair{Vec2Int(glm::ceil(cell(rect.min))), Vec2Int(glm::floor(cell(rect.max)))};
    };
    const auto touched = [&](const Rect& rect) {
        return std::pair{Vec2Int(glm::floor(cell(rect.min))), Vec2Int(glm::ceil(cell(rect.max)))};
    };
    const auto covered = [&](int x, int y) { return _covered[static_cast<size_t>(y) * _cells.x + x] != 0; };

    for (auto piece = _pieces.rbegin(); piece != _pieces.rend(); ++piece) {
        const uint32_t from = (*piece)->batch.firstIndex;
        const uint32_t to = from + (*piece)->batch.indexCount;
        const auto begin = std::ranges::lower_bound(_shapes, from, {}, &Shape::firstIndex);
        const auto end = std::ranges::lower_bound(begin, _shapes.end(), to, {}, &Shape::firstIndex);
        for (auto shape = end; shape != begin;) {
            --shape;
            shape->shows = Shape::Shows::Whole;
            if (anyCovered && !shape->bounds.IsEmpty()) {
                const auto [low, high] = touched(shape->bounds);
                int hidden = 0;
                for (int y = low.y; y < high.y; ++y) {
                    for (int x = low.x; x < high.x; ++x) {
                        hidden += covered(x, y) ? 1 : 0;
                    }
                }
                const int cells = (high.x - low.x) * (high.y - low.y);
                if (hidden == cells) {
                    shape->shows = Shape::Shows::Hidden;
                } else if (hidden > 0 && shape->quad) {
                    // Row by row, the runs of cells that show; a run the same as the one above grows it.
                    shape->shows = Shape::Shows::Partly;
                    Parts& parts = _partsOf[shape - _shapes.begin()];
                    parts.first = static_cast<uint32_t>(_showingParts.size());
                    for (int y = low.y; y < high.y; ++y) {
                        const size_t row = _showingParts.size();
                        for (int x = low.x; x < high.x;) {
                            if (covered(x, y)) {
                                ++x;
                                continue;
                            }
                            const int start = x;
                            while (x < high.x && !covered(x, y)) {
                                ++x;
                            }
                            const Rect part =
                                Rect{Vec2(start, y) * float(COVER_CELL), Vec2(x, y + 1) * float(COVER_CELL)}
                                    .Intersection(shape->bounds);
                            const auto earlier =
                                std::span(_showingParts).subspan(parts.first, row - parts.first);
                            const auto above = std::ranges::find_if(earlier, [&](const Rect& other) {
                                return other.min.x == part.min.x && other.max.x == part.max.x &&
                                       other.max.y == part.min.y;
                            });
                            if (above != earlier.end()) {
                                above->max.y = part.max.y;
                            } else {
                                _showingParts.push_back(part);
                            }
                        }
                    }
                    parts.count = static_cast<uint32_t>(_showingParts.size()) - parts.first;
                }
            }
            if (shape->covers) {
                // Up to an edge of the screen, it covers the cells that reach beyond.
                Rect covers = shape->bounds;
                covers.max.x = covers.max.x >= _screenSize.x ? FLT_MAX : covers.max.x;
                covers.max.y = covers.max.y >= _screenSize.y ? FLT_MAX : covers.max.y;
                const auto [low, high] = inside(covers);
                for (int y = low.y; y < high.y; ++y) {
                    for (int x = low.x; x < high.x; ++x) {
                        _covered[static_cast<size_t>(y) * _cells.x + x] = 1;
                        anyCovered = true;
                    }
                }
            }
        }
    }
}

void DrawQueue::ListShowing(const Piece& piece) {
    const uint32_t end = piece.batch.firstIndex + piece.batch.indexCount;
    const auto first = std::ranges::lower_bound(_shapes, piece.batch.firstIndex, {}, &Shape::firstIndex);
    const auto last = std::ranges::lower_bound(first, _shapes.end(), end, {}, &Shape::firstIndex);
    Piece run = piece;
    for (const Shape& shape : std::ranges::subrange(first, last)) {
        if (shape.shows == Shape::Shows::Whole) {
            continue;
        }
        run.batch.indexCount = shape.firstIndex - run.batch.firstIndex;
        if (run.batch.indexCount > 0) {
            _showing.push_back(run);
        }
        run.batch.firstIndex = shape.firstIndex + shape.indexCount;
        if (shape.shows == Shape::Shows::Hidden) {
            continue;
        }
        // The parts that show, with their art where it was on the whole quad: both are even across it.
        const uint16_t* corners = _indices.data() + shape.firstIndex;
        const Vertex origin = _vertices[piece.base + corners[0]];
        const Vertex across = _vertices[piece.base + corners[1]];
        const Vertex up = _vertices[piece.base + corners[5]];
        const auto at = [&](float x, float y) {
            const float s = (x - origin.position.x) / (across.position.x - origin.position.x);
            const float t = (y - origin.position.y) / (up.position.y - origin.position.y);
            return Vertex{
                {x, y}, origin.color, origin.uv + s * (across.uv - origin.uv) + t * (up.uv - origin.uv)};
        };
        const Parts& showing = _partsOf[&shape - _shapes.data()];
        // Counted from their own first vertex: a quad is cut into fewer parts than there are cells on the
        // screen, far fewer than a run holds.
        Piece parts = piece;
        parts.base = static_cast<uint32_t>(_vertices.size());
        parts.batch.firstVertex = parts.base;
        parts.batch.vertexCount = 4 * showing.count;
        parts.batch.firstIndex = static_cast<uint32_t>(_indices.size());
        parts.batch.indexCount = 6 * showing.count;
        for (const Rect& part : std::span(_showingParts).subspan(showing.first, showing.count)) {
            const auto base = static_cast<uint16_t>(_vertices.size() - parts.base);
            _vertices.push_back(at(part.min.x, part.min.y));
            _vertices.push_back(at(part.max.x, part.min.y));
            _vertices.push_back(at(part.max.x, part.max.y));
            _vertices.push_back(at(part.min.x, part.max.y));
            for (const uint16_t index : QUAD_INDICES) {
                _indices.push_back(static_cast<uint16_t>(base + index));
            }
        }
        _showing.push_back(parts);
    }
    run.batch.indexCount = end - run.batch.firstIndex;
    if (run.batch.indexCount > 0) {
        _showing.push_back(run);
    }
}

void DrawQueue::ListGroup(uint32_t group) {
    for (const Item& item : std::ranges::equal_range(_items, group, {}, &Item::group)) {
        if (item.innerGroup != 0) {
            ListGroup(item.innerGroup);
        } else {
            _pieces.push_back(&item.piece);
        }
    }
}

void DrawQueue::Emit(const Piece& piece) {
    const Batch& triangles = piece.batch;
    const size_t firstIndex = _indicesInPlace ? triangles.firstIndex : _sortedIndices.size();
    if (_batches.empty() || !CanJoin(_batches.back(), triangles) ||
        _batches.back().vertexCount + triangles.vertexCount > MOST_VERTICES) {
        const uint32_t firstVertex =
            _batches.empty() ? 0 : _batches.back().firstVertex + _batches.back().vertexCount;
        _batches.push_back({triangles.page, triangles.blend, triangles.opaque, triangles.clip, firstVertex, 0,
                            static_cast<uint32_t>(firstIndex), 0});
    }
    Batch& batch = _batches.back();
    if (!_verticesInPlace) {
        const Vertex* vertices = _vertices.data() + triangles.firstVertex;
        _sortedVertices.insert(_sortedVertices.end(), vertices, vertices + triangles.vertexCount);
    }
    // From the first vertex of the piece's run to the batch's, which lies within 16 bits of each of them;
    // the sum wraps below nothing and back. Where the batches are cut as the runs are, it is nothing.
    const auto offset = static_cast<uint16_t>(batch.vertexCount + piece.base - triangles.firstVertex);
    const auto moved = [offset](uint16_t index) { return static_cast<uint16_t>(index + offset); };
    const uint16_t* from = _indices.data() + triangles.firstIndex;
    if (!_indicesInPlace) {
        _sortedIndices.resize(firstIndex + triangles.indexCount);
        std::transform(from, from + triangles.indexCount, _sortedIndices.data() + firstIndex, moved);
    } else if (offset != 0) {
        uint16_t* const in = _indices.data() + triangles.firstIndex;
        std::transform(in, in + triangles.indexCount, in, moved);
    }
    batch.vertexCount += triangles.vertexCount;
    batch.indexCount += triangles.indexCount;
}

} // namespace engine
