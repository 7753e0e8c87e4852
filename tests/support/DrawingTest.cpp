/*
 * Renders the stage or a caller's own drawing into an offscreen window and reads the pixels back,
 * with the global screen size matched to that window.
 */
#include "support/DrawingTest.h"

#include "engine/render/Screen.h"
#include "engine/render/StageDrawing.h"

using namespace engine;

DrawingTest::DrawingTest(Vec2Int size) : window({.size = size, .offscreen = true}) {
    Screen::Set(size);
}

DrawingTest::~DrawingTest() {
    Screen::Set(WindowOptions{}.size);
}

Bitmap DrawingTest::Shoot() {
    QueueStage(*stage, queue);
    window.Draw(queue, Color::Black());
    return window.ReadPixels();
}

Bitmap DrawingTest::Shoot(const std::function<void()>& fill, Color background) {
    queue.Begin(Screen::Size(), {});
    queue.SetSpace(Space::Screen);
    fill();
    queue.Finish();
    window.Draw(queue, background);
    return window.ReadPixels();
}

std::string ColourAt(const Bitmap& picture, int x, int y) {
    // The picture's rows run from the top, so in one 200 pixels high y 0 reads row 199.
    const Pixel pixel = picture.At(x, picture.Size().y - 1 - y);
    return fmt::format("#{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b);
}
