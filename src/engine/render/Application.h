#pragma once

#include "engine/Core.h"
#include "engine/render/Window.h"

union SDL_Event;

namespace engine {

class AudioDevice;
class WorkerThreads;

/// Owns the loop, the stage and the window, and turns the frames. `Run` plays in real time; the other
/// methods are its steps, for a program that wants to take them itself.
class Application {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    /// A visible window opens here, with the speakers, or `NoDisplay` is thrown. An offscreen application
    /// is silent, and only makes its window when something is first drawn.
    explicit Application(WindowOptions options);
    ~Application();

    Loop& GetLoop() { return _loop; }
    Stage& GetStage() { return *_stage; }

    /// Plays in real time, and returns once the application has been closed or, when `seconds` is given,
    /// once that much time has passed.
    void Run(std::optional<double> seconds = std::nullopt);

    /// Acts on focus, minimising and closing, and passes everything on to the input.
    void HandleEvent(const SDL_Event& event);
    /// Runs one frame without drawing it.
    void Step(double seconds = FRAME_SECONDS);
    /// Fills the draw queue from the stage, without drawing it.
    const DrawQueue& Queue();
    /// Draws and shows the stage as it is, and gives the number of batches that took.
    size_t Draw();
    /// Draws the stage as it is into a picture, with all of its art.
    Bitmap Screenshot();
    /// What filling the draw queue took in the last draw, painting any new art included. The rest of a
    /// draw is the renderer's, which a graphics card does beside the processor.
    double LastQueueSeconds() const { return _lastQueueSeconds; }

    /// Does what the window's close button does: the focus is lost and the application paused, which
    /// is when a game saves, and then `OnClosing` is raised.
    void Close();
    bool IsClosed() const { return _closed; }
    Event<> OnClosing;

    void SetFocused(bool focused);
    void SetPaused(bool paused);
    /// Resizes the window, in points, as a player dragging its edge would: the next frame has the new size.
    void ResizeWindow(Vec2Int size);

private:
    void OpenWindow();
    /// Lets the art of a game go once the context that holds the game has been replaced.
    void NoticeNewContext();
    void MeasureWindow();
    /// A complete frame paints all of its art at once, whatever that takes.
    const DrawQueue& QueueFrame(bool complete);
    void Render(bool complete = false);

    WindowOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<DrawQueue> _queue;
    std::unique_ptr<WorkerThreads> _drawingThreads;
    std::shared_ptr<AudioDevice> _speakers;
    Loop _loop;
    std::unique_ptr<Stage> _stage;
    /// The outermost context that the application's own holds, such as a game's.
    Ref<Scene> _outermostContext;
    bool _focused = true;
    bool _paused = false;
    bool _closed = false;
    double _lastQueueSeconds = 0;
};

} // namespace engine
