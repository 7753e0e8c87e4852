// Draws strips of successive frames, to judge animations by eye:
//
//     rig-sheet OUT.png RIG/SKIN/ANIMATION...
//
// Each argument gives one row. The skin may be empty; an empty animation gives a row for each of them.

#include "engine/animation/rig/RigRenderer.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

constexpr int COLUMNS = 9;
constexpr Vec2Int CELL{220, 170};
/// A long loop is shown no further than this many seconds, or its frames would be too far apart.
constexpr float LONGEST = 1.2f;
constexpr Color WATER{0.23f, 0.62f, 0.64f};

struct Row {
    RigDataPtr rig;
    std::string skin;
    std::string animation;
};

void AddRows(const std::string& argument, std::vector<Row>& rows) {
    std::istringstream text(argument);
    std::string key, skin, animation;
    for (std::string* name : {&key, &skin, &animation})
        std::getline(text, *name, '/');
    const RigDataPtr rig = RigData::Load(key);
    if (!rig)
        throw std::invalid_argument("there is no rig '" + key + "'");
    if (!animation.empty())
        return rows.push_back({rig, skin, animation});
    for (const RigData::Animation& each : rig->animations)
        rows.push_back({rig, skin, each.name});
}

/// One world unit is one pixel, and the origin is the top left corner.
void Place(Scene& scene, const Row& row, Vec2Int cell) {
    const Ref<Node> node = scene.CreateNode("Frame");
    const Ref<RigRenderer> rig = node->Add<RigRenderer>();
    rig->SetData(row.rig, row.skin);
    const RigTrackPtr track = rig->Play(row.animation, false);
    track->time = std::min(track->Length(), LONGEST) * static_cast<float>(cell.x) / (COLUMNS - 1);

    const Vec2 room = Vec2(CELL) * 0.85f / rig->RestBounds().Size();
    const float scale = std::min(room.x, room.y);
    node->SetLocalScale(scale);
    node->SetLocalPosition((Vec2(cell) + 0.5f) * Vec2(CELL) * Vec2(1, -1) -
                           rig->RestBounds().Centre() * scale);
}

Bitmap Draw(const std::vector<Row>& rows) {
    WindowOptions options;
    options.size = CELL * Vec2Int(COLUMNS, rows.size());
    options.offscreen = true;
    Application application(options);
    Scene& scene = application.GetStage().Root();

    const Ref<Camera> camera = scene.CreateNode("Camera")->Add<Camera>();
    camera->GetNode().SetLocalPosition(Vec2(options.size) * Vec2(0.5f, -0.5f));
    camera->SetOrthographicSize(static_cast<float>(options.size.y) / 2);
    camera->SetBackground(WATER);
    for (size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < COLUMNS; ++column)
            Place(scene, rows[row], {column, row});
    return application.Screenshot();
}

} // namespace

int main(int count, char** arguments) try {
    if (count < 3)
        throw std::invalid_argument("usage: rig-sheet OUT.png RIG/SKIN/ANIMATION...");
    std::vector<Row> rows;
    for (int i = 2; i < count; ++i)
        AddRows(arguments[i], rows);
    if (!(std::ofstream(arguments[1], std::ios::binary) << Draw(rows).EncodePng()))
        throw std::runtime_error(fmt::format("cannot write {}", arguments[1]));
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
