#pragma once

#include "engine/animation/Clip.h"

namespace engine {

/// Plays clips by name on its node, one at a time. What a clip changed stays when it ends.
///
///     <ClipPlayer clips="EggIdle NewSpeciesHatch" autoPlay="true"/>
///
/// An empty name means the first clip. A name that the player lacks throws.
class ClipPlayer final : public Component {
public:
    static void Describe(Fields<ClipPlayer>& fields);

    /// Shows the clip's beginning at once, and gives its length. `startTime` may be negative.
    float Play(std::string_view name = {}, float speed = 1, float startTime = 0);
    /// Plays the clip and waits for its length, whatever becomes of it meanwhile.
    Task<> PlayAsync(std::string name, CancellationToken token = {});
    void Stop() { _playing = nullptr; }

    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return _playing && _playing->clip->name == name; }
    float Length(std::string_view name = {}) const { return Find(name).clip->length; }
    /// The nodes that the clip playing now moves, turns or sizes, while it plays once: what comes in or goes
    /// out and has not come to rest. None while the clip loops, as a bob or a sway does, or only fades.
    std::vector<Ref<Node>> NodesOnTheirWay() const;

    /// Gives the name of each event that the clip passes.
    Event<std::string> OnEvent;

private:
    struct BoundClip {
        ClipPtr clip;
        std::vector<AnimatedProperty> properties;
    };

    void Bind();
    void OnEnable() override;
    void OnDisable() override;
    const BoundClip& Find(std::string_view name) const;
    void Advance();
    static void Show(const BoundClip& bound, double time);

    std::vector<ClipPtr> _clips;
    /// Plays the first clip whenever the player is enabled.
    bool _autoPlay = false;

    std::vector<BoundClip> _bound;
    const BoundClip* _playing = nullptr;
    double _time = 0;
    float _speed = 1;
};

} // namespace engine
