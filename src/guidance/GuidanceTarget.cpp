/*
 * Keeps targets listed in the registry under their id while they are enabled, and works out the
 * screen rectangle a hint should point at. World targets project a renderer's size through the
 * main camera; UI targets measure a node under a canvas. Both Create functions add the component
 * first and set the id afterwards, and setting the id is what registers an enabled target.
 */
#include "guidance/GuidanceTarget.h"

#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "guidance/GuidanceTargetRegistry.h"

namespace guidance {
namespace {

const RegisterComponent<GuidanceTargetInScene, GuidanceTargetInUI> REGISTERED;

// Spans 9875 to 10125 on both axes, far off the screen; returned while no real bounds can be
// given.
const Rect UNSETTLED_BOUNDS = Rect::FromCentre({10000, 10000}, {250, 250});

} // namespace

void GuidanceTarget::Describe(Fields<GuidanceTarget>& fields) {
    fields.Optional("id", &GuidanceTarget::_guidanceTargetID);
}

void GuidanceTarget::SetGuidanceTargetID(std::string id) {
    // Leaves the registry under the old id before the id changes. A disabled target only stores
    // the new one and registers when enabled.
    if (IsActiveAndEnabled())
        Deregister();
    _guidanceTargetID = std::move(id);
    if (IsActiveAndEnabled())
        Register();
}

void GuidanceTarget::Inject(Injector& inject) {
    inject.Optional(_guidanceTargetRegistry);
}

void GuidanceTarget::Register() {
    if (_guidanceTargetRegistry && !_guidanceTargetID.empty())
        _guidanceTargetRegistry->Register(this);
}

void GuidanceTarget::Deregister() {
    if (_guidanceTargetRegistry && !_guidanceTargetID.empty())
        _guidanceTargetRegistry->Deregister(this);
}

Ref<GuidanceTargetInScene> GuidanceTargetInScene::Create(const Ref<Node>& parent,
                                                         std::string guidanceTargetID) {
    const Ref<Node> node = parent->CreateChild("GuidanceTarget");
    if (const Ref<Collider> collider = parent->Get<Collider>())
        node->SetLocalPosition(collider->Offset());
    const auto target = node->Add<GuidanceTargetInScene>();
    target->SetGuidanceTargetID(std::move(guidanceTargetID));
    return target;
}

Rect GuidanceTargetInScene::GetScreenSpaceBounds() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return UNSETTLED_BOUNDS;
    const Ref<Renderer> renderer = GetNode().GetInParents<Renderer>();
    // Only the size comes from the renderer; the centre is the target's own node. An empty size
    // falls back to a 4 by 4 square.
    const Rect drawn = renderer ? renderer->Bounds() : Rect();
    return camera->WorldToScreen().Bounds(
        Rect::FromCentre(GetNode().Position(), drawn.IsEmpty() ? Vec2(FIXED_SIZE) : drawn.Size()));
}

void GuidanceTargetInUI::Describe(Fields<GuidanceTargetInUI>& fields) {
    fields.Include<GuidanceTarget>();
    fields.Optional("area", &GuidanceTargetInUI::_rectTransformTarget);
    fields.Optional("button", &GuidanceTargetInUI::_interactableTarget);
}

Ref<GuidanceTargetInUI> GuidanceTargetInUI::Create(const Ref<Node>& parent, std::string guidanceTargetID) {
    const auto target = parent->CreateChild("GuidanceTarget")->Add<GuidanceTargetInUI>();
    // Set before the id, so the target already measures the parent when it registers.
    target->_rectTransformTarget = parent;
    target->SetGuidanceTargetID(std::move(guidanceTargetID));
    return target;
}

Ref<GuidanceTargetInUI> GuidanceTargetInUI::Create(const Ref<Node>& parent, std::string guidanceTargetID,
                                                   Vec2 size, Vec2 offset, float rotation) {
    const Ref<Node> node = parent->CreateChild("GuidanceTarget");
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(offset);
    node->SetRotation(-rotation);
    const auto target = node->Add<GuidanceTargetInUI>();
    target->SetGuidanceTargetID(std::move(guidanceTargetID));
    return target;
}

Rect GuidanceTargetInUI::GetScreenSpaceBounds() {
    // Counts calls, not frames: five calls get the far rectangle and the sixth the real one.
    // HasScreenSpaceBounds stays false until then, so callers must keep asking here even while it
    // says false.
    if (_skipFrames > 0) {
        --_skipFrames;
        return UNSETTLED_BOUNDS;
    }
    const Node& area = Area();
    if (!area.GetInParents<Canvas>())
        throw MissingReference("Unable to find parent canvas for " + area.Name());
    // A mirrored node has a negative scale; without abs, a width of 200 at scale -1 would become
    // -200.
    return Rect::FromCentre(area.WorldRect().Centre(), area.Size() * glm::abs(area.WorldScale()));
}

void GuidanceTargetInUI::SetInteractive(bool interactive) {
    if (_interactableTarget)
        _interactableTarget->GetNode().SetActive(interactive);
}

} // namespace guidance
