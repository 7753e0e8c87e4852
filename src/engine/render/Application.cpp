#include "engine/render/Application.h"

#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprites.h"
#include "engine/render/StageDrawing.h"
#include "engine/render/TexturePages.h"
#include "engine/task/Pace.h"
#include "engine/task/Waits.h"
#include "engine/task/WorkerThreads.h"

#include <SDL_events.h>

#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr auto FRAME_PERIOD =
    std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(Application::FRAME_SECONDS));
/// Saving and timers go on while the window is minimised, at a pace that costs next to nothing.
constexpr Steady::duration MINIMISED_PERIOD = 100ms;
/// How much of a frame may go on making art sharper after a zoom.
constexpr auto REPAINT_BUDGET = 4ms;
/// How much of a frame may go on painting art that is new to the screen; what is left shows a frame or
/// a few later. A frame is then never held much beyond the 33 ms of a slow one.
constexpr auto PAINT_BUDGET = 12ms;
constexpr Vec2Int ICON_SIZE{128, 128};

/// Threads that paint large art while the game goes on. A few are enough to keep up with a screen that
/// opens, and leave the other cores to the renderer.
int PaintingThreadCount() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u));
}

/// Threads that pose a crowd of figures ahead of queueing a frame. The frame waits for them, so a few share
/// the machine with the painting threads and the renderer.
int DrawingThreadCount(int asked) {
    return asked >= 0 ? asked : static_cast<int>(std::min(std::thread::hardware_concurrency() / 4, 3u));
}

} // namespace

Application::Application(WindowOptions options)
    : _options(std::move(options)),
      _drawingThreads(std::make_unique<WorkerThreads>(DrawingThreadCount(_options.drawingThreads))),
      _stage(std::make_unique<Stage>()) {
    Screen::Set(_options.size);
    Input::Attach();
    if (!_options.offscreen) {
        OpenWindow();
        _speakers = AudioDevice::OpenSpeakers();
    }
}

Application::~Application() = default;

void Application::Run(std::optional<double> seconds) {
    // For as long as this plays; a program that also takes steps of its own goes back to them after.
    const ScopeExit stepped([wasReal = Pace::IsReal()] { Pace::SetReal(wasReal); });
    Pace::SetReal(true);
    Steady::time_point previous = Steady::now();
    Steady::time_point due = previous;
    const Steady::time_point end =
        seconds
            ? previous + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(*seconds))
            : Steady::time_point::max();
    while (!_closed && Steady::now() < end) {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            HandleEvent(event);
        }
        const Steady::time_point now = Steady::now();
        Step(std::chrono::duration<double>(now - std::exchange(previous, now)).count());
        if (!_paused) {
            Draw();
        }
        // A late frame is not made up for, and where showing it waited for the display this does not.
        due = std::max(due + (_paused ? MINIMISED_PERIOD : FRAME_PERIOD), Steady::now());
        std::this_thread::sleep_until(due);
    }
}

void Application::HandleEvent(const SDL_Event& event) {
    Input::Handle(event);
    if (event.type == SDL_QUIT) {
        Close();
    } else if (event.type == SDL_RENDER_DEVICE_RESET && _window) {
        _window->Pages().Clear();
    } else if (event.type == SDL_WINDOWEVENT && !_closed) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(event.window.event == SDL_WINDOWEVENT_MINIMIZED); break;
        default: break;
        }
    }
}

void Application::Step(double seconds) {
    MeasureWindow();
    _loop.Step(seconds);
    NoticeNewContext();
}

const DrawQueue& Application::Queue() {
    return QueueFrame(false);
}

const DrawQueue& Application::QueueFrame(bool complete) {
    OpenWindow();
    // Only a player is waiting for the frame; a picture should be the same on every machine.
    if (_options.offscreen || complete) {
        _window->Pages().BeginFrame();
    } else {
        _window->Pages().BeginFrame(REPAINT_BUDGET, PAINT_BUDGET);
    }
    QueueStage(*_stage, *_queue, _drawingThreads.get());
    return *_queue;
}

size_t Application::Draw() {
    Render();
    _window->Present();
    return _queue->Batches().size();
}

Bitmap Application::Screenshot() {
    Render(true);
    return _window->ReadPixels();
}

void Application::Close() {
    if (!std::exchange(_closed, true)) {
        SetFocused(false);
        SetPaused(true);
        OnClosing.RaiseGuarded();
    }
}

void Application::SetFocused(bool focused) {
    if (std::exchange(_focused, focused) != focused) {
        _loop.OnFocus.RaiseGuarded(focused);
    }
}

void Application::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) != paused) {
        _loop.OnPause.RaiseGuarded(paused);
    }
}

void Application::OpenWindow() {
    if (_window) {
        return;
    }
    _window = std::make_unique<Window>(_options);
    _queue = std::make_unique<DrawQueue>(_window->Pages());
    if (!_options.offscreen) {
        _window->Pages().PaintInBackground(PaintingThreadCount());
    }
    if (const SpritePtr icon = Sprites::Find(_options.icon)) {
        _window->SetIcon(icon->Render(ICON_SIZE));
    }
    MeasureWindow();
}

void Application::NoticeNewContext() {
    Ref<Scene> outermost;
    for (const Ref<Scene>& scene : _stage->Scenes()) {
        if (scene && scene != &_stage->Root() && !scene->Name().empty()) {
            outermost = scene;
            break;
        }
    }
    // It goes when a game ends and comes when one begins; what only that game drew is then done with.
    if (!(outermost == _outermostContext)) {
        _outermostContext = outermost;
        if (_window) {
            _window->Pages().ReleaseIdlePages();
        }
    }
}

void Application::ResizeWindow(Vec2Int size) {
    _options.size = size;
    if (!_window) {
        // A window that opens at its first frame takes this size then; until it does, the screen is
        // already laid out for it.
        Screen::Set(size);
    } else if (_options.offscreen) {
        // What is drawn without a display keeps the surface that it was made with, whatever size the
        // window is given later: a window of the new size takes its place, and its art is painted again.
        _queue.reset();
        _window.reset();
        OpenWindow();
    } else {
        _window->Resize(size);
    }
}

void Application::MeasureWindow() {
    if (_window && !_paused) {
        Screen::Set(_window->PixelSize(), _window->Density());
    }
}

void Application::Render(bool complete) {
    const Steady::time_point start = Steady::now();
    const DrawQueue& queue = QueueFrame(complete);
    _lastQueueSeconds = std::chrono::duration<double>(Steady::now() - start).count();
    const Ref<Camera> camera = Camera::Main();
    _window->Draw(queue, camera ? camera->Background() : Color::Black());
}

} // namespace engine
