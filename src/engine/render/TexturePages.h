#pragma once

#include "engine/render/Sprite.h"

#include <chrono>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Paints sprites as they are needed and packs them into a few large textures, so that unrelated
/// sprites and letters can be drawn in one batch.
class TexturePages {
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit TexturePages(SDL_Renderer* renderer);
    ~TexturePages();

    /// Once `repaintBudget` is spent, a sprite that was already painted at some other density makes do
    /// with that for this frame. Once `paintBudget` is spent, a sprite that has no painting yet waits for
    /// a later frame, so that a screen full of new art comes in over a few frames and holds up none.
    /// Both count all the painting of the frame. The first frame after a clear paints all that it needs.
    void BeginFrame(Duration repaintBudget = Duration::max(), Duration paintBudget = Duration::max());
    /// `scale` is the number of screen pixels that one art pixel covers. Nothing when the sprite must
    /// wait for its first painting.
    std::optional<Sprite::Placement> Place(const Sprite& sprite, float scale, bool flat);
    SDL_Texture* Texture(uint16_t page) const;
    /// Forgets every painting. Not for the middle of a frame.
    void Clear();

private:
    struct Page;
    struct Slot {
        uint16_t page;
        Vec2Int corner;
    };

    Sprite::Placement Paint(const Sprite& sprite, float density, bool flat);
    Slot Allocate(Vec2Int size);
    void AddPage(Vec2Int size);

    SDL_Renderer* _renderer;
    int _pageSide;
    std::vector<Page> _pages;
    uint32_t _generation = 0;
    size_t _bytes = 0;
    size_t _byteLimit;
    int _framesSinceClear = 0;
    Duration _repaintBudget = Duration::max();
    Duration _paintBudget = Duration::max();
    bool _cleared = false;
};

} // namespace engine
