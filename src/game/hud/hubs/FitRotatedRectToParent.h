#pragma once

#include "engine/ui/Layout.h"
#include "game/Prelude.h"

namespace game {

/// Sizes a rectangle that is shown turned by a quarter so that, turned, it covers its parent exactly:
/// its width is the parent's height and its height the parent's width, centred on the parent.
class FitRotatedRectToParent final : public Component, public ILayoutStep {
public:
    static void Describe(Fields<FitRotatedRectToParent>&) {}

    void BeforeChildren() override { Fit(); }
    void AfterChildren() override { Fit(); }
    void Fit();

private:
    void OnCreated() override { Fit(); }
    void OnResized() override { Fit(); }

    Ref<Node> _rectangle;
};

} // namespace game
