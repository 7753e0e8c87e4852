#pragma once

#include "engine/input/PressThrough.h"
#include "guidance/Prelude.h"

namespace engine {
class Button;
class Renderer;
} // namespace engine

namespace guidance {

class GuidanceTargetRegistry;

/// Lets its node be pointed at, under an id, for as long as it is enabled. While a hint points at it, what
/// it stands on takes a press before what the world draws in front of it.
class GuidanceTarget : public Component, public IPressFirst {
public:
    static void Describe(Fields<GuidanceTarget>& fields);

    const std::string& GuidanceTargetID() const { return _guidanceTargetID; }
    void SetGuidanceTargetID(std::string id);

    virtual bool IsWorldSpace() const { return true; }
    /// In screen pixels.
    virtual Rect GetScreenSpaceBounds() = 0;
    virtual bool HasScreenSpaceBounds() const { return true; }
    virtual float GetRotation() const { return 0; }
    virtual void SetInteractive(bool) {}

    /// Whether the hint that shows points at it.
    void SetPointed(bool pointed) { _pointed = pointed; }
    bool TakesPressesFirst() const override { return _pointed; }

private:
    void Inject(Injector& inject) override;
    void OnEnable() override { Register(); }
    void OnDisable() override { Deregister(); }
    void Register();
    void Deregister();

    std::string _guidanceTargetID;
    Ref<GuidanceTargetRegistry> _guidanceTargetRegistry;
    bool _pointed = false;
};

/// A target in the world, as large as the nearest renderer on or above its node.
class GuidanceTargetInScene final : public GuidanceTarget {
public:
    /// The side of a target that has no renderer, in world units.
    static constexpr float FIXED_SIZE = 4;

    /// Makes a target on a node of its own below `parent`, at the middle of the parent's collider.
    static Ref<GuidanceTargetInScene> Create(const Ref<Node>& parent, std::string guidanceTargetID);

    Rect GetScreenSpaceBounds() override;
};

/// A target on a screen.
class GuidanceTargetInUI final : public GuidanceTarget {
public:
    static void Describe(Fields<GuidanceTargetInUI>& fields);

    /// Makes a target on a node of its own below `parent`, with the parent's rectangle.
    static Ref<GuidanceTargetInUI> Create(const Ref<Node>& parent, std::string guidanceTargetID);
    /// With a rectangle of its own, turned clockwise by `rotation` degrees.
    static Ref<GuidanceTargetInUI> Create(const Ref<Node>& parent, std::string guidanceTargetID, Vec2 size,
                                          Vec2 offset = {}, float rotation = 0);

    bool IsWorldSpace() const override { return false; }
    /// The first few answers lie far off the screen, while a new screen settles.
    Rect GetScreenSpaceBounds() override;
    bool HasScreenSpaceBounds() const override { return _skipFrames == 0; }
    float GetRotation() const override { return Area().Rotation(); }
    /// Hides or shows the target's button, if it has one.
    void SetInteractive(bool interactive) override;

private:
    const Node& Area() const { return _rectTransformTarget ? *_rectTransformTarget : GetNode(); }

    /// Without one, the target's own node.
    Ref<Node> _rectTransformTarget;
    Ref<Button> _interactableTarget;
    int _skipFrames = 5;
};

} // namespace guidance
