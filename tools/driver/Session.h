#pragma once

#include "app/RunningGame.h"
#include "driver/Trace.h"
#include "driver/layout/LayoutRules.h"
#include "engine/Core.h"

#include <deque>

namespace driver {

using namespace engine;

/// What the frames of a stretch of the run cost, as a stopwatch's lap.
struct Lap {
    double seconds = 0;
    int64_t frames = 0;
    /// Updating, and queueing the drawing with any new art painted: what the processor does for a frame.
    double longestFrameMs = 0;
    /// All of a drawn frame, with what the renderer did; in software that is most of it.
    double longestDrawnFrameMs = 0;
    /// The frames in which a save began or was answered, and the longest of them as `longestFrameMs` counts.
    int64_t savingFrames = 0;
    double longestSavingFrameMs = 0;
};

/// A game without a window, and the hands that play it. The game is assembled at its first use, so that
/// a script can prepare things first.
class Session {
public:
    Session(app::GameOptions options, uint64_t seed);
    ~Session();

    bool HasStarted() const { return _game || _bare; }
    /// The screen's size in pixels, for a game that has yet to start.
    /// Before the start, the window's first size; later, a resize of the open window.
    void SetScreenSize(Vec2Int size);
    /// Runs a scene on the engine alone, in place of the game.
    void StartWithScene(const std::string& scene);
    /// Has the game begin as a signed-in guest with this save.
    void StartWithSave(const Json& save);
    /// Puts a mail in the mailbox of every player that the game's own server knows.
    void SendMail(const Json& body);
    /// Closes the game as its window's close button does.
    void Close();
    /// Closes the game and starts it again on the same data folder, without these files of it.
    void Relaunch(const std::vector<std::string>& lostFiles = {});

    Application& App();
    /// The live save: its buckets, and the public profile under "public".
    Json Save();
    /// The same, or nothing while there is no game to have one.
    std::optional<Json> SaveIfAny();
    /// From the next frame on, a line in the file after every `every` frames; see `Trace`.
    void TraceTo(const std::filesystem::path& file, int every);
    int FishCount();

    /// Throws a `Failure` when an exception was logged that the script did not ask for.
    void Step();
    void RunFor(double seconds);
    void Skip(double seconds);
    /// Plays as the game does, paced by the clock and the display and answering the window, for so long.
    void RunInRealTime(double seconds);
    /// Whether each frame is drawn, as in the game, so that what drawing costs counts in its time.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    /// The wall time and the frames since the last lap or the start, and starts the next lap.
    Lap TakeLap();

    // Each sends what a real device would. Points are screen pixels with y up.
    void MoveMouse(Vec2 point);
    void SetButton(bool down);
    void Hold(Vec2 point, double seconds);
    /// `to` is asked at every step, so the drag can follow something that moves.
    void Drag(Vec2 from, const std::function<Vec2()>& to, bool release = true);
    void TurnWheel(int notches);
    /// A key's name, after any of "Ctrl+" and "Shift+".
    void PressKey(const std::string& chord);
    void Type(const std::string& text);

    /// The next exception with this text in it does not fail the run.
    void AllowException(std::string text) { _allowedExceptions.push_back(std::move(text)); }
    bool HasLogged(std::string_view text) const;
    std::string RecentLog() const;

private:
    /// Waits for every answer of the server's and every file that the game has asked for, so that each
    /// comes in at the start of the next frame, however busy the machine is.
    void Settle();
    void Record(const LogLine& line);
    void ThrowIfExceptionLogged();
    /// Notes the frames that save, once the game's saving has begun to exist.
    void FollowSaving();

    app::GameOptions _options;
    std::unique_ptr<app::RunningGame> _game;
    std::unique_ptr<Application> _bare;
    std::vector<Subscription> _subscriptions;
    /// Those of the game that runs; they end with it.
    std::vector<Subscription> _savingSubscriptions;
    bool _frameSaves = false;
    std::deque<std::string> _log;
    std::vector<std::string> _allowedExceptions;
    std::optional<std::string> _exception;
    std::unique_ptr<Trace> _trace;
    /// While the layout is checked.
    std::optional<LayoutRules> _layoutRules;
    Vec2 _mouse{};
    bool _drawing = false;
    std::chrono::steady_clock::time_point _lapStart = std::chrono::steady_clock::now();
    Lap _lap;
};

} // namespace driver
