/*
 * Fits a tree of UI nodes to the screen and draws it. Canvases can nest, and the outermost one
 * does the work for all: it alone covers the screen, runs the layout and draws the display list,
 * while those inside take its scale factor. Whether a canvas is the root is worked out from its
 * parents at each call, not stored. LayOut runs in the loop's Layout phase and sizes the root
 * before anything is laid out within it.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/task/Loop.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextOverlaps.h"

namespace engine {
namespace {

const RegisterComponent<Canvas> REGISTERED;

} // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Include<Renderer>();
    fields.Optional("match", &Canvas::_match);
    fields.Optional("minSize", &Canvas::_minSize);
    fields.Optional("inWorld", &Canvas::_inWorld);
}

Canvas::Canvas() {
    SetSorting({SortingLayer::UI, 0});
    // The list holds plain pointers, so the destructor has to take this one out again.
    InstanceList<Canvas>::Add(this);
}

Canvas::~Canvas() {
    InstanceList<Canvas>::Remove(this);
}

const std::vector<Canvas*>& Canvas::All() {
    return InstanceList<Canvas>::All();
}

bool Canvas::IsRoot() const {
    const Ref<Node> parent = GetNode().Parent();
    return !parent || !parent->GetInParents<Canvas>();
}

Ref<Canvas> Canvas::Root() {
    // Each step up looks at the nodes between two canvases once: many ask every frame.
    for (Canvas* canvas = this;;) {
        // The search starts at the parent, or the canvas would find itself.
        const Ref<Node> parent = canvas->GetNode().Parent();
        const Ref<Canvas> above = parent ? parent->GetInParents<Canvas>() : Ref<Canvas>();
        if (!above)
            return Ref(canvas);
        canvas = &*above;
    }
}

// A nested canvas passes the question up, so its own `_match` and `_minSize` have no effect.
float Canvas::ScaleFactor() const {
    const Ref<Node> parent = GetNode().Parent();
    if (const Ref<Canvas> above = parent ? parent->GetInParents<Canvas>() : Ref<Canvas>())
        return above->ScaleFactor();
    return ScaleFor(Screen::Size(), _match, _minSize);
}

float Canvas::ScaleFor(Vec2 screen, float match, Vec2 minSize) {
    // Keeps a screen of zero size from giving a scale of 0, by which `CoverScreen` would divide.
    screen = glm::max(screen, 1.0f);
    // The reference is turned on its side for a screen taller than it is wide.
    const Vec2 reference = screen.x < screen.y ? Vec2{REFERENCE_SIZE.y, REFERENCE_SIZE.x} : REFERENCE_SIZE;
    const Vec2 ratio = screen / reference;
    const Vec2 limit = screen / glm::max(minSize, 1.0f);
    // A match of 0 follows the width alone and 1 the height alone; at 0.5, ratios of 2 and 0.5
    // balance to 1. The limits keep the canvas from getting smaller than `minSize`: 800 by 600
    // with a minimum of 1000 by 500 caps the scale at 0.8, which leaves 1000 by 750 units.
    return std::min({std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match), limit.x, limit.y});
}

float Canvas::DefaultScale() {
    // Asked for by every area that floating things keep clear of, many times a frame.
    static auto size = Screen::Size();
    static float scale = ScaleFor(size, DEFAULT_MATCH, DEFAULT_MIN_SIZE);
    // Match and minimum size are constants here, so only a new screen size makes the kept scale
    // stale.
    if (const auto now = Screen::Size(); now != size) {
        size = now;
        scale = ScaleFor(size, DEFAULT_MATCH, DEFAULT_MIN_SIZE);
    }
    return scale;
}

void Canvas::SetMatch(float match) {
    _match = Clamp01(match);
    CoverScreen();
}

void Canvas::Draw(DrawQueue& queue) {
    if (IsRoot())
        DisplayList::Draw(DisplayList::Of(GetNode()).Items(), queue);
}

Rect Canvas::Bounds() const {
    return GetNode().WorldRect();
}

void Canvas::Modify(DisplayState& state) const {
    state.sorting = GetSorting();
    // A clip set further up does not reach into this canvas.
    state.clip.reset();
    if (_inWorld && Camera::Main())
        state.toScreen = Camera::Main()->WorldToScreen();
}

void Canvas::OnCreated() {
    Loop::Current().On(Phase::Layout).Add(this, &Canvas::LayOut);
    CoverScreen();
}

void Canvas::OnEnable() {
    CoverScreen();
}

void Canvas::LayOut() {
    if (!IsActiveAndEnabled() || !IsRoot())
        return;
    // Done at every layout, so a change of screen size is picked up without an event for it.
    CoverScreen();
    RebuildLayout(GetNode());
    // Once it has settled, laying it all out again must change nothing.
    if (IsLayoutChecked() && !GetNode().IsLayoutChanged()) {
        CheckLayout(GetNode());
        CheckTextOverlaps(GetNode());
    }
}

void Canvas::CoverScreen() {
    if (_inWorld || !IsRoot())
        return;
    Node& node = GetNode();
    const float scale = ScaleFactor();
    // Divides out what the parents scale by: a factor of 1.5 under a parent at 3 gives a local
    // scale of 0.5.
    node.SetLocalScale(scale / (node.Parent() ? node.Parent()->WorldScale() : Vec2{1, 1}));
    node.SetPosition(Screen::Size() * node.Pivot());
    // The size is in canvas units: 1920 by 1080 at a scale of 1.5 is 1280 by 720. The position
    // above is in pixels, 960 by 540 for a centred pivot.
    node.SetSize(Screen::Size() / scale);
}

} // namespace engine
