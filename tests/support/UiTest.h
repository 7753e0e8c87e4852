#pragma once

#include "engine/input/Keys.h"
#include "support/EngineTest.h"

/// An engine with a 1920 x 1080 screen, worked through the events that a window would send. Points are
/// screen pixels from the bottom left, and each action runs a frame.
class UiTest : public EngineTest {
protected:
    UiTest();
    ~UiTest() override;

    /// Loads a scene whose one root is a `Screen` with these children.
    void Show(std::string_view children);
    /// A node of any loaded scene. Throws when there is none.
    engine::Ref<engine::Node> NodeNamed(std::string_view name);
    template <class T>
    engine::Ref<T> Get(std::string_view name) {
        return NodeNamed(name)->Get<T>();
    }
    engine::Vec2 CentreOf(std::string_view name) { return NodeNamed(name)->WorldRect().Centre(); }

    void MoveTo(engine::Vec2 point);
    void Press(engine::Vec2 point);
    void Release(engine::Vec2 point);
    void Tap(engine::Vec2 point);
    void Tap(std::string_view name) { Tap(CentreOf(name)); }
    /// Takes ten frames, and lets go while still moving.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Wheel(int notches);
    void Key(engine::KeyChord chord);
    void Type(std::string_view text);
};
