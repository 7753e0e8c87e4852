#pragma once

#include "driver/Script.h"
#include "driver/Session.h"

namespace driver {

/// Carries out the lines of a script, which docs/driver.md lists.
class Player {
public:
    Player(Session& session, uint64_t seed) : _session(session), _seed(seed) {}

    /// "-" is standard input. A `Failure` names the line that did not hold.
    void Play(const std::filesystem::path& script);

private:
    void Run(Line& line);
    void RequireFreshStart() const;

    void Load(Line& line);
    /// As `--seed` does, for a script that repeats one run.
    void Reseed(Line& line);
    /// As `--size` does, for a script about a shape of window.
    void Resize(Line& line);
    void OpenScene(Line& line);
    void Drag(Line& line, bool release);
    void Expect(Line& line, bool wait);
    void Shot(Line& line);

    Session& _session;
    uint64_t _seed;
    int _includeDepth = 0;
};

} // namespace driver
