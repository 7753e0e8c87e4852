// Lays the sprites of atlases out on one picture, to judge them side by side:
//
//     sprite-sheet OUT.png ATLAS...
//
// Each atlas starts a new row, and its sprites follow in the order of their names.

#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

#include <fstream>

using namespace engine;

namespace {

constexpr int COLUMNS = 8;
constexpr Vec2Int CELL{180, 180};
constexpr Color WATER{0.23f, 0.62f, 0.64f};

/// One world unit is one pixel, and the origin is the top left corner.
void Place(Scene& scene, const SpritePtr& sprite, Vec2Int cell) {
    const Ref<Node> node = scene.CreateNode(sprite->Name());
    node->Add<SpriteRenderer>()->SetSprite(sprite);
    const Rect bounds = sprite->Bounds();
    // How many times the sprite fits into 85% of the cell each way; the smaller factor keeps its
    // shape. At 306 by 153 the room is 153 / 306 = 0.5 and 153 / 153 = 1, so it is drawn at half
    // size.
    const Vec2 room = Vec2(CELL) * 0.85f / bounds.Size();
    const float scale = std::min(room.x, room.y);
    node->SetLocalScale(scale);
    // Rows run down while y points up, hence the -1: cell (1, 0) has its middle at (270, -90).
    // Taking off the scaled centre puts the middle of the bounds there, wherever the sprite's own
    // origin lies.
    node->SetLocalPosition((Vec2(cell) + 0.5f) * Vec2(CELL) * Vec2(1, -1) - bounds.Centre() * scale);
}

Bitmap Draw(const std::vector<std::vector<SpritePtr>>& rows) {
    WindowOptions options;
    options.size = CELL * Vec2Int(COLUMNS, static_cast<int>(rows.size()));
    options.offscreen = true;
    Application application(options);
    Scene& scene = application.GetStage().Root();

    const Ref<Camera> camera = scene.CreateNode("Camera")->Add<Camera>();
    // The camera looks at the middle of the picture, and its size is half the picture's height,
    // which makes a unit a pixel. Three rows give 1440 by 540, a camera at (720, -270) and a size
    // of 270.
    camera->GetNode().SetLocalPosition(Vec2(options.size) * Vec2(0.5f, -0.5f));
    camera->SetOrthographicSize(static_cast<float>(options.size.y) / 2);
    camera->SetBackground(WATER);
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            Place(scene, rows[row][column], {static_cast<int>(column), static_cast<int>(row)});
    return application.Screenshot();
}

} // namespace

int main(int count, char** arguments) try {
    if (count < 3)
        throw std::invalid_argument("usage: sprite-sheet OUT.png ATLAS...");
    std::vector<std::vector<SpritePtr>> rows;
    for (int i = 2; i < count; ++i) {
        const std::vector<std::string> keys = Sprites::Keys(arguments[i]);
        if (keys.empty())
            throw std::invalid_argument(fmt::format("there is no atlas '{}'", arguments[i]));
        // Cuts an atlas into rows of at most COLUMNS: 20 sprites give rows of 8, 8 and 4, and the
        // cells left over show only the background.
        for (size_t first = 0; first < keys.size(); first += COLUMNS) {
            std::vector<SpritePtr>& row = rows.emplace_back();
            for (size_t k = first; k < std::min(keys.size(), first + COLUMNS); ++k)
                row.push_back(Sprites::Get(keys[k]));
        }
    }
    // A path that cannot be opened leaves the stream false, which ends in exit code 1.
    if (!(std::ofstream(arguments[1], std::ios::binary) << Draw(rows).EncodePng()))
        throw std::runtime_error(fmt::format("cannot write {}", arguments[1]));
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
