#pragma once

#include "foundation/scenes/IView.h"

namespace engine {
class Canvas;
class Image;
} // namespace engine

namespace foundation {

/// A view whose canvas scales by the screen's height, or by its width when the screen is upright and narrow.
class UIViewBase : public Component, public IView {
public:
    static void Describe(Fields<UIViewBase>& fields);
    /// 1 scales by height, 0 by width.
    static float MatchFor(Vec2 screenSize);

    virtual bool IgnoreBackButton() const { return false; }
    virtual void RefreshUI() {}
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

protected:
    void OnResized() override;

    /// Without one, the canvas is left as its scene file has it.
    Ref<Node> _rootContainer;
    /// The picture that dims and covers what lies behind, for views that have one.
    Ref<Image> _blocker;

private:
    Ref<Canvas> _canvasScaler;
};

} // namespace foundation
