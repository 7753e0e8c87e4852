#pragma once

#include "driver/Script.h"
#include "driver/Session.h"
#include "driver/View.h"

namespace driver {

/// The run's seed, and whether it was given for the whole run, so that a script's `seed` line yields to it.
struct Seed {
    uint64_t value = 1;
    bool isFixed = false;
};

/// Carries out the lines of a script, which docs/driver.md lists.
class Player {
public:
    /// Each press comes `reaction` seconds after the player saw where to make it.
    Player(Session& session, Seed seed, double reaction = 0)
        : _session(session), _seed(seed), _reaction(reaction) {}

    /// "-" is standard input. A `Failure` names the line that did not hold.
    void Play(const std::filesystem::path& script);
    /// When the run plays with a reaction: the longest wait between seeing what to press and pressing it.
    void ReportWaits() const;

private:
    void Run(Line& line);
    void Relaunch(Line& line);
    void RequireFreshStart() const;

    void Load(Line& line);
    /// As `--seed` does, for a script that repeats one run; a `--seed` given to the driver holds over it.
    void Reseed(Line& line);
    /// As `--size` does, for a script about a shape of window.
    void Resize(Line& line);
    void OpenScene(Line& line);
    /// Where to press the target, as it is drawn now; the press comes after the player's reaction.
    Vec2 Aim(const std::string& target);
    void SetReaction(Line& line);
    /// `dismiss T`, `dismiss T when W`, `dismiss off T` or `dismiss off`.
    void SetDismissed(Line& line);
    /// Presses what is to be dismissed, if a press reaches it now: what comes up in between, such as a mail.
    void Dismiss();
    /// A while on, and then whatever is to be dismissed.
    void LookAgain();
    /// Once, or whenever the target answers until a condition holds.
    void Tap(Line& line);
    void PressKey(Line& line);
    /// Drags the water until the target lies near the middle of the screen and can be pressed, or by so much.
    void Pan(Line& line);
    /// From a point of open water, by so many pixels (y up); a step goes at most a good part of the screen.
    void DragWater(Vec2 distance, bool isStep);
    /// Notes when a pointer first shows on the target of a `tap … until` or `drag … until`, on something
    /// other than what the last press went to, `pressed`: a card's button that was pressed still shows as the
    /// card goes, and asks for nothing more.
    static void NoteHint(const View& view, const std::string& target, std::optional<int64_t>& pointedSince,
                         const Node* pressed);
    /// The frame since which the player has waited to press this thing: the first look that found it, or
    /// the pointer on it that showed before. Clears `pointedSince`.
    static std::optional<int64_t> FirstSight(std::map<const Node*, int64_t>& seen, const Node& pressed,
                                             std::optional<int64_t>& pointedSince);
    /// A press answers what was seen at `seenAt`, which it clears.
    void NotePress(std::optional<int64_t>& seenAt);
    /// Once, or whenever both ends show until a condition holds.
    void Drag(Line& line, bool release);
    /// To the goal, or to the one after the first `turn` of the things that it names.
    void DragOnce(const View& view, const std::string& start, const std::string& goal, bool release,
                  std::optional<int64_t>& seenAt, size_t turn = 0);
    void Expect(Line& line, bool wait);
    void RunIf(Line& line);
    void Shot(Line& line);
    /// `measure S`, or `measure S undrawn` or `measure S swept` for what comes between the frames.
    void MeasureFrames(Line& line);

    Session& _session;
    Seed _seed;
    double _reaction;
    int _includeDepth = 0;
    /// The line that runs now, as a failure would name it.
    std::string _lineShown;
    /// What the player presses to close a thing whenever it comes up, and what shows that it has: a popup's
    /// dimmer, say, which comes before its button.
    std::vector<std::pair<std::string, std::string>> _dismissed;
    /// The frame at which the first thing waited for since the last press came into sight, until a press
    /// answers it.
    std::optional<int64_t> _seenAt;
    struct Wait {
        double seconds = -1;
        std::string line;
    };
    Wait _longestWait;
};

} // namespace driver
