/*
 * Fades and scales a node in through its display state, and leaves the way out to an afterimage on
 * a node of its own under the stage's root, where it can outlive its source. While the source is
 * shown, the afterimage copies its display list at the end of each frame. Once the token is
 * cancelled it draws the last copy ever fainter, and then destroys its own node.
 */
#include "engine/ui/Entrance.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "engine/task/Clock.h"
#include "engine/task/Loop.h"
#include "engine/ui/Graphic.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

namespace engine {
namespace {

const RegisterComponent<Entrance> REGISTERED;

constexpr float EXIT_SECONDS = 0.18f;

/// Remembers how a node looked in its latest frame, and fades that out once `shown` is cancelled.
class Afterimage final : public Renderer {
public:
    Afterimage(Ref<Node> source, CancellationToken shown, float endScale)
        : _source(std::move(source)), _shown(std::move(shown)), _endScale(endScale) {}

    Rect Bounds() const override { return _bounds; }

    void Draw(DrawQueue& queue) override {
        if (!_shown.IsCancelled())
            return;
        // At a progress of 0.5 this is 0.75, which leaves a quarter of the alpha; the scale,
        // ending at 0.8, has then come down to 0.95.
        const float eased = glm::quadraticEaseOut(_progress);
        std::vector<DisplayItem> items = _items;
        for (DisplayItem& item : items) {
            item.state.tint.a *= 1 - eased;
            item.state.ScaleAbout(_bounds.Centre(), Lerp(1.0f, _endScale, _progress * _progress));
        }
        DisplayList::Draw(items, queue);
    }

private:
    void OnCreated() override { Loop::Current().On(Phase::EndOfFrame).Add(this, &Afterimage::Advance); }

    void Advance() {
        // The source is read only while it is shown, as its node may be gone afterwards.
        if (!_shown.IsCancelled())
            return Remember();
        _progress = Clamp01(_progress + Time::UnscaledDelta() / EXIT_SECONDS);
        if (_progress >= 1 || _items.empty())
            GetNode().Destroy();
    }

    void Remember() {
        _bounds = _source->WorldRect();
        _items = DisplayList::Of(*_source).Items();
        std::erase_if(_items,
                      [](const DisplayItem& item) { return !item.graphic || !item.graphic->CanLinger(); });
        _graphics.clear();
        for (DisplayItem& item : _items) {
            // The node may be destroyed before the picture is drawn, and drawing does not need it.
            item.node = nullptr;
            _graphics.push_back(Shared(item.graphic));
        }
    }

    Ref<Node> _source;
    CancellationToken _shown;
    float _endScale;
    float _progress = 0;
    Rect _bounds;
    std::vector<DisplayItem> _items;
    /// Keeps the graphics of the items in memory.
    std::vector<std::shared_ptr<Graphic>> _graphics;
};

} // namespace

void Entrance::Describe(Fields<Entrance>& fields) {
    fields.Optional("startScale", &Entrance::_startScale);
    fields.Optional("duration", &Entrance::_duration);
}

void Entrance::Modify(DisplayState& state) const {
    if (_progress >= 1)
        return;
    state.tint.a *= glm::cubicEaseOut(_progress);
    // The back easing passes 1 before it settles, so the interpolation must be unclamped for the
    // node to swell a little beyond its full size.
    state.ScaleAbout(state.toScreen.Point(GetNode().WorldRect().Centre()),
                     LerpUnclamped(_startScale, 1.0f, glm::backEaseOut(_progress, 2.2f)));
}

void Entrance::OnEnable() {
    _progress = 0;
    // A picture still fading from the last hiding would otherwise overlap the returning node.
    if (_afterimage)
        _afterimage->Destroy();
    _afterimage = Stage::Current().Root().CreateNode("Afterimage");
    _afterimage->Add<Afterimage>(&GetNode(), ActiveToken(), _startScale);
}

void Entrance::Update() {
    // A duration of zero or less shows the node in full at the first update, without dividing by
    // it.
    _progress = _duration > 0 ? Clamp01(_progress + Time::UnscaledDelta() / _duration) : 1;
}

} // namespace engine
