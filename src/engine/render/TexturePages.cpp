#include "engine/render/TexturePages.h"

#include "engine/render/Handle.h"
#include "engine/render/PaintingThreads.h"
#include "engine/task/Log.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int MAX_PAGE_SIDE = 4096;
/// The first page that small art shares is square; those that follow are this many times as wide as
/// they are tall. A texture is cleared as it is made, in time that grows with its size: about 50 ms for
/// 4096 by 4096 in software, which held the frame that first needed a second page. The first is made
/// as the game starts, and a quarter of one fits in a frame of play.
constexpr int LATER_PAGE_ASPECT = 4;
/// A copy of the outermost pixels surrounds each painting, so that filtering never reads a neighbour.
constexpr int PADDING = 1;
constexpr size_t MIN_BYTE_LIMIT = size_t{256} << 20;
/// By this many frames after a clear, what is on screen has been painted again.
constexpr int SETTLING_FRAMES = 120;
/// Past the limit, what no frame has drawn from in this many goes; what shows now and then stays.
constexpr uint64_t RECENT_FRAMES = 30;

constexpr float MIN_DENSITY = 1.0f / 16;
/// Two texels to a pixel is as much as bilinear filtering can average.
constexpr float MAX_SUPERSAMPLING = 2.4f;
/// Sprites up to this many screen pixels long are painted finer than the screen, which keeps letters
/// and outlines crisp at any position.
constexpr float SMALL_SPRITE = 400;
constexpr float SMALL_SUPERSAMPLING = 1.41f;
constexpr float TOLERATED_STRETCH = 0.85f;
/// How long a frame may spend putting finished paintings onto the pages. A large one goes on in bands
/// of rows over a few frames, and shows once it is whole.
constexpr auto UPLOAD_BUDGET = std::chrono::milliseconds(4);
constexpr size_t UPLOAD_BAND_BYTES = size_t{1} << 20;

uint32_t lastGeneration = 0;
/// Shared by all pages, so that a sprite checked against one set of pages is checked again on another.
uint64_t lastRelease = 0;

/// Densities go up in steps of the square root of two, so that zooming repaints only now and then.
float RoundUpToStep(float density) {
    return std::exp2(std::ceil(2 * std::log2(density) - 0.01f) / 2);
}

/// Gives clear pixels the colour of a painted neighbour; filtering would otherwise darken every edge.
void BleedColour(Bitmap& bitmap) {
    const Vec2Int size = bitmap.Size();
    const auto at = [&, pixels = bitmap.Data()](int x, int y) -> Pixel& {
        return pixels[static_cast<size_t>(y) * size.x + x];
    };
    for (int y = 0; y < size.y; ++y) {
        const int top = y > 0 ? y - 1 : y;
        const int bottom = y + 1 < size.y ? y + 1 : y;
        for (int x = 0; x < size.x; ++x) {
            const Pixel painted = at(x, y);
            if (painted.a == 0) {
                continue;
            }
            const int left = x > 0 ? x - 1 : x;
            const int right = x + 1 < size.x ? x + 1 : x;
            if (at(left, y).a && at(right, y).a && at(x, top).a && at(x, bottom).a) {
                continue;
            }
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    if (at(column, row).a == 0) {
                        at(column, row) = {painted.r, painted.g, painted.b, 0};
                    }
                }
            }
        }
    }
}

Bitmap Padded(const Bitmap& source) {
    const Vec2Int size = source.Size();
    Bitmap padded(size + 2 * PADDING);
    for (int y = 0; y < padded.Size().y; ++y) {
        const Pixel* from =
            source.Data() + static_cast<size_t>(std::clamp(y - PADDING, 0, size.y - 1)) * size.x;
        Pixel* to = &padded.At(0, y);
        std::fill_n(to, PADDING, from[0]);
        std::copy_n(from, size.x, to + PADDING);
        std::fill_n(to + PADDING + size.x, PADDING, from[size.x - 1]);
    }
    return padded;
}

