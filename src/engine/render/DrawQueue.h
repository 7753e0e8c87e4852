#pragma once

#include "engine/render/Sorting.h"
#include "engine/render/Sprite.h"
#include "engine/task/Memory.h"

#include <array>
#include <span>

namespace engine {

class TexturePages;

enum class Space {
    /// World units, seen through the camera.
    World,
    /// Pixels from the bottom left of the window.
    Screen,
};

enum class Blend : uint8_t { Alpha, Additive };

/// How a sprite is put on the screen.
struct Paint {
    Color tint{};
    Blend blend = Blend::Alpha;
    /// Keeps only the sprite's shape and fills it with the tint.
    bool flat = false;
};

struct MeshVertex {
    Vec2 position{};
    /// Within the sprite: (0, 0) is its bottom left and (1, 1) its top right. It does not repeat.
    Vec2 uv{};
};

/// Makes what a vector grows by without setting it, for buffers of numbers that are written whole as
/// they grow: a frame's queue fills them anew each frame.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };

    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

    /// A plain element is left as it is, even where its members have defaults: setting those would write
    /// every vertex of a frame twice.
    template <class U>
    void construct(U* place) noexcept {
        if constexpr (!std::is_trivially_copyable_v<U> || !std::is_trivially_destructible_v<U>)
            ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

/// Gathers one frame's triangles, then sorts them and joins them into as few batches as it can.
/// Each `Add` takes a transform from its own coordinates into the current space, drops what cannot
/// be seen, and works out how finely its sprite must be painted.
class DrawQueue {
public:
    static constexpr Rect WHOLE_SPRITE{{0, 0}, {1, 1}};

    /// A corner of a triangle, in pixels from the top left.
    struct Vertex {
        Vec2 position;
        Pixel color;
        Vec2 uv;
    };
    using VertexList = std::vector<Vertex, UnsetAllocator<Vertex>>;
    using IndexList = std::vector<uint16_t, UnsetAllocator<uint16_t>>;
    /// The most vertices that one batch draws from, so that its indices fit in 16 bits: half what they
    /// would take in 32, for a frame that writes them all anew.
    static constexpr uint32_t MOST_VERTICES = 65536;

    /// What is drawn with one call. Its indices count from its first vertex, and reach at most
    /// `MOST_VERTICES` of them: a run of triangles that draw alike is cut into batches of that many.
    struct Batch {
        uint16_t page;
        Blend blend;
        /// Art that is wholly opaque where it is drawn, which replaces what lies below without blending.
        bool opaque;
        /// In screen space.
        Rect clip;
        uint32_t firstVertex;
        uint32_t vertexCount;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    explicit DrawQueue(TexturePages& pages);

    /// Forgets the last frame. The space is then `World` and the sorting the default one.
    void Begin(Vec2 screenSize, const Affine& worldToScreen);
    void SetSpace(Space space);
    void SetSorting(Sorting sorting);
    /// Tints whatever is added in world space below the UI layer.
    void SetLight(Color light) { _light = light; }

    /// Until the matching `EndGroup`, sortings only order things among themselves, and the whole
    /// takes the one place `sorting`. Groups nest.
    void BeginGroup(Sorting sorting);
    void EndGroup();
    /// Until the matching `PopClip`, nothing shows outside `rect`, given in the current space. Clips nest.
    void PushClip(const Rect& rect);
    void PopClip();
    /// Whether any of a rectangle in the current space is on the screen and within the clip.
    bool IsVisible(const Rect& rect) const;
    /// Whether any of a rectangle in world space is on the screen: `IsVisible` as the frame begins. It reads
    /// only what stays as it is until the next `Begin`, so that other threads may ask while the queue fills.
    bool IsOnScreen(const Rect& rect) const;
    /// Called once, before the queue first places art on the pages in this frame, which may paint or let
    /// go of paintings: whatever looks them up on other threads (`ToScreen`) must have ended by its return.
    void BeforePlacing(std::function<void()> settle) { _beforePlacing = std::move(settle); }

    /// Stretches the part `uv` of a sprite over `rect`.
    void AddSprite(const Sprite& sprite, const Affine& transform, const Rect& rect, const Paint& paint = {},
                   const Rect& uv = WHOLE_SPRITE);
    /// Stretches only the middle of a sprite. One art pixel of its border is `borderScale` long in
    /// `rect`; the border shrinks evenly where it would not fit.
    void AddSliced(const Sprite& sprite, const Affine& transform, const Rect& rect, const Paint& paint = {},
                   float borderScale = 1);
    /// Three indices make a triangle. One art pixel is about `pixelSize` long among the vertices.
    void AddMesh(const Sprite& sprite, const Affine& transform, std::span<const MeshVertex> vertices,
                 std::span<const uint16_t> indices, const Paint& paint = {},
                 float pixelSize = 1 / PIXELS_PER_UNIT);
    /// A rectangle of one colour.
    void AddRect(const Affine& transform, const Rect& rect, Color color);

    /// Where a mesh that `AddMesh` would add in world space this frame lands on the screen.
    struct OnScreen {
        /// Around its vertices, in pixels from the bottom left, as the clips are.
        Rect bounds;
        /// How long one art pixel is on the screen, by which its sprite is painted.
        float scale;
        /// Whether the mesh is one quad that reads only the opaque part of that painting. Beside the scale,
        /// where it takes no room of its own: a crowd keeps one of these for each of its pictures.
        bool readsOnlyOpaque = false;
        /// The painting that its art was placed on, where the sprite had one that fits already: its
        /// vertices' art is then where it lies on the pages. Otherwise the art's places are within the
        /// sprite, and the painting is found as the mesh is added.
        const Sprite::Placement* placement = nullptr;
        /// What the pages had changed by then (`TexturePages::Changes`): the placement holds while it stays
        /// so.
        uint64_t pages = 0;
    };
    /// Works out ahead, on any thread while the queue places nothing on the pages (see `BeforePlacing`),
    /// what `AddMesh` would with the queue in world space: each vertex's place on the screen and its art's
    /// place, into `onScreen`, without the colour that the queue gives it, so that a crowd's vertices take a
    /// fifth less memory until they are queued. Art that a painting of its sprite fits already is
    /// placed on the pages, as the sprite is drawn `flat` or not; art large enough to be cut around its
    /// opaque middle is left to the queue.
    OnScreen ToScreen(const Sprite& sprite, bool flat, const Affine& transform,
                      std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                      MeshVertex* onScreen, float pixelSize = 1 / PIXELS_PER_UNIT) const;
    /// Whether what `ToScreen` placed on the pages for this frame still holds there for this paint. Until
    /// it does not, `AddOnScreen` can add it; once a painting is made or let go of, it must be placed afresh.
    bool Holds(const OnScreen& screen, const Paint& paint) const;
    /// Adds, in world space, a mesh worked out by `ToScreen` for this frame that still `Holds`: the same as
    /// `AddMesh` with what that was given.
    void AddOnScreen(const Sprite& sprite, const OnScreen& screen, std::span<const MeshVertex> onScreen,
                     std::span<const uint16_t> indices, const Paint& paint);
    bool IsInWorldSpace() const { return _space == Space::World; }
    /// Whether no clip is pushed: what `IsOnScreen` finds on the screen is then `IsVisible` in world space.
    bool IsUnclipped() const { return _clips.size() == 1; }

    /// Sorts what was added, and fills the three lists below.
    void Finish();
    std::span<const Vertex> Vertices() const { return _verticesInPlace ? _vertices : _sortedVertices; }
    std::span<const uint16_t> Indices() const { return _indicesInPlace ? _indices : _sortedIndices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    Vec2 ScreenSize() const { return _screenSize; }
    /// Different for every frame begun, by any queue: what is worked out ahead for one frame is known by it.
    uint64_t Stamp() const { return _stamp; }

private:
    /// Triangles as the queue keeps them until the frame is finished: their indices count from `base`, the
    /// first vertex of the run of at most `MOST_VERTICES` that they lie in.
    struct Piece {
        Batch batch;
        uint32_t base;
    };

    /// Either triangles or, when `innerGroup` is not 0, the place of a whole group.
    struct Item {
        uint32_t group;
        Sorting sorting;
        uint32_t arrival;
        uint32_t innerGroup;
        Piece piece;
    };

    struct OpenGroup {
        uint32_t id;
        Sorting sorting;
    };

    /// What may be done with the triangles of one `Add` for the opaque parts of its art.
    enum class Layout {
        /// They may overlap, and stay in their order: they are opaque all together or not at all.
        Mesh,
        /// They do not overlap, so the opaque ones can go first.
        Tiles,
        /// One quad: it is cut into the part over its art's opaque middle and the frame around that.
        Quad,
    };

    void Add(const Sprite& sprite, const Affine& transform, std::span<const MeshVertex> vertices,
             std::span<const uint16_t> indices, const Paint& paint, Vec2 pixelSize, Layout layout);
    /// Finds the art of vertices whose places on the screen are written from `first`, from `bounds` on, and
    /// records their triangles. `toScreen` is needed only to cut a quad around its art's opaque middle.
    void AddPlaced(const Sprite& sprite, const Paint& paint, Pixel color, size_t first,
                   std::span<const MeshVertex> vertices, std::span<const uint16_t> indices,
                   const Rect& bounds, float scale, const Affine& toScreen, Layout layout);
    /// What one `Record` added, for leaving out what opaque art drawn later hides. A frame records one for
    /// each picture of each figure, so it is kept small: what only a few need lies on the side.
    struct Shape {
        uint32_t firstIndex;
        uint32_t indexCount;
        /// In pixels from the top left, as the vertices are, within the clip.
        Rect bounds;
        /// One upright quad, which may be drawn as the parts of it that show.
        bool quad;
        /// A quad that hides all that was drawn before it within its bounds.
        bool covers;
        /// Set once the frame is finished.
        enum class Shows : uint8_t { Whole, Hidden, Partly } shows;
    };
    /// Where a shape shows partly: a range of `_showingParts`.
    struct Parts {
        uint32_t first;
        uint32_t count;
    };

    /// Whether a quad is cut around the opaque part of its art; if so, it is in `_cutVertices`.
    bool CutAroundOpaque(std::span<const MeshVertex> quad, const Rect& opaque, const Affine& toScreen);
    /// `bounds` is where it can show, in the vertices' pixels; `upright`, whether its quads stand upright
    /// there; `hides`, whether its art is opaque wherever it is drawn.
    void Record(uint16_t page, Blend blend, bool opaque, uint32_t firstVertex,
                std::span<const uint16_t> indices, const Rect& bounds, bool upright, bool hides);
    /// From the last piece drawn to the first, finds what opaque art drawn later hides whole or in part.
    void FindHidden();
    /// Lists the pieces of `piece` that show: the whole of it, or what is left without the hidden shapes.
    void ListShowing(const Piece& piece);
    uint32_t CurrentGroup() const { return _openGroups.empty() ? 0 : _openGroups.back().id; }
    bool IsLit() const;
    /// Lists the pieces of a group in the order in which they are drawn.
    void ListGroup(uint32_t group);
    void Emit(const Piece& piece);

    // What the posing threads read for every picture (`ToScreen`, `IsOnScreen`), set once a frame, on a line
    // of its own: beside what `SetSpace` and `SetSorting` write for every renderer queued, the line went back
    // and forth between the main thread's core and theirs once a swimmer.
    TexturePages& _pages;
    uint64_t _stamp = 0;
    Vec2 _screenSize{};
    Affine _worldToScreen;
    alignas(CACHE_LINE) std::function<void()> _beforePlacing;
    Affine _spaceToScreen;
    Space _space = Space::World;
    Sorting _sorting;
    Color _light;
    std::vector<Rect> _clips{Rect{}};
    std::vector<OpenGroup> _openGroups;
    uint32_t _groupCount = 0;

    VertexList _vertices;
    /// Each counted from the first vertex of its run (`Piece::base`).
    IndexList _indices;
    /// Where the run of vertices that is being added to begins.
    uint32_t _runStart = 0;
    std::array<MeshVertex, 16> _cutVertices{};
    std::vector<uint16_t> _opaqueIndices;
    std::vector<uint16_t> _blendedIndices;
    std::vector<Item> _items;
    std::vector<const Piece*> _pieces;
    std::vector<Shape> _shapes;
    /// By shape, set only for those that show partly.
    std::vector<Parts, UnsetAllocator<Parts>> _partsOf;
    /// Whether any shape hides what lies below it; if none does, everything shows whole.
    bool _anyCovers = false;
    /// Which cells of the screen opaque art has covered, from the last piece drawn back.
    std::vector<uint8_t> _covered;
    Vec2Int _cells{};
    std::vector<Rect> _showingParts;
    /// The pieces to draw, in their order, once what is hidden is left out.
    std::vector<Piece> _showing;
    /// When the pieces are drawn in the order in which they came, the vertices stay where they are.
    bool _verticesInPlace = false;
    /// The same for their indices, which are then counted from their batch's first vertex where they are.
    bool _indicesInPlace = false;
    VertexList _sortedVertices;
    IndexList _sortedIndices;
    std::vector<Batch> _batches;
};

} // namespace engine
