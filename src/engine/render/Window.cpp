/*
 * Opens an SDL window with a renderer, and paints a finished draw queue into it batch by batch.
 * The constructor goes in a fixed order, since each step needs the one before: video system,
 * window, renderer, then the texture pages. Draw fills the back buffer, ReadPixels copies it out,
 * and Present shows it, so a picture is read back after Draw and before Present. Failures while
 * opening or reading back are thrown with SDL's own error text.
 */
#include "engine/render/Window.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/Handle.h"
#include "engine/render/LeakExemption.h"
#include "engine/render/TexturePages.h"
#include "engine/task/Log.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Vec2Int MIN_SIZE{360, 360};
constexpr int BYTES_PER_PIXEL = sizeof(Pixel);

// Call it right after the SDL call that failed, since a later one may replace the error text.
std::runtime_error SdlError(std::string_view what) {
    return std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

/// SDL falls back on these when it finds no display, and would then run a game that nobody can see.
bool IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Flips y, as clips count upwards from the bottom and SDL counts down from the top: on a screen
// 100 high, y from 20 to 60 becomes top 40, height 40. Edges are rounded before subtracting, so
// clips that share an edge still meet: 0 to 10.4 and 10.4 to 20.8 get widths 10 and 11.
SDL_Rect ToSdl(const Rect& clip, float screenHeight) {
    const int left = RoundToInt(clip.min.x);
    const int top = RoundToInt(screenHeight - clip.max.y);
    return {left, top, RoundToInt(clip.max.x) - left, RoundToInt(screenHeight - clip.min.y) - top};
}

} // namespace

/// Keeps SDL's video system running.
struct Window::Video {
    explicit Video(bool offscreen) {
        const LeakExemption driver;
        if (offscreen) {
            // Override priority beats a driver named in the environment.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Leaves interrupt and terminate signals alone, where SDL would otherwise turn them
            // into quit events.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw NoDisplay(fmt::format("There is no display to open a window on ({}).", SDL_GetError()));
        }
        // A driver asked for by hint or environment is accepted even if invisible, which also lets
        // the offscreen case through.
        if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
            // The destructor does not run when the constructor throws, so the video system is shut
            // down here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw NoDisplay("There is no display to open a window on.");
        }
    }

    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Window::Window(const WindowOptions& options)
    : _video(std::make_unique<Video>(options.offscreen)),
      _window(nullptr, SDL_DestroyWindow),
      _renderer(nullptr, SDL_DestroyRenderer) {
    const LeakExemption driver;
    // Nothing is drawn with a depth or stencil test. Without those buffers a software renderer can also
    // drop what an opaque triangle later covers whole, rather than shade it first.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Such attributes only count for windows created after they are set.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = options.offscreen ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.size.x, options.size.y, flags));
    if (!_window) {
        throw SdlError("The window cannot be opened");
    }
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(_window.get(), MIN_SIZE.x, MIN_SIZE.y);
    }

    const Uint32 vsync = options.offscreen ? 0 : SDL_RENDERER_PRESENTVSYNC;
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!_renderer) {
        Log::Warning("No accelerated drawing ({}); drawing in software.", SDL_GetError());
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer) {
        throw SdlError("The window cannot be drawn in");
    }
    _pages = std::make_unique<TexturePages>(_renderer.get());
}

// Defined here, where Video is a complete type and can be destroyed.
Window::~Window() = default;

Vec2Int Window::PixelSize() const {
    Vec2Int size{};
    SDL_GetRendererOutputSize(_renderer.get(), &size.x, &size.y);
    return size;
}

// Screen pixels per window unit: 2560 pixels across a window 1280 wide give 2. A width of zero
// gives 1 rather than a division by zero.
float Window::Density() const {
    int width = 0;
    SDL_GetWindowSize(_window.get(), &width, nullptr);
    return width > 0 ? static_cast<float>(PixelSize().x) / static_cast<float>(width) : 1;
}

void Window::Resize(Vec2Int size) {
    SDL_SetWindowSize(_window.get(), size.x, size.y);
}

void Window::SetIcon(const Bitmap& icon) {
    const Vec2Int size = icon.Size();
    // The surface borrows the bitmap's pixels without copying them. SDL copies the icon when it is
    // set, so neither has to outlive this call.
    const Handle<SDL_Surface, SDL_FreeSurface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(icon.Data()), size.x, size.y, 32,
                                           size.x * BYTES_PER_PIXEL, SDL_PIXELFORMAT_RGBA32));
    SDL_SetWindowIcon(_window.get(), surface.get());
}

void Window::Draw(const DrawQueue& queue, Color background) {
    const LeakExemption driver;
    SDL_Renderer* renderer = _renderer.get();
    const Pixel clear = Pixel::From(background);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);

    constexpr int STRIDE = sizeof(DrawQueue::Vertex);
    for (const DrawQueue::Batch& batch : queue.Batches()) {
        const SDL_Rect clip = ToSdl(batch.clip, queue.ScreenSize().y);
        if (SDL_RectEmpty(&clip)) {
            continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_Texture* texture = _pages->Texture(batch.page);
        // The blend mode belongs to the texture, and batches with different blending may share a
        // page, so it is set for each batch. Opaque wins over the batch's blend.
        SDL_SetTextureBlendMode(texture, batch.opaque                     ? SDL_BLENDMODE_NONE
                                         : batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD
                                                                          : SDL_BLENDMODE_BLEND);
        // The vertex pointers start at the batch's first vertex, so its indices count from there.
        // That keeps them within 16 bits even when the whole queue holds more than 65536 vertices.
        const DrawQueue::Vertex& first = queue.Vertices()[batch.firstVertex];
        SDL_RenderGeometryRaw(renderer, texture, &first.position.x, STRIDE,
                              reinterpret_cast<const SDL_Color*>(&first.color), STRIDE, &first.uv.x, STRIDE,
                              static_cast<int>(batch.vertexCount), queue.Indices().data() + batch.firstIndex,
                              static_cast<int>(batch.indexCount), sizeof(uint16_t));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // SDL queues its drawing commands; this carries them out now rather than at Present.
    SDL_RenderFlush(renderer);
}

Bitmap Window::ReadPixels() const {
    Bitmap bitmap(PixelSize());
    if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.Data(),
                             bitmap.Size().x * BYTES_PER_PIXEL) != 0) {
        throw SdlError("The picture cannot be read back");
    }
    return bitmap;
}

void Window::Present() {
    SDL_RenderPresent(_renderer.get());
}

} // namespace engine