/// How finely a painting is searched for its opaque part: this many cells along its longer side.
constexpr int OPAQUE_GRID = 64;

/// The largest upright rectangle of a prepared painting in which every pixel that filtering reads is
/// opaque, from (0, 0) at the bottom left of the painting inside its padding to (1, 1) at its top right.
/// The search goes by cells of the grid, so it may find a little less than there is, never more.
Rect OpaqueArea(const Bitmap& prepared) {
    const Vec2Int padded = prepared.Size();
    const Vec2Int size = padded - 2 * PADDING;
    if (size.x <= 0 || size.y <= 0) {
        return {};
    }
    const Pixel* pixels = prepared.Data();
    const auto count = static_cast<size_t>(padded.x) * padded.y;
    if (std::all_of(pixels, pixels + count, [](Pixel pixel) { return pixel.a == 255; })) {
        return {{0, 0}, {1, 1}};
    }

    // A cell is opaque when all its pixels are.
    const int cell = std::max(1, (std::max(size.x, size.y) + OPAQUE_GRID - 1) / OPAQUE_GRID);
    const Vec2Int cells = (size + cell - 1) / cell;
    std::vector<uint8_t> opaque(static_cast<size_t>(cells.x) * cells.y, 1);
    for (int y = 0; y < size.y; ++y) {
        const Pixel* row = pixels + static_cast<size_t>(y + PADDING) * padded.x + PADDING;
        uint8_t* cellRow = opaque.data() + static_cast<size_t>(y / cell) * cells.x;
        for (int x = 0; x < size.x; x += cell) {
            const int end = std::min(x + cell, size.x);
            uint8_t least = 255;
            for (int i = x; i < end; ++i) {
                least = std::min(least, row[i].a);
            }
            cellRow[x / cell] &= least == 255 ? 1 : 0;
        }
    }

    // The largest rectangle of opaque cells, row by row over the height of opaque cells above each.
    std::vector<int> heights(cells.x + 1, 0);
    std::vector<int> rising;
    int bestArea = 0;
    Vec2Int bestMin{}, bestMax{};
    for (int y = 0; y < cells.y; ++y) {
        for (int x = 0; x < cells.x; ++x) {
            heights[x] = opaque[static_cast<size_t>(y) * cells.x + x] ? heights[x] + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= cells.x; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (height * (x - left) > bestArea) {
                    bestArea = height * (x - left);
                    bestMin = {left, y + 1 - height};
                    bestMax = {x, y + 1};
                }
            }
            rising.push_back(x);
        }
    }
    // In pixels, and a pixel in from each side, since filtering near an edge reads across it.
    const Vec2Int low = bestMin * cell + 1;
    const Vec2Int high = glm::min(bestMax * cell, size) - 1;
    if (bestArea == 0 || high.x - low.x < 2 * cell || high.y - low.y < 2 * cell) {
        return {};
    }
    const Vec2 whole(size);
    return {{low.x / whole.x, (whole.y - high.y) / whole.y}, {high.x / whole.x, (whole.y - low.y) / whole.y}};
}

void Whiten(Bitmap& bitmap) {
    for (Pixel& pixel : std::span(bitmap.Data(), static_cast<size_t>(bitmap.Size().x) * bitmap.Size().y)) {
        pixel = {255, 255, 255, pixel.a};
    }
}

void ReportBroken(const Sprite& sprite, std::string_view error) {
    Log::Error("Sprite \"{}\" cannot be painted: {}", sprite.Key(), error);
}

/// Broken art is reported and left blank; it must not take the frame with it.
Bitmap RenderOrBlank(const Sprite& sprite, Vec2Int size) {
    try {
        return sprite.Render(size);
    } catch (const std::exception& error) {
        ReportBroken(sprite, error.what());
        return Bitmap({1, 1});
    }
}

/// A painting as it goes onto a page: padded, and either all white or with its clear pixels coloured.
Bitmap Prepared(const Bitmap& painting, bool flat) {
    Bitmap bitmap = Padded(painting);
    if (flat) {
        Whiten(bitmap);
    } else {
        BleedColour(bitmap);
    }
    return bitmap;
}

