#include "engine/render/DrawQueue.h"

#include "engine/render/TexturePages.h"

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

} // namespace

DrawQueue::DrawQueue(TexturePages& pages) : _pages(pages) {}

void DrawQueue::Begin(Vec2 screenSize, const Affine& worldToScreen) {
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
    _items.clear();
}

void DrawQueue::SetSpace(Space space) {
    _space = space;
    _spaceToScreen = space == Space::World ? _worldToScreen : Affine{};
}

void DrawQueue::SetSorting(Sorting sorting) {
    _sorting = sorting;
}

void DrawQueue::BeginGroup(Sorting sorting) {
    _items.push_back({CurrentGroup(), sorting, _items.size(), ++_groupCount, {}});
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
    constexpr float FAR = std::numeric_limits<float>::max();
    Rect bounds{Vec2(FAR), Vec2(-FAR)};
    for (const MeshVertex& vertex : vertices) {
        const Vec2 point = toScreen.Point(vertex.position);
        bounds = bounds.Including(point);
        _vertices.push_back({{point.x, _screenSize.y - point.y}, {}, {}});
    }
    const float scale =
        std::max(glm::length(toScreen.x) * pixelSize.x, glm::length(toScreen.y) * pixelSize.y);
    if (bounds.IsEmpty() || !bounds.Overlaps(clip) || !std::isfinite(scale)) {
        _vertices.resize(first);
        return;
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
    const bool replaces = paint.blend == Blend::Alpha && color.a == 255 && !opaque.IsEmpty() &&
                          bounds.Width() >= LEAST_OPAQUE_CUT && bounds.Height() >= LEAST_OPAQUE_CUT;
    if (replaces && layout == Layout::Quad && CutAroundOpaque(vertices, opaque, toScreen)) {
        vertices = _cutVertices;
        indices = SLICED_INDICES;
        layout = Layout::Tiles;
        _vertices.resize(first);
        for (const MeshVertex& vertex : vertices) {
            const Vec2 point = toScreen.Point(vertex.position);
            _vertices.push_back({{point.x, _screenSize.y - point.y}, {}, {}});
        }
    }
    Vertex* const placed = _vertices.data() + first;
    for (size_t i = 0; i < vertices.size(); ++i) {
        placed[i].color = color;
        placed[i].uv = placement->uvOrigin + placement->uvSize * glm::clamp(vertices[i].uv, 0.0f, 1.0f);
    }
    if (!replaces) {
        Record(placement->page, paint.blend, false, static_cast<uint32_t>(first), indices);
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
        Record(placement->page, paint.blend, false, static_cast<uint32_t>(first), indices);
        return;
    }
    if (!_opaqueIndices.empty()) {
        Record(placement->page, paint.blend, true, static_cast<uint32_t>(first), _opaqueIndices);
    }
    if (!_blendedIndices.empty()) {
        Record(placement->page, paint.blend, false, static_cast<uint32_t>(first), _blendedIndices);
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
                       std::span<const uint16_t> indices) {
    const size_t firstIndex = _indices.size();
    const Batch fresh{page, blend, opaque, _clips.back(), firstVertex, 0, static_cast<uint32_t>(firstIndex),
                      0};
    const Item* last = _items.empty() ? nullptr : &_items.back();
    if (!last || last->innerGroup != 0 || last->group != CurrentGroup() || last->sorting != _sorting ||
        !CanJoin(last->batch, fresh)) {
        _items.push_back({CurrentGroup(), _sorting, _items.size(), 0, fresh});
    }

    Batch& batch = _items.back().batch;
    _indices.resize(firstIndex + indices.size());
    std::ranges::transform(indices, _indices.data() + firstIndex,
                           [base = batch.vertexCount](uint16_t index) { return base + index; });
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
    uint32_t next = 0;
    _verticesInPlace = std::ranges::all_of(_pieces, [&next](const Batch* piece) {
        const bool follows = piece->firstVertex == next;
        next += piece->vertexCount;
        return follows;
    });
    _verticesInPlace = _verticesInPlace && next == _vertices.size();
    _sortedVertices.clear();
    _sortedIndices.clear();
    _batches.clear();
    for (const Batch* piece : _pieces) {
        Emit(*piece);
    }
}

void DrawQueue::ListGroup(uint32_t group) {
    for (const Item& item : std::ranges::equal_range(_items, group, {}, &Item::group)) {
        if (item.innerGroup != 0) {
            ListGroup(item.innerGroup);
        } else {
            _pieces.push_back(&item.batch);
        }
    }
}

void DrawQueue::Emit(const Batch& piece) {
    const size_t firstIndex = _sortedIndices.size();
    if (_batches.empty() || !CanJoin(_batches.back(), piece)) {
        const uint32_t firstVertex =
            _batches.empty() ? 0 : _batches.back().firstVertex + _batches.back().vertexCount;
        _batches.push_back({piece.page, piece.blend, piece.opaque, piece.clip, firstVertex, 0,
                            static_cast<uint32_t>(firstIndex), 0});
    }
    Batch& batch = _batches.back();
    if (!_verticesInPlace) {
        const Vertex* vertices = _vertices.data() + piece.firstVertex;
        _sortedVertices.insert(_sortedVertices.end(), vertices, vertices + piece.vertexCount);
    }
    _sortedIndices.resize(firstIndex + piece.indexCount);
    std::transform(_indices.data() + piece.firstIndex, _indices.data() + piece.firstIndex + piece.indexCount,
                   _sortedIndices.data() + firstIndex,
                   [base = batch.vertexCount](uint32_t index) { return base + index; });
    batch.vertexCount += piece.vertexCount;
    batch.indexCount += piece.indexCount;
}

} // namespace engine
