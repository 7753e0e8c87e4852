#pragma once

#include "engine/render/Bitmap.h"

#include <memory>
#include <stdexcept>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class DrawQueue;
class TexturePages;

struct WindowOptions {
    std::string title{};
    /// The key of a sprite.
    std::string icon{};
    /// In points; a high-density display has more pixels than that.
    Vec2Int size{1280, 720};
    /// Draws into memory, and needs no display.
    bool offscreen = false;
    /// Threads besides the main one that work out a crowded frame ahead of queueing it; below zero, as
    /// many as suit the machine. What is drawn is the same with any number.
    int drawingThreads = -1;
};

class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where frames are drawn: by the graphics card if there is one, and otherwise in software.
class Window {
public:
    /// Throws `NoDisplay` when a visible window is asked for and there is nowhere to show it.
    explicit Window(const WindowOptions& options);
    ~Window();

    Vec2Int PixelSize() const;
    /// Pixels per point.
    float Density() const;
    void SetIcon(const Bitmap& icon);
    /// Resizes the window, in points, as a player dragging its edge would.
    void Resize(Vec2Int size);
    TexturePages& Pages() { return *_pages; }

    /// Draws a finished queue, without showing it yet.
    void Draw(const DrawQueue& queue, Color background);
    /// What was drawn; to be called before `Present`.
    Bitmap ReadPixels() const;
    void Present();

private:
    struct Video;

    std::unique_ptr<Video> _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer;
    std::unique_ptr<TexturePages> _pages;
};

} // namespace engine