Vec2Int PaintedSize(const Sprite& sprite, float density) {
    return glm::max(Vec2Int(sprite.Size() * density + 0.5f), 1);
}

int PageSideFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    return limit > 0 ? std::min(limit, MAX_PAGE_SIDE) : MAX_PAGE_SIDE;
}

} // namespace

/// A texture that is filled from the top with shelves, each holding paintings of about one height.
struct TexturePages::Page {
    struct Shelf {
        int top;
        int height;
        int usedWidth;
        /// Changes when the shelf is emptied, which the placements on it until then can tell.
        uint32_t serial;
        /// The last frame that drew from the shelf or put a painting on it.
        uint64_t lastUsed;
    };

    Handle<SDL_Texture, SDL_DestroyTexture> texture;
    Vec2Int size;
    std::vector<Shelf> shelves{};
    int usedHeight = 0;
    /// The last frame that drew from the page or put a painting on it.
    uint64_t lastUsed = 0;
    /// Let go of, and kept for the next paintings that fit. Until one takes its room, what it holds is
    /// still good, and a sprite that is drawn from it again keeps the page.
    bool spare = false;

    /// The shelf and the corner of a place for a painting, if the page has room. A new shelf takes
    /// the next `serial`.
    std::optional<std::pair<uint16_t, Vec2Int>> Allocate(Vec2Int wanted, uint32_t& serial, uint64_t frame) {
        for (size_t i = 0; i < shelves.size(); ++i) {
            Shelf& shelf = shelves[i];
            const bool snug = wanted.y <= shelf.height && shelf.height <= wanted.y * 3 / 2 + 8;
            if (snug && shelf.usedWidth + wanted.x <= size.x) {
                shelf.lastUsed = frame;
                return std::pair{
                    static_cast<uint16_t>(i),
                    Vec2Int{std::exchange(shelf.usedWidth, shelf.usedWidth + wanted.x), shelf.top}};
            }
        }
        if (wanted.x > size.x || usedHeight + wanted.y > size.y ||
            shelves.size() >= std::numeric_limits<uint16_t>::max()) {
            return std::nullopt;
        }
        const int height = std::min(wanted.y + wanted.y / 8, size.y - usedHeight);
        shelves.push_back({usedHeight, height, wanted.x, ++serial, frame});
        lastUsed = frame;
        return std::pair{static_cast<uint16_t>(shelves.size() - 1),
                         Vec2Int{0, std::exchange(usedHeight, usedHeight + height)}};
    }
};

TexturePages::TexturePages(SDL_Renderer* renderer)
    : _renderer(renderer),
      _pageSide(PageSideFor(renderer)),
      _byteFloor(MIN_BYTE_LIMIT),
      _byteLimit(MIN_BYTE_LIMIT) {
    Clear();
}

TexturePages::~TexturePages() = default;

void TexturePages::PaintInBackground(int threads) {
    _background.reset();
    _requests.clear();
    _arriving.reset();
    Clear();
    _background = std::make_unique<PaintingThreads>(threads);
}

void TexturePages::BeginFrame(Duration repaintBudget, Duration paintBudget) {
    ++_frame;
    _repaintBudget = repaintBudget;
    _paintBudget = paintBudget;
    _complete = paintBudget == Duration::max();
    if (std::exchange(_releaseIdle, false)) {
        ReleaseIdle(_idleSince);
        _idleSince = _frame;
    }
    // The limit follows what the first frames after a clear really need, so that a large window does
    // not pass it over and over. Past it, what has not been drawn lately goes, and the textures that
    // it leaves empty with it. Clearing everything would make the next frame paint all that shows at
    // once, half a second in the full pond; what shows keeps its paintings here, and while the frames
    // need more than the limit they simply have it.
    if (_framesSinceClear < SETTLING_FRAMES) {
        ++_framesSinceClear;
        _byteLimit = std::max(_byteFloor, 2 * _bytes);
    } else if (_bytes > _byteLimit) {
        ReleaseIdle(_frame > RECENT_FRAMES ? _frame - RECENT_FRAMES : 0);
        FreeSparePages();
    }
    // What was on the screen is painted again at once, rather than vanishing for a few frames.
    if (std::exchange(_cleared, false)) {
        _paintBudget = Duration::max();
        _complete = true;
    }
    TakeFinished(_complete);
}

