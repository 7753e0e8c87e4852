#pragma once

#include "engine/render/Sprite.h"

#include <chrono>
#include <functional>
#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PaintingThreads;

/// Paints sprites as they are needed and packs them into a few large textures, so that unrelated
/// sprites and letters can be drawn in one batch.
class TexturePages {
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit TexturePages(SDL_Renderer* renderer);
    ~TexturePages();

    /// From now on, in a frame with a budget, art that may be painted anywhere is painted on this many
    /// threads of its own, and the frames only take the finished paintings in. A frame without a budget
    /// still paints all it needs at once.
    void PaintInBackground(int threads);

    /// Once `repaintBudget` is spent, a sprite that was already painted at some other density makes do
    /// with that for this frame. Once `paintBudget` is spent, a sprite that has no painting yet waits for
    /// a later frame, so that a screen full of new art comes in over a few frames and holds up none.
    /// Both count all the painting of the frame. The first frame after a clear paints all that it needs.
    /// Paintings finished in the background are taken in here, a few milliseconds' worth in a frame
    /// with a budget and all of them in one without.
    void BeginFrame(Duration repaintBudget = Duration::max(), Duration paintBudget = Duration::max());
    /// `scale` is the number of screen pixels that one art pixel covers. Nothing when the sprite must
    /// wait for its first painting.
    std::optional<Sprite::Placement> Place(const Sprite& sprite, float scale, bool flat);
    /// What `Place` would give now, where the sprite has a painting that fits already and nothing of it has
    /// been let go of since it was last drawn; nothing where `Place` would have more to do. It changes
    /// nothing, so that any number of threads may look while nothing places or paints, and what it gives
    /// holds while `Changes` stays as it was.
    const Sprite::Placement* Find(const Sprite& sprite, float scale, bool flat) const;
    /// Counts what may have changed any sprite's paintings: a painting made or taken in, a release, a clear.
    uint64_t Changes() const { return _changes; }
    /// Marks a placement that `Find` gave as drawn from in this frame, as `Place` does.
    void Use(const Sprite::Placement& placement) { Used(placement); }
    SDL_Texture* Texture(uint16_t page) const;
    /// Forgets every painting. Not for the middle of a frame.
    void Clear();
    /// Lets go, as the next frame begins, of the paintings that nothing has been drawn from since the
    /// call before, a row of a page or a whole page at a time, and keeps the room for new paintings: for
    /// when one game ends and another begins, after which the art of the old one is done with. What
    /// still shows keeps its paintings, and what comes back later is painted again; but large art that
    /// has a texture of its own finds its painting still there while no new painting has taken the room.
    void ReleaseIdlePages();
    /// The least that the pages may hold before they let go of what has not been drawn lately: 256 MB
    /// in the game, less in a test.
    void SetByteFloor(size_t bytes);
    /// What the pages' textures take, in bytes.
    size_t Bytes() const { return _bytes; }
    /// Returns once every painting asked of the background so far is finished; the next frame takes
    /// them in. For tests, and for a picture that must show everything.
    void AwaitPaintings();

private:
    struct Page;
    struct Slot {
        uint16_t page;
        uint16_t shelf;
        Vec2Int corner;
    };
    /// A painting asked of the background.
    struct Request {
        std::weak_ptr<const Sprite> sprite;
        float density;
        bool flat;
        /// Filled in by the thread that paints it.
        std::shared_ptr<Rect> opaque;
    };
    /// A finished painting on its way onto a page, a band of rows at a time.
    struct Arrival {
        Request request;
        Bitmap bitmap;
        /// Nothing until it has a place, and again after a clear.
        std::optional<Slot> slot{};
        int rowsDone = 0;
    };

    /// How dense a painting of the sprite is wanted at this scale.
    struct Wanted {
        float density;
        /// The densest painting that still does.
        float finest;
        /// The densest that the sprite may be painted at all.
        float most;
    };
    Wanted WantedFor(const Sprite& sprite, float scale) const;
    /// Forgets the sprite's paintings from before the last clear, and those let go of.
    void Refresh(const Sprite& sprite) const;
    const Sprite::Placement& Used(const Sprite::Placement& placement);
    /// Lets go of the paintings that no frame has drawn from since `since`, a row of a page or a whole
    /// page at a time, and keeps the room for new paintings.
    void ReleaseIdle(uint64_t since);
    /// Gives back the textures of the pages that hold nothing.
    void FreeSparePages();
    bool HasPainting(const Sprite& sprite, float density, bool flat) const;
    void Submit(const Sprite& sprite, float density, bool flat, bool urgent);
    void TakeFinished(bool all);
    /// Whether the painting on its way has arrived whole; it stops early once `spent` says so.
    bool ContinueArrival(const std::function<bool()>& spent);
    Sprite::Placement Paint(const Sprite& sprite, float density, bool flat);
    Sprite::Placement PlacementAt(Slot slot, Vec2Int size, float density, bool flat,
                                  const Rect& opaque) const;
    Slot Allocate(Vec2Int size);
    /// Its number.
    size_t AddPage(Vec2Int size);
    /// Whether small art shares the page, rather than one large painting having it to itself.
    bool Shares(const Page& page) const;

    SDL_Renderer* _renderer;
    int _pageSide;
    std::vector<Page> _pages;
    uint32_t _generation = 0;
    /// Changes whenever a painting may have been let go of, so that a sprite drawn again in the same
    /// state need not check its placements.
    uint64_t _releases = 0;
    /// Raised whenever any sprite's paintings may have changed, so that what was found of them ahead of a
    /// frame's drawing is known to hold.
    uint64_t _changes = 0;
    /// Lets go of the shelves' room: the placements on it are no longer to be drawn from.
    void NoteRelease();
    size_t _bytes = 0;
    size_t _byteFloor;
    size_t _byteLimit;
    int _framesSinceClear = 0;
    Duration _repaintBudget = Duration::max();
    Duration _paintBudget = Duration::max();
    /// Whether this frame paints all that it needs, and leaves nothing to the background.
    bool _complete = true;
    bool _cleared = false;
    uint64_t _frame = 0;
    uint32_t _lastSerial = 0;
    /// Pages that no frame has used since this one are let go of at the next release.
    uint64_t _idleSince = 0;
    bool _releaseIdle = false;
    std::map<uint64_t, Request> _requests;
    std::optional<Arrival> _arriving;
    /// Last, so that its threads stop first.
    std::unique_ptr<PaintingThreads> _background;
};

} // namespace engine
