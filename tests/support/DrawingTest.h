#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"

/// An engine with a small offscreen window, for tests that look at pixels.
class DrawingTest : public EngineTest {
protected:
    explicit DrawingTest(engine::Vec2Int size = {200, 200});
    ~DrawingTest() override;

    /// Draws the stage over black.
    engine::Bitmap Shoot();
    /// Draws what `fill` adds, in screen space, over `background`.
    engine::Bitmap Shoot(const std::function<void()>& fill,
                         engine::Color background = engine::Color::Black());

    engine::Window window;
    engine::DrawQueue queue{window.Pages()};
};

/// The colour of a pixel as "#RRGGBB", counted from the bottom left as the screen is.
std::string ColourAt(const engine::Bitmap& picture, int x, int y);