TexturePages::Wanted TexturePages::WantedFor(const Sprite& sprite, float scale) const {
    const float length = std::max(sprite.Size().x, sprite.Size().y);
    const float maxDensity =
        std::min(sprite._shape.maxDensity, static_cast<float>(_pageSide - 2 * PADDING) / length);
    const float supersampling = scale * length <= SMALL_SPRITE ? SMALL_SUPERSAMPLING : 1;
    const float wanted = std::min(std::max(scale * supersampling, MIN_DENSITY), maxDensity);
    return {wanted, std::max(scale * MAX_SUPERSAMPLING, wanted * 1.5f), maxDensity};
}

const Sprite::Placement* TexturePages::Find(const Sprite& sprite, float scale, bool flat) const {
    // As `Refresh` would find, with nothing to forget.
    if (sprite._pagesGeneration != _generation || sprite._pagesReleases != _releases) {
        return nullptr;
    }
    const Wanted wanted = WantedFor(sprite, scale);
    for (const Sprite::Placement& placement : sprite._placements) {
        if (placement.flat == flat && placement.density >= wanted.density * TOLERATED_STRETCH &&
            placement.density <= wanted.finest) {
            return &placement;
        }
    }
    return nullptr;
}

std::optional<Sprite::Placement> TexturePages::Place(const Sprite& sprite, float scale, bool flat) {
    Refresh(sprite);
    const auto [wanted, finest, maxDensity] = WantedFor(sprite, scale);

    const Sprite::Placement* nearest = nullptr;
    for (const Sprite::Placement& placement : sprite._placements) {
        if (placement.flat != flat) {
            continue;
        }
        if (placement.density >= wanted * TOLERATED_STRETCH && placement.density <= finest) {
            return Used(placement);
        }
        if (!nearest || std::abs(placement.density - wanted) < std::abs(nearest->density - wanted)) {
            nearest = &placement;
        }
    }
    const float density = std::min(RoundUpToStep(wanted), maxDensity);

    // What was painted before goes on showing while its finer painting is made; what was never painted
    // shows once it has been. Its size says little of what a painting costs (a small one with a blur can
    // take longer than a large plain one), so all of it goes. A sprite waits for one painting at a time,
    // so a long zoom queues no more.
    if (!_complete && _background && sprite._paintsOn == Sprite::PaintsOn::AnyThread &&
        !sprite.weak_from_this().expired()) {
        if (std::ranges::none_of(sprite._awaited,
                                 [&](const Sprite::Awaited& awaited) { return awaited.flat == flat; })) {
            Submit(sprite, density, flat, !nearest);
        }
        return nearest ? std::optional(Used(*nearest)) : std::nullopt;
    }
    if (nearest && _repaintBudget <= Duration::zero()) {
        return Used(*nearest);
    }
    if (!nearest && _paintBudget <= Duration::zero()) {
        return std::nullopt;
    }

    const auto start = std::chrono::steady_clock::now();
    sprite._placements.push_back(Paint(sprite, density, flat));
    ++_changes;
    const Duration took = std::chrono::steady_clock::now() - start;
    _repaintBudget -= took;
    _paintBudget -= took;
    return sprite._placements.back();
}

SDL_Texture* TexturePages::Texture(uint16_t page) const {
    return _pages.at(page).texture.get();
}

