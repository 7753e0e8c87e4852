#include "driver/Player.h"

#include "driver/Condition.h"
#include "driver/Trials.h"
#include "driver/View.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"

#include <fstream>
#include <iostream>

namespace driver {
namespace {

constexpr int MAX_INCLUDE_DEPTH = 16;
constexpr double DEFAULT_PATIENCE = 30;
/// Looking at the screen costs far more than a frame, so `until` does it only so often.
constexpr double LOOK_EVERY = 0.1;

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
    const auto pressPoint = [&] { return View().PressPoint(line.Word("the target")); };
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
        {"allow", [&] { _session.AllowException(line.Text("the exception's text")); }},
        {"seed", [&] { Reseed(line); }},
        {"size", [&] { Resize(line); }},
    };
    const std::map<std::string, std::function<void()>> actions{
        {"wait", [&] { _session.RunFor(seconds()); }},
        {"skip", [&] { _session.Skip(seconds()); }},
        {"tap", [&] { _session.Hold(pressPoint(), 0); }},
        {"hold", hold},
        {"drag", [&] { Drag(line, true); }},
        {"carry", [&] { Drag(line, false); }},
        {"drop", [&] { _session.SetButton(false); }},
        {"point", [&] { _session.MoveMouse(pressPoint()); }},
        {"wheel", [&] { _session.TurnWheel(RoundToInt(line.Number("the number of notches"))); }},
        {"key", [&] { _session.PressKey(line.Word("the key")); }},
        {"type", [&] { _session.Type(line.Rest("the text")); }},
        {"expect", [&] { Expect(line, false); }},
        {"until", [&] { Expect(line, true); }},
        {"print", [&] { fmt::print("{}\n", Follow(_session.Save(), line.Word("the pointer")).Dump()); }},
        {"tree", [&] { fmt::print("{}", View().Tree(line.AtEnd() ? "" : line.Word("the target"))); }},
        {"look", [&] { fmt::print("{}", View().Look()); }},
        {"clock", [&] { fmt::print("{}\n", Clock::UnixSeconds()); }},
        {"say", [&] { fmt::print("{}\n", line.Rest("the text")); }},
        {"shot", [&] { Shot(line); }},
        {"focus", [&] { _session.App().SetFocused(line.Switch()); }},
        {"relaunch", [&] { _session.Relaunch(); }},
        {"mail", [&] { _session.SendMail(Json::Parse(line.Rest("the mail"))); }},
        // As a fault in the game would: the game must carry on and show its error dialog.
        {"fault", [&] { Log::Write(LogType::Exception, line.Text("the fault's text")); }},
        {"monkey", [&] { PlayAtRandom(_session, seconds(), _seed); }},
        {"measure", [&] { fmt::print("{}\n", Measure(_session, seconds()).Dump()); }},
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
    _seed = static_cast<uint64_t>(seed);
    Random::Seed(_seed);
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

void Player::Drag(Line& line, bool release) {
    const View view;
    const Vec2 from = view.PressPoint(line.Word("the start"));
    const std::string goal = line.Word("the goal");
    if (const auto point = View::ParsePoint(goal))
        return _session.Drag(from, [point] { return *point; }, release);

    const Ref<Node> node = view.Require(goal);
    Vec2 lastSeen = *view.CentreOf(node);
    _session.Drag(from, [&] { return lastSeen = View().CentreOf(node).value_or(lastSeen); }, release);
}

void Player::Expect(Line& line, bool wait) {
    const Condition condition = ReadCondition(line, _session);
    double patience = !wait ? 0 : line.AtEnd() ? DEFAULT_PATIENCE : line.Number("the number of seconds");
    for (; const auto reason = condition(); patience -= LOOK_EVERY) {
        if (patience <= 0)
            throw Failure(*reason);
        _session.RunFor(LOOK_EVERY);
    }
}

void Player::Shot(Line& line) {
    Files::Write(std::filesystem::absolute(line.Text("the file")), _session.App().Screenshot().EncodePng());
}

} // namespace driver
