#include "driver/Player.h"

#include "driver/Condition.h"
#include "driver/Trials.h"
#include "driver/View.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <fstream>
#include <iostream>
#include <set>

namespace driver {
namespace {

constexpr int MAX_INCLUDE_DEPTH = 16;
constexpr double DEFAULT_PATIENCE = 30;
/// Looking at the screen costs far more than a frame, so `until` does it only so often.
constexpr double LOOK_EVERY = 0.1;
/// How long a key that is pressed until something holds waits to see what a press did before the next.
constexpr double KEY_AGAIN = 1;
/// The conditions that something comes into sight, as a hint or a pointer does, for the next press to answer.
const std::set<std::string> SIGHTS{"visible", "pressable", "pointed", "text", "still", "uncovered"};
/// A drag of the view ends in a glide, which this outlasts.
constexpr double PAN_SETTLE = 0.5;
/// How long a drag of the water waits for a popup that is coming up to show, so that it can be closed, and
/// how often it looks again meanwhile.
constexpr double DRAG_PATIENCE = 3;
constexpr double DRAG_WAIT_STEP = 0.25;
/// The longest drag of the view, as a share of the screen across and down.
constexpr float PAN_STEP = 0.35f;
/// How far from the middle, as a share of the screen, a thing that a pan looks for may lie.
constexpr float PAN_CENTRAL = 0.25f;
/// Pixels that a thing may move while the view does not.
constexpr float PAN_STILL = 4;
/// A step back from the water, where the view goes no further.
constexpr int PAN_ZOOM_NOTCHES = 2;

Http::ServerFault ServerFaultNamed(const std::string& name) {
    static const std::map<std::string, Http::ServerFault> FAULTS{
        {"ok", Http::ServerFault::None},         {"error", Http::ServerFault::Error},
        {"garbage", Http::ServerFault::Garbage}, {"short", Http::ServerFault::CutShort},
        {"silent", Http::ServerFault::Silent},
    };
    const auto fault = FAULTS.find(name);
    if (fault == FAULTS.end())
        throw Failure("a server answers ok, error, garbage, short or silent, not " + name);
    return fault->second;
}

} // namespace

void Player::Play(const std::filesystem::path& script) {
    std::ifstream file(script);
    if (script != "-" && !file)
        throw Failure("cannot read " + script.string());
    if (++_includeDepth > MAX_INCLUDE_DEPTH)
        throw Failure("the script includes itself");

    int number = 0;
    while (auto line = Line::Read(script == "-" ? std::cin : file, script, number)) {
        try {
            _lineShown = line->Describe();
            Run(*line);
            line->ExpectEnd();
        } catch (const std::exception& error) {
            throw Failure(line->Describe() + "\n  " + error.what());
        }
        std::fflush(stdout);
    }
    --_includeDepth;
}

void Player::Run(Line& line) {
    const auto seconds = [&] { return line.Number("the number of seconds"); };
    const auto pressPoint = [&] { return Aim(line.Word("the target")); };
    const auto hold = [&] {
        const Vec2 point = pressPoint();
        _session.Hold(point, seconds());
    };

    const std::map<std::string, std::function<void()>> preparations{
        {"load", [&] { Load(line); }},
        {"scene", [&] { OpenScene(line); }},
        {"content", [&] { Content::AddRoot(std::filesystem::canonical(line.File())); }},
        {"include", [&] { Play(line.File()); }},
        {"network", [&] { Http::SetNetworkAvailable(line.Switch()); }},
        {"server", [&] { Http::SetServerFault(ServerFaultNamed(line.Word("how the server answers"))); }},
        {"allow", [&] { _session.AllowException(line.Text("the exception's text")); }},
        {"seed", [&] { Reseed(line); }},
        {"size", [&] { Resize(line); }},
        {"reaction", [&] { SetReaction(line); }},
        {"dismiss", [&] { SetDismissed(line); }},
    };
    const std::map<std::string, std::function<void()>> actions{
        {"wait", [&] { _session.RunFor(seconds()); }},
        {"skip", [&] { _session.Skip(seconds()); }},
        {"tap", [&] { Tap(line); }},
        {"hold", hold},
        {"drag", [&] { Drag(line, true); }},
        {"carry", [&] { Drag(line, false); }},
        {"drop", [&] { _session.SetButton(false); }},
        {"pan", [&] { Pan(line); }},
        {"point", [&] { _session.MoveMouse(pressPoint()); }},
        {"wheel", [&] { _session.TurnWheel(RoundToInt(line.Number("the number of notches"))); }},
        {"key", [&] { PressKey(line); }},
        {"type", [&] { _session.Type(line.Rest("the text")); }},
        {"expect", [&] { Expect(line, false); }},
        {"until", [&] { Expect(line, true); }},
        {"if", [&] { RunIf(line); }},
        {"print", [&] { fmt::print("{}\n", Follow(_session.Save(), line.Word("the pointer")).Dump()); }},
        {"tree", [&] { fmt::print("{}", View().Tree(line.AtEnd() ? "" : line.Word("the target"))); }},
        {"look", [&] { fmt::print("{}", View().Look()); }},
        {"water",
         [&] {
             // From the top left, as `look` gives its points.
             for (const Vec2 point : View().OpenWater())
                 fmt::print("{:.0f},{:.0f}\n", point.x, Screen::Size().y - point.y);
         }},
        {"clock", [&] { fmt::print("{}\n", Clock::UnixSeconds()); }},
        {"say", [&] { fmt::print("{}\n", line.Rest("the text")); }},
        {"shot", [&] { Shot(line); }},
        {"focus", [&] { _session.App().SetFocused(line.Switch()); }},
        {"relaunch", [&] { Relaunch(line); }},
        {"mail", [&] { _session.SendMail(Json::Parse(line.Rest("the mail"))); }},
        // As a fault in the game would: the game must carry on and show its error dialog.
        {"fault", [&] { Log::Write(LogType::Exception, line.Text("the fault's text")); }},
        {"monkey", [&] { PlayAtRandom(_session, seconds(), _seed.value); }},
        {"measure", [&] { MeasureFrames(line); }},
        {"realtime", [&] { fmt::print("{}\n", MeasureRealTime(_session, seconds()).Dump()); }},
        {"lap", [&] { fmt::print("{}\n", ReportLap(_session, line.Word("the lap's name")).Dump()); }},
        {"draw", [&] { _session.SetDrawing(line.Switch()); }},
    };

    const std::string verb = line.Word("the command");
    if (preparations.contains(verb))
        return preparations.at(verb)();
    if (!actions.contains(verb))
        throw Failure("there is no command " + verb);
    if (!_session.HasStarted())
        _session.Step();
    actions.at(verb)();
}

void Player::Relaunch(Line& line) {
    std::vector<std::string> lost;
    if (!line.AtEnd()) {
        if (line.Word("\"without\"") != "without")
            throw Failure("a relaunch is followed by nothing, or by \"without\" and the files to lose");
        while (!line.AtEnd())
            lost.push_back(line.Word("a file of the data folder"));
        if (lost.empty())
            throw Failure("name the files to lose");
    }
    _session.Relaunch(lost);
}

void Player::RequireFreshStart() const {
    if (_session.HasStarted())
        throw Failure("this must come before any line that runs the game");
}

void Player::Load(Line& line) {
    RequireFreshStart();
    _session.StartWithSave(Json::Parse(Content::ReadText(line.File())));
}

void Player::Reseed(Line& line) {
    RequireFreshStart();
    const double seed = line.Number("the seed");
    if (seed < 0 || seed != std::floor(seed))
        throw Failure("a seed is a whole number, 0 or more");
    // A sweep plays one script on many seeds.
    if (_seed.isFixed)
        return;
    _seed.value = static_cast<uint64_t>(seed);
    Random::Seed(_seed.value);
}

void Player::Resize(Line& line) {
    try {
        _session.SetScreenSize(app::ParseWindowSize(line.Word("the size")));
    } catch (const std::invalid_argument& error) {
        throw Failure(error.what());
    }
}

void Player::OpenScene(Line& line) {
    RequireFreshStart();
    _session.StartWithScene(line.Word("the scene"));
    _session.Step();
}

void Player::LookAgain() {
    _session.RunFor(LOOK_EVERY);
    Dismiss();
}

void Player::Dismiss() {
    // What has begun to come up is waited for and pressed before anything else, for as long as it shows,
    // unless it makes way again by itself. Of several that show, the first that a press reaches goes first,
    // as a person closes the popup that came up over an open panel before the panel.
    for (double waited = 0;; waited += LOOK_EVERY) {
        std::optional<std::string> waiting;
        bool pressed = false;
        for (const auto& [target, sign] : _dismissed) {
            if (!View().Shows(sign))
                continue;
            if (const auto reason = WhyNotPressable(target)) {
                waiting = waiting.value_or(*reason);
                continue;
            }
            const Vec2 point = View().PressPoint(target);
            _session.RunFor(_reaction);
            _session.Hold(point, 0);
            pressed = true;
            break;
        }
        if (!pressed && !waiting)
            return;
        if (pressed)
            waited = 0;
        else if (waited > DEFAULT_PATIENCE)
            throw Failure(*waiting);
        _session.RunFor(LOOK_EVERY);
    }
}

Vec2 Player::Aim(const std::string& target) {
    Dismiss();
    const Vec2 point = View().PressPoint(target);
    _session.RunFor(_reaction);
    NotePress(_seenAt);
    return point;
}

void Player::NotePress(std::optional<int64_t>& seenAt) {
    if (!seenAt)
        return;
    const double wait =
        (Time::FrameCount() - *std::exchange(seenAt, std::nullopt)) * Application::FRAME_SECONDS;
    if (wait > _longestWait.seconds)
        _longestWait = {wait, _lineShown};
}

void Player::NoteHint(const View& view, const std::string& target, std::optional<int64_t>& pointedSince,
                      const Node* pressed) {
    // A pointer that shows on its target asks for a press from then on, even while something covers it.
    if (!pointedSince && target.find("[pointed]") != std::string::npos && view.ShowsBesides(target, pressed))
        pointedSince = Time::FrameCount();
}

std::optional<int64_t> Player::FirstSight(std::map<const Node*, int64_t>& seen, const Node& pressed,
                                          std::optional<int64_t>& pointedSince) {
    const int64_t now = Time::FrameCount();
    const int64_t since = seen.try_emplace(&pressed, now).first->second;
    // The next pointer that shows is another hint, answered by the press after this one.
    return std::min(since, std::exchange(pointedSince, std::nullopt).value_or(now));
}

void Player::ReportWaits() const {
    if (_reaction > 0 && !_longestWait.line.empty())
        fmt::print(stderr, "The longest wait between seeing what to press and pressing it: {:.2f} s, at {}\n",
                   _longestWait.seconds, _longestWait.line);
}

void Player::SetDismissed(Line& line) {
    const std::string target = line.Word("the target, or off");
    if (target == "off") {
        if (line.AtEnd())
            return _dismissed.clear();
        const std::string dismissed = line.Word("what is no longer dismissed");
        std::erase_if(_dismissed, [&](const auto& entry) { return entry.first == dismissed; });
        return;
    }
    if (line.AtEnd()) {
        _dismissed.emplace_back(target, target);
        return;
    }
    if (line.Word("when") != "when")
        throw Failure(
            "what is dismissed is followed by nothing, or by when and what shows that it has come up");
    _dismissed.emplace_back(target, line.Word("the target that shows it"));
}

void Player::SetReaction(Line& line) {
    _reaction = line.Number("the seconds of reaction");
    if (_reaction < 0)
        throw Failure("a reaction takes no less than no time");
}

void Player::Drag(Line& line, bool release) {
    const std::string start = line.Word("the start");
    const std::string goal = line.Word("the goal");
    if (line.AtEnd()) {
        Dismiss();
        return DragOnce(View(), start, goal, release, _seenAt);
    }
    if (!release || line.Word("until") != "until")
        throw Failure("a drag is followed by nothing, or by until and a condition");

    // As a tap that is made until something holds: a drag whenever both ends show, looking again after each.
    const Condition condition = ReadCondition(line, _session);
    const double patience = line.AtEnd() ? DEFAULT_PATIENCE : line.Number("the number of seconds");
    const int64_t began = Time::FrameCount();
    // Where the goal names several things, such as the fish of a pond, each drag goes to the next of them, as
    // a person tries one fish and then another until one takes the food.
    std::map<const Node*, int64_t> seen;
    std::optional<int64_t> pointedSince;
    size_t turn = 0;
    Ref<Node> dragged;
    while (const auto reason = condition()) {
        if ((Time::FrameCount() - began) * Application::FRAME_SECONDS > patience)
            throw Failure(*reason);
        const View view;
        NoteHint(view, start, pointedSince, dragged ? &*dragged : nullptr);
        Ref<Node> pressed;
        try {
            view.PressPoint(start, &pressed);
            view.Require(goal);
        } catch (const Failure&) {
            pressed = nullptr;
        }
        if (pressed) {
            std::optional<int64_t> seenAt = FirstSight(seen, *pressed, pointedSince);
            DragOnce(view, start, goal, true, seenAt, turn++);
            dragged = pressed;
        }
        LookAgain();
    }
    _seenAt.reset();
}

void Player::DragOnce(const View& view, const std::string& start, const std::string& goal, bool release,
                      std::optional<int64_t>& seenAt, size_t turn) {
    const Vec2 from = view.PressPoint(start);
    if (const auto point = View::ParsePoint(goal)) {
        _session.RunFor(_reaction);
        NotePress(seenAt);
        return _session.Drag(from, [point] { return *point; }, release);
    }

    // The hand follows a goal that moves where the eye saw it a reaction before, from the moment it was
    // seen, the reaction before the press included.
    const Ref<Node> node = view.Require(goal, turn);
    Vec2 lastSeen = *view.CentreOf(node);
    const int lag = RoundToInt(_reaction / Application::FRAME_SECONDS);
    std::deque<Vec2> seen{lastSeen};
    const auto follow = [&] {
        seen.push_back(lastSeen = View().CentreOf(node).value_or(lastSeen));
        if (std::ssize(seen) > lag + 1)
            seen.pop_front();
        return seen.front();
    };
    for (int frame = 0; frame < lag; ++frame) {
        _session.Step();
        follow();
    }
    NotePress(seenAt);
    _session.Drag(from, follow, release);
}

void Player::Tap(Line& line) {
    const std::string target = line.Word("the target");
    if (line.AtEnd())
        return _session.Hold(Aim(target), 0);
    if (line.Word("until") != "until")
        throw Failure("a tap is followed by nothing, or by until and a condition");

    // As a person presses whatever next answers, looking again after each press, until the thing is done. A
    // thing that is pressed again, as the press before did not reach it, was waiting since it was first seen.
    const Condition condition = ReadCondition(line, _session);
    const double patience = line.AtEnd() ? DEFAULT_PATIENCE : line.Number("the number of seconds");
    const int64_t began = Time::FrameCount();
    std::map<const Node*, int64_t> seen;
    std::optional<int64_t> pointedSince;
    Ref<Node> tapped;
    while (const auto reason = condition()) {
        if ((Time::FrameCount() - began) * Application::FRAME_SECONDS > patience)
            throw Failure(*reason);
        const View view;
        NoteHint(view, target, pointedSince, tapped ? &*tapped : nullptr);
        std::optional<Vec2> point;
        Ref<Node> pressed;
        try {
            point = view.PressPoint(target, &pressed);
        } catch (const Failure&) {
        }
        if (point) {
            std::optional<int64_t> seenAt = FirstSight(seen, *pressed, pointedSince);
            _session.RunFor(_reaction);
            NotePress(seenAt);
            _session.Hold(*point, 0);
            tapped = pressed;
        }
        LookAgain();
    }
    _seenAt.reset();
}

void Player::PressKey(Line& line) {
    const std::string key = line.Word("the key");
    if (line.AtEnd())
        return _session.PressKey(key);
    if (line.Word("until") != "until")
        throw Failure("a key is followed by nothing, or by until and a condition");

    // As a person presses Escape again and again until the pond shows: a press, then a moment to see what it
    // did, as a screen that comes in takes no key until it is there.
    const Condition condition = ReadCondition(line, _session);
    const double patience = line.AtEnd() ? DEFAULT_PATIENCE : line.Number("the number of seconds");
    const int64_t began = Time::FrameCount();
    while (const auto reason = condition()) {
        if ((Time::FrameCount() - began) * Application::FRAME_SECONDS > patience)
            throw Failure(*reason);
        _session.RunFor(_reaction);
        _session.PressKey(key);
        for (double waited = 0; waited < KEY_AGAIN && condition(); waited += LOOK_EVERY)
            LookAgain();
    }
}

void Player::Pan(Line& line) {
    const std::string target = line.Word("the target, or by");
    if (target == "by") {
        const auto offset = View::ParsePoint(line.Word("the distance, as x,y"));
        if (!offset)
            throw Failure("a pan goes by so many pixels across and down, such as 600,0");
        // As a point from the top left: a distance down the screen is one down the world's y.
        return DragWater({offset->x, offset->y - Screen::Size().y}, false);
    }

    // Step by step, as a person drags the water the way that she knows, or that the arrow at the edge shows,
    // and looks again after each drag, once the view has come to rest.
    const double patience = line.AtEnd() ? DEFAULT_PATIENCE : line.Number("the number of seconds");
    const int64_t start = Time::FrameCount();
    std::optional<Vec2> viewBefore;
    for (;;) {
        // What came up meanwhile is closed first, whichever way the view is about to be moved.
        Dismiss();
        const auto place = View::PlaceInWorld(target);
        if (!place)
            throw Failure(View::ExplainHidden(target));
        const Vec2 away = *place - Screen::Size() / 2.0f;
        const bool isCentral = std::abs(away.x) < Screen::Size().x * PAN_CENTRAL &&
                               std::abs(away.y) < Screen::Size().y * PAN_CENTRAL;
        // The view goes no further at an edge of the pond: a thing in reach there is as near as it comes.
        const Vec2 view = Camera::Main()->WorldToScreen().origin;
        const bool isStuck = viewBefore && glm::distance(*viewBefore, view) < PAN_STILL;
        const auto reason = WhyNotPressable(target);
        if (!reason && (isCentral || isStuck))
            return;
        if ((Time::FrameCount() - start) * Application::FRAME_SECONDS > patience)
            throw Failure(reason ? *reason : target + " comes no nearer the middle of the screen");
        viewBefore = view;
        if (isStuck && reason) {
            // At the edge of the pond something still lies under the HUD or a panel: a step back from the
            // water shows more of it, and brings what lies off the middle towards it.
            _session.MoveMouse(Screen::Size() / 2.0f);
            _session.TurnWheel(-PAN_ZOOM_NOTCHES);
        } else if (isCentral) {
            LookAgain();
        } else {
            DragWater(-away, true);
        }
        _session.RunFor(PAN_SETTLE);
    }
}

void Player::DragWater(Vec2 distance, bool isStep) {
    const Vec2 size = Screen::Size();
    if (isStep)
        distance = glm::clamp(distance, -size * PAN_STEP, size * PAN_STEP);
    // The whole drag stays on the screen, or its end would be cut short.
    const Rect inside{size * 0.02f, size * 0.98f};
    std::vector<Vec2> open;
    auto from = open.end();
    // A popup that is only coming up dims the water before it can be closed: a person waits for it to show,
    // closes it and drags then.
    for (double waited = 0;; waited += DRAG_WAIT_STEP) {
        Dismiss();
        open = View().OpenWater();
        from = std::ranges::find_if(open, [&](Vec2 point) { return inside.Contains(point + distance); });
        if (from != open.end())
            break;
        if (waited >= DRAG_PATIENCE)
            throw Failure(fmt::format("no open water shows from which to drag the view by {:.0f},{:.0f}",
                                      distance.x, -distance.y));
        _session.RunFor(DRAG_WAIT_STEP);
    }
    _session.RunFor(_reaction);
    _session.Drag(*from, [to = *from + distance] { return to; });
}

void Player::Expect(Line& line, bool wait) {
    const bool isSight = SIGHTS.contains(line.Peek());
    const Condition condition = ReadCondition(line, _session);
    double patience = !wait ? 0 : line.AtEnd() ? DEFAULT_PATIENCE : line.Number("the number of seconds");
    for (; const auto reason = condition(); patience -= LOOK_EVERY) {
        if (patience <= 0)
            throw Failure(*reason);
        LookAgain();
    }
    // The first thing that the player waited to see after a press is what the next press answers.
    if (wait && isSight && !_seenAt)
        _seenAt = Time::FrameCount();
}

void Player::RunIf(Line& line) {
    const Condition condition = ReadCondition(line, _session);
    if (const std::string then = line.Word("then"); then != "then")
        throw Failure("expected then, not " + then);
    Line rest = line.TakeRest();
    if (rest.AtEnd())
        throw Failure("the line to run is missing");
    // A condition says why it does not hold, and nothing when it does.
    if (!condition()) {
        Run(rest);
        rest.ExpectEnd();
    }
}

void Player::Shot(Line& line) {
    Files::Write(std::filesystem::absolute(line.Text("the file")), _session.App().Screenshot().EncodePng());
}

void Player::MeasureFrames(Line& line) {
    const double seconds = line.Number("the number of seconds");
    MeasureBetween between = MeasureBetween::Drawing;
    size_t sweptBytes = 0;
    if (!line.AtEnd()) {
        const std::string word = line.Word("what comes between the frames");
        if (word == "undrawn")
            between = MeasureBetween::Nothing;
        else if (word == "swept")
            between = MeasureBetween::Sweep;
        else
            throw Failure("between the frames comes drawing, or undrawn or swept, not " + word);
        if (between == MeasureBetween::Sweep && !line.AtEnd())
            sweptBytes = static_cast<size_t>(line.Number("the kilobytes swept") * 1024);
    }
    fmt::print("{}\n", Measure(_session, seconds, between, sweptBytes).Dump());
}

} // namespace driver