void TexturePages::Clear() {
    _cleared = true;
    _pages.clear();
    _bytes = 0;
    _framesSinceClear = 0;
    _generation = ++lastGeneration;
    ++_changes;
    // A painting on its way keeps its pixels, and starts again on the new pages.
    if (_arriving) {
        _arriving->slot.reset();
    }
}

void TexturePages::ReleaseIdlePages() {
    _releaseIdle = true;
}

void TexturePages::SetByteFloor(size_t bytes) {
    _byteFloor = bytes;
}

void TexturePages::AwaitPaintings() {
    if (_background) {
        _background->AwaitAll();
    }
}

void TexturePages::NoteRelease() {
    _releases = ++lastRelease;
    ++_changes;
}

void TexturePages::Refresh(const Sprite& sprite) const {
    if (sprite._pagesGeneration != _generation) {
        sprite._pagesGeneration = _generation;
        sprite._placements.clear();
        sprite._awaited.clear();
    }
    // Nothing has been let go of since the sprite was last drawn: its placements all hold still.
    if (std::exchange(sprite._pagesReleases, _releases) == _releases) {
        return;
    }
    std::erase_if(sprite._placements, [&](const Sprite::Placement& placement) {
        const std::vector<Page::Shelf>& shelves = _pages[placement.page].shelves;
        return placement.shelf >= shelves.size() || shelves[placement.shelf].serial != placement.serial;
    });
}

const Sprite::Placement& TexturePages::Used(const Sprite::Placement& placement) {
    Page& page = _pages[placement.page];
    page.spare = false;
    page.lastUsed = _frame;
    page.shelves[placement.shelf].lastUsed = _frame;
    return placement;
}

void TexturePages::ReleaseIdle(uint64_t since) {
    // A page that something still uses can hold a game's worth of paintings that nothing does, such as
    // the creatures beside the letters of a loading screen; their shelves are emptied and filled again.
    const std::optional<Slot> receiving = _arriving ? _arriving->slot : std::nullopt;
    for (size_t i = 0; i < _pages.size(); ++i) {
        Page& page = _pages[i];
        const bool receives = receiving && receiving->page == i;
        if (page.spare) {
            continue;
        }
        // A texture of its own keeps its painting until the room is wanted: scenery that comes back
        // before then, as when a game begins again, is not painted again. A page of small art is emptied,
        // and what of it comes back is painted again among the new, which costs little; kept, the whole
        // page would stay for the first of its paintings that showed again.
        if (page.lastUsed < since && !receives) {
            page.spare = true;
            if (Shares(page)) {
                NoteRelease();
                page.shelves.clear();
                page.usedHeight = 0;
            }
            continue;
        }
        for (size_t s = 0; s < page.shelves.size(); ++s) {
            Page::Shelf& shelf = page.shelves[s];
            if (shelf.lastUsed < since && !(receives && receiving->shelf == s)) {
                NoteRelease();
                shelf.usedWidth = 0;
                shelf.serial = ++_lastSerial;
            }
        }
        // Empty shelves at the bottom give their rows back, for paintings of any height.
        while (!page.shelves.empty() && page.shelves.back().usedWidth == 0) {
            NoteRelease();
            page.usedHeight = page.shelves.back().top;
            page.shelves.pop_back();
        }
    }
}

void TexturePages::FreeSparePages() {
    for (Page& page : _pages) {
        if (page.spare && page.texture) {
            _bytes -= sizeof(Pixel) * page.size.x * page.size.y;
            NoteRelease();
            page.texture.reset();
            page.size = {};
            page.shelves.clear();
            page.usedHeight = 0;
        }
    }
}

void TexturePages::Submit(const Sprite& sprite, float density, bool flat, bool urgent) {
    // The thread looks for the opaque part too; it is read only once the painting is taken in.
    auto opaque = std::make_shared<Rect>();
    const uint64_t id = _background->Submit(
        sprite.weak_from_this(),
        [painter = sprite._painter, size = PaintedSize(sprite, density), flat, opaque] {
            Bitmap prepared = Prepared((*painter)(size), flat);
            *opaque = OpaqueArea(prepared);
            return prepared;
        },
        urgent);
    _requests.emplace(id, Request{sprite.weak_from_this(), density, flat, std::move(opaque)});
    sprite._awaited.push_back({density, flat});
}

