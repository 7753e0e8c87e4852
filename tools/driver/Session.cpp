/*
 * Runs the game, or a bare application with one scene, and plays it by feeding it made-up SDL
 * events frame by frame. Input goes through App, which assembles the game if nothing runs yet, so
 * whatever must shape the start has to come before. Step is the frame that most of the input ends
 * in: it waits for requests and file writes on both sides of the update, measures it, and then
 * runs the checks. Log lines arrive by subscription, and a logged exception is held until a check
 * throws it as a Failure.
 */
#include "driver/Session.h"

#include "desktop/DesktopNotifications.h"
#include "driver/Script.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Links.h"
#include "engine/io/Paths.h"
#include "engine/io/Text.h"
#include "engine/render/Screen.h"
#include "engine/ui/Layout.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraPublicData.h"
#include "game/world/pools/FishEntityPool.h"
#include "login/persistence/AccountProvider.h"
#include "login/persistence/PersistenceManager.h"

#include <SDL.h>

namespace driver {
namespace {

/// Noon UTC on Wednesday 7 January 2026, so that a seed repeats a run on any day.
constexpr std::chrono::seconds START_TIME{1'767'787'200};
constexpr size_t LINES_KEPT = 5000;
constexpr size_t LINES_SHOWN = 20;
constexpr int DRAG_FRAMES = 24;
/// A hand rests a moment at the end of a drag, so that nothing is flung.
constexpr int DRAG_REST_FRAMES = 8;

} // namespace

// Seed, clock and log subscriptions are set before a game exists, so that they already hold while
// it is assembled.
Session::Session(app::GameOptions options, uint64_t seed) : _options(std::move(options)) {
    Random::Seed(seed);
    Clock::Set(Clock::TimePoint(START_TIME));
    Log::SetEcho(Log::Echo::Nothing);
    // Links and notices become log lines here, where HasLogged can find them.
    _subscriptions = {
        Log::OnLine().Subscribe([this](const LogLine& line) { Record(line); }),
        Links::Intercept().Subscribe(
            [](const std::string& address) { Log::Info("Opened the link {}", address); }),
        desktop::DesktopNotices::Intercept().Subscribe([](const desktop::ShownNotice& notice) {
            Log::Info("Showed the notice \"{}\": {}", notice.title, notice.body);
        }),
    };
}

// Members end in reverse order of declaration, which would take the log and its subscriptions away
// before the game; the explicit resets put the game first.
Session::~Session() {
    _savingSubscriptions.clear();
    // First, so that what the game logs as it ends still has somewhere to go.
    _game.reset();
    _bare.reset();
}

void Session::StartWithScene(const std::string& scene) {
    _bare = std::make_unique<Application>(
        WindowOptions{.title = "Reedmere", .size = _options.size, .offscreen = _options.offscreen});
    _bare->GetStage().Load(scene);
}

// Unlike StartWithSave, this does not start the game: it must be running already.
void Session::SendMail(const Json& body) {
    if (!_game || !_game->localServer)
        throw Failure("only the game's own server can be sent mail");
    // After what the server was asked already, as the mail would come between two frames.
    Settle();
    _game->localServer->SendToEveryone(body.Dump());
}

void Session::StartWithSave(const Json& save) {
    if (!_options.serverUrl.empty())
        throw Failure("a save can be planted only on the game's own server");
    App();
    Settle();
    // The guest is planted first, because the account written below takes the ids that the server
    // returns.
    const server::PlantedGuest guest = _game->localServer->PlantGuest(save.Dump());
    // The device remembers the guest, as if it had signed in before; the login then finds it.
    const auto account = _game->application->GetStage().Root().Resolve<login::AccountProvider>();
    account->SetLocalSaveAccountID(guest.accountID, platform::AccountTypes::GUEST);
    account->SetLocalSaveUserID(guest.userID);
    account->SaveLocalSave();
}

void Session::Close() {
    // Without this test, App would assemble a game just to close it.
    if (HasStarted())
        App().Close();
    _savingSubscriptions.clear();
    _game.reset();
    _bare.reset();
    // Comes last, so that an exception logged while the game is torn down still fails the run.
    ThrowIfExceptionLogged();
}

// The files go after the old game has ended and before App assembles the next. After a bare scene,
// it is the game that starts.
void Session::Relaunch(const std::vector<std::string>& lostFiles) {
    Close();
    for (const std::string& name : lostFiles) {
        const std::filesystem::path file = Paths::Data() / name;
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
            throw Failure("a file to lose is named as it lies in the data folder, not " + name);
        // Nothing removed means that no such file was there, so a misspelt name fails instead of
        // passing unnoticed.
        if (!std::filesystem::remove(file))
            throw Failure("the data folder holds no " + name);
    }
    App();
}

void Session::SetScreenSize(Vec2Int size) {
    _options.size = size;
    if (HasStarted())
        App().ResizeWindow(size);
}

// A bare scene takes precedence over the game. Methods that must not start anything test _game or
// HasStarted before they call this.
Application& Session::App() {
    if (!HasStarted())
        _game = app::AssembleGame(_options);
    return _bare ? *_bare : *_game->application;
}

// Needs only a game to exist; SaveIfAny also asks whether the root offers the data yet, which
// suits the frames before that.
Json Session::Save() {
    if (!_game)
        throw Failure("the game has not started");
    Context& root = _game->application->GetStage().Root();
    Json save = Json::Parse(root.Resolve<game::PeloraGameData>()->ToJson());
    save["public"] = root.Resolve<game::PeloraPublicData>()->ToJson();
    return save;
}

std::optional<Json> Session::SaveIfAny() {
    if (!_game || !_game->application->GetStage().Root().Offers<game::PeloraGameData>())
        return std::nullopt;
    return Save();
}

// A second call replaces the earlier trace.
void Session::TraceTo(const std::filesystem::path& file, int every) {
    _trace = std::make_unique<Trace>(file, every);
}

int Session::FishCount() {
    // The fish live with the game; before one has begun, or between games, there are none.
    if (!_game)
        return 0;
    const Ref<Scene> context = _game->application->GetStage().FindContext("game");
    if (!context || !context->Offers<game::FishEntityPool>())
        return 0;
    return context->Resolve<game::FishEntityPool>()->GetEntityNum();
}

void Session::Settle() {
    Http::WaitForOpenRequests();
    Files::FinishWriting();
}

void Session::Step() {
    Application& application = App();
    Settle();
    // Before the update, so that a save in this very frame is noted.
    FollowSaving();
    // Waiting for the server and the disk is left out: the game itself goes on with its frames meanwhile.
    const auto start = std::chrono::steady_clock::now();
    application.Step();
    const std::chrono::duration<double, std::milli> updated = std::chrono::steady_clock::now() - start;
    double queued = 0;
    if (_drawing) {
        application.Draw();
        queued = application.LastQueueSeconds() * 1000;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ++_lap.frames;
    // With 6 ms of updating, 2 ms of queueing and 15 ms in all, this counts 8 and the drawn frame
    // 15.
    _lap.longestFrameMs = std::max(_lap.longestFrameMs, updated.count() + queued);
    _lap.longestDrawnFrameMs = std::max(_lap.longestDrawnFrameMs, took.count());
    // Reading the flag clears it, so each frame is counted once. A save event raised between
    // frames counts towards the next one.
    if (std::exchange(_frameSaves, false)) {
        ++_lap.savingFrames;
        _lap.longestSavingFrameMs = std::max(_lap.longestSavingFrameMs, updated.count() + queued);
    }
    // Also after it, for what the script does between frames: the mail that it sends, the clock that it
    // moves on.
    Settle();
    if (_trace)
        _trace->AfterFrame(*this);
    // After the trace, so that the trace still sees the frame that failed.
    ThrowIfExceptionLogged();
    if (IsLayoutChecked()) {
        if (!_layoutRules)
            _layoutRules.emplace();
        _layoutRules->AfterFrame();
    }
}

// Asked at every step until the login offers its persistence. The filled list marks that as done;
// Close empties it, so a relaunched game is subscribed to anew.
void Session::FollowSaving() {
    if (!_game || !_savingSubscriptions.empty())
        return;
    Context& root = _game->application->GetStage().Root();
    if (!root.Offers<login::PersistenceManager>())
        return;
    const Ref<login::PersistenceManager> persistence = root.Resolve<login::PersistenceManager>();
    // Beginning and answer may fall in different frames, and then one save counts as two saving
    // frames.
    _savingSubscriptions.push_back(persistence->OnPreSave.Subscribe([this] { _frameSaves = true; }));
    _savingSubscriptions.push_back(persistence->OnPostSave.Subscribe([this](bool) { _frameSaves = true; }));
}

// Counts frames, not wall time; less than half a frame runs none.
void Session::RunFor(double seconds) {
    for (int frames = RoundToInt(seconds / Application::FRAME_SECONDS); frames > 0; --frames)
        Step();
}

void Session::Skip(double seconds) {
    // The server reads the clock as it answers: what it was asked before the skip, it answers before it.
    App();
    Settle();
    App().GetLoop().Skip(seconds);
    Step();
}

// The application runs its own frames here, past Step: they are neither traced nor checked for
// layout, and the lap gets their number but not their longest time. An exception shows only at the
// end.
void Session::RunInRealTime(double seconds) {
    const int64_t before = Time::FrameCount();
    App().Run(seconds);
    _lap.frames += Time::FrameCount() - before;
    ThrowIfExceptionLogged();
}

// One reading of the clock ends this lap and starts the next, so no time falls between them.
Lap Session::TakeLap() {
    const auto now = std::chrono::steady_clock::now();
    _lap.seconds = std::chrono::duration<double>(now - std::exchange(_lapStart, now)).count();
    return std::exchange(_lap, {});
}

void Session::MoveMouse(Vec2 point) {
    // SDL counts y downwards: on a screen 720 high, 100 from the bottom becomes 620. The place is
    // kept for SetButton, which presses wherever the mouse was last moved.
    _mouse = {point.x, Screen::Size().y - point.y};
    SDL_Event event{
        .motion = {.type = SDL_MOUSEMOTION, .x = RoundToInt(_mouse.x), .y = RoundToInt(_mouse.y)}};
    App().HandleEvent(event);
}

void Session::SetButton(bool down) {
    SDL_Event event{.button = {.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP,
                               .button = SDL_BUTTON_LEFT,
                               .state = down,
                               .clicks = 1,
                               .x = RoundToInt(_mouse.x),
                               .y = RoundToInt(_mouse.y)}};
    App().HandleEvent(event);
    // A frame for each change, so a press and its release never share one, even in a Hold of zero
    // seconds.
    Step();
}

void Session::Hold(Vec2 point, double seconds) {
    MoveMouse(point);
    SetButton(true);
    RunFor(seconds);
    SetButton(false);
}

void Session::Drag(Vec2 from, const std::function<Vec2()>& to, bool release) {
    MoveMouse(from);
    SetButton(true);
    for (int frame = 1; frame <= DRAG_FRAMES + DRAG_REST_FRAMES; ++frame) {
        // Frame 12 is halfway and frame 24 arrives. The resting frames go past 1, up to 32 / 24,
        // so the rest relies on Lerp holding at its end.
        MoveMouse(Lerp(from, to(), static_cast<float>(frame) / DRAG_FRAMES));
        Step();
    }
    // Otherwise the button stays down, and a later SetButton(false) has to let go.
    if (release)
        SetButton(false);
}

void Session::TurnWheel(int notches) {
    const int direction = notches < 0 ? -1 : 1;
    // One event and one frame per notch: -3 sends three turns of -1, and 0 sends none.
    for (; notches != 0; notches -= direction) {
        App().HandleEvent(SDL_Event{
            .wheel = {.type = SDL_MOUSEWHEEL, .y = direction, .preciseY = static_cast<float>(direction)}});
        Step();
    }
}

// The last name is the key and those before it are modifiers, which travel only in the event's mod
// field, with no key events of their own. Both checks come before the first event, so a bad chord
// sends nothing.
void Session::PressKey(const std::string& chord) {
    const auto names = Text::Split(Text::ToLower(chord), '+');
    SDL_Keysym key{.sym = names.back() == "back" ? SDLK_ESCAPE : SDL_GetKeyFromName(names.back().c_str())};
    for (const std::string& modifier : std::span(names).first(names.size() - 1)) {
        if (modifier != "ctrl" && modifier != "shift")
            throw Failure("there is no modifier " + modifier);
        key.mod |= modifier == "ctrl" ? KMOD_LCTRL : KMOD_LSHIFT;
    }
    if (key.sym == SDLK_UNKNOWN)
        throw Failure("there is no key " + chord);
    for (const bool down : {true, false}) {
        App().HandleEvent(
            SDL_Event{.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP, .state = down, .keysym = key}});
        Step();
    }
}

void Session::Type(const std::string& text) {
    for (size_t start = 0, end; start < text.size(); start = end) {
        // One character to an event, with all of its bytes.
        for (end = start + 1; end < text.size() && end < start + 4 && (text[end] & 0xC0) == 0x80;)
            ++end;
        // The rest of the event is zeroed, which ends the text, as copy adds no terminator. An é
        // is the bytes C3 A9; A9 is a continuation byte, so both go into one event.
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        text.copy(event.text.text, end - start, start);
        App().HandleEvent(event);
        Step();
    }
}

// Searches only the lines still kept, each with its time and type in front.
bool Session::HasLogged(std::string_view text) const {
    return std::ranges::any_of(_log, [text](const std::string& line) { return Text::Contains(line, text); });
}

std::string Session::RecentLog() const {
    std::string text;
    // Taking the smaller count keeps the start from wrapping below zero: 50 lines start at 30, and
    // 7 start at 0. Each line is cut to 400 characters.
    for (size_t i = _log.size() - std::min(_log.size(), LINES_SHOWN); i < _log.size(); ++i)
        text += fmt::format("  {:.400}\n", _log[i]);
    return text;
}

// Only notes an exception, since this runs in the midst of the game's own logging;
// ThrowIfExceptionLogged raises it later. The first one not allowed is kept, and an allowance is
// used up by one match.
void Session::Record(const LogLine& line) {
    _log.push_back(fmt::format("{:7.2f} [{}] {}", Time::SinceStartup(), EnumName(line.type), line.text));
    if (_log.size() > LINES_KEPT)
        _log.pop_front();
    if (line.type != LogType::Exception)
        return;
    const auto allowed = std::ranges::find_if(
        _allowedExceptions, [&](const std::string& text) { return Text::Contains(line.text, text); });
    if (allowed != _allowedExceptions.end())
        _allowedExceptions.erase(allowed);
    else if (!_exception)
        _exception = line.text + " (" + line.trace + ")";
}

void Session::ThrowIfExceptionLogged() {
    // Taking the exception out clears it, so it is reported once and the next can be noted.
    if (_exception)
        throw Failure("an exception was logged: " + *std::exchange(_exception, std::nullopt));
}

} // namespace driver