bool TexturePages::HasPainting(const Sprite& sprite, float density, bool flat) const {
    return std::ranges::any_of(sprite._placements, [&](const Sprite::Placement& placement) {
        return placement.density == density && placement.flat == flat;
    });
}

void TexturePages::TakeFinished(bool all) {
    if (!_background) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] { return !all && std::chrono::steady_clock::now() - start >= UPLOAD_BUDGET; };
    bool progressed = false;
    while (!(progressed && spent())) {
        if (!_arriving) {
            std::optional<PaintingThreads::Finished> finished = _background->TakeFinished();
            if (!finished) {
                return;
            }
            const auto request = _requests.extract(finished->id);
            // A sprite that has gone wants nothing more, nor one whose work was dropped unpainted.
            const std::shared_ptr<const Sprite> sprite =
                request.empty() ? nullptr : request.mapped().sprite.lock();
            if (!sprite || !finished->bitmap) {
                continue;
            }
            const Request& asked = request.mapped();
            // After a clear the painting is still good, and goes onto the new pages.
            Refresh(*sprite);
            if (!finished->error.empty()) {
                ReportBroken(*sprite, finished->error);
                finished->bitmap = Prepared(Bitmap({1, 1}), asked.flat);
                *asked.opaque = {};
            }
            _arriving = Arrival{asked, std::move(*finished->bitmap)};
        }
        progressed = true;
        if (!ContinueArrival(spent)) {
            return;
        }
    }
}

bool TexturePages::ContinueArrival(const std::function<bool()>& spent) {
    Arrival& arriving = *_arriving;
    const std::shared_ptr<const Sprite> sprite = arriving.request.sprite.lock();
    const float density = arriving.request.density;
    const bool flat = arriving.request.flat;
    if (sprite) {
        Refresh(*sprite);
    }
    // A frame that had to be complete may have painted the same already.
    if (!sprite || HasPainting(*sprite, density, flat)) {
        if (sprite) {
            std::erase_if(sprite->_awaited, [&](const Sprite::Awaited& awaited) {
                return awaited.density == density && awaited.flat == flat;
            });
        }
        _arriving.reset();
        return true;
    }

    const Vec2Int size = arriving.bitmap.Size();
    if (!arriving.slot) {
        arriving.slot = Allocate(size);
        arriving.rowsDone = 0;
    }
    Page& page = _pages[arriving.slot->page];
    page.lastUsed = _frame;
    page.shelves[arriving.slot->shelf].lastUsed = _frame;
    const int band = std::max(1, static_cast<int>(UPLOAD_BAND_BYTES / (sizeof(Pixel) * size.x)));
    for (bool first = true; arriving.rowsDone < size.y; first = false) {
        if (!first && spent()) {
            return false;
        }
        const int rows = std::min(band, size.y - arriving.rowsDone);
        const SDL_Rect area{arriving.slot->corner.x, arriving.slot->corner.y + arriving.rowsDone, size.x,
                            rows};
        SDL_UpdateTexture(page.texture.get(), &area,
                          arriving.bitmap.Data() + static_cast<size_t>(arriving.rowsDone) * size.x,
                          size.x * static_cast<int>(sizeof(Pixel)));
        arriving.rowsDone += rows;
    }

    std::erase_if(sprite->_awaited, [&](const Sprite::Awaited& awaited) {
        return awaited.density == density && awaited.flat == flat;
    });
    sprite->_placements.push_back(PlacementAt(*arriving.slot, size, density, flat, *arriving.request.opaque));
    ++_changes;
    _arriving.reset();
    return true;
}

Sprite::Placement TexturePages::Paint(const Sprite& sprite, float density, bool flat) {
    const Bitmap bitmap = Prepared(RenderOrBlank(sprite, PaintedSize(sprite, density)), flat);
    const Vec2Int size = bitmap.Size();
    const Slot slot = Allocate(size);
    const SDL_Rect area{slot.corner.x, slot.corner.y, size.x, size.y};
    SDL_UpdateTexture(_pages[slot.page].texture.get(), &area, bitmap.Data(),
                      size.x * static_cast<int>(sizeof(Pixel)));
    return PlacementAt(slot, size, density, flat, OpaqueArea(bitmap));
}

Sprite::Placement TexturePages::PlacementAt(Slot slot, Vec2Int size, float density, bool flat,
                                            const Rect& opaque) const {
    const Page& page = _pages[slot.page];
    const Vec2 inner = size - 2 * PADDING;
    const Vec2 bottomLeft = Vec2(slot.corner + PADDING) + Vec2(0, inner.y);
    return {density,
            flat,
            slot.page,
            slot.shelf,
            page.shelves[slot.shelf].serial,
            bottomLeft / Vec2(page.size),
            Vec2(inner.x, -inner.y) / Vec2(page.size),
            opaque};
}

TexturePages::Slot TexturePages::Allocate(Vec2Int size) {
    // Scenery would crowd out the small things whose batching matters, so it gets a texture to itself.
    const bool large = size.y > _pageSide / 4 || size.x * size.y > _pageSide * _pageSide / 32;
    const auto isShared = [&](const Page& page) { return Shares(page); };
    for (size_t i = 0; i < _pages.size() && !large; ++i) {
        if (_pages[i].spare || !isShared(_pages[i])) {
            continue;
        }
        if (const auto spot = _pages[i].Allocate(size, _lastSerial, _frame)) {
            _pages[i].lastUsed = _frame;
            return {static_cast<uint16_t>(i), spot->first, spot->second};
        }
    }
    // A page that was let go of is used again before a texture is made: the smallest that will do.
    const Vec2Int later{_pageSide, _pageSide / LATER_PAGE_ASPECT};
    const Vec2Int wanted = large ? size : std::ranges::any_of(_pages, isShared) ? later : Vec2Int(_pageSide);
    std::optional<size_t> spare;
    for (size_t i = 0; i < _pages.size(); ++i) {
        const Vec2Int side = _pages[i].size;
        const bool fits = large ? side.x >= size.x && side.y >= size.y : isShared(_pages[i]);
        if (_pages[i].spare && fits &&
            (!spare || side.x * side.y < _pages[*spare].size.x * _pages[*spare].size.y)) {
            spare = i;
        }
    }
    if (!spare) {
        spare = AddPage(wanted);
    }
    Page& page = _pages[*spare];
    // What was left on it goes now; new shelves take new serials, which its old placements lack.
    if (std::exchange(page.spare, false)) {
        NoteRelease();
        page.shelves.clear();
        page.usedHeight = 0;
    }
    const auto [shelf, corner] = page.Allocate(size, _lastSerial, _frame).value();
    return {static_cast<uint16_t>(*spare), shelf, corner};
}

bool TexturePages::Shares(const Page& page) const {
    return page.size.x == _pageSide &&
           (page.size.y == _pageSide || page.size.y == _pageSide / LATER_PAGE_ASPECT);
}

size_t TexturePages::AddPage(Vec2Int size) {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!texture) {
        throw std::runtime_error(
            fmt::format("No room for a {}x{} texture: {}", size.x, size.y, SDL_GetError()));
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _bytes += sizeof(Pixel) * size.x * size.y;
    // In the place of one whose texture was given back, so that the numbers of the others hold.
    const auto vacant = std::ranges::find_if(_pages, [](const Page& page) { return !page.texture; });
    Page fresh{.texture{texture, {}}, .size = size, .lastUsed = _frame};
    if (vacant != _pages.end()) {
        *vacant = std::move(fresh);
        return static_cast<size_t>(vacant - _pages.begin());
    }
    _pages.push_back(std::move(fresh));
    return _pages.size() - 1;
}

} // namespace engine
