// Paints the game's icon at the sizes that desktops look for, into the folders of their icon theme:
//
//     app-icons ICON.svg FOLDER SIZE...
//
// writes FOLDER/SIZExSIZE/apps/reedmere.png for each size.

#include "engine/render/Svg.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <sstream>

using namespace engine;

// Reads the drawing once, then checks, paints and writes each size in turn, so a bad size stops
// the run with the earlier icons already written. The count includes the program's own name, hence
// 4 for one size. The try block spans the whole body: whatever standard exception is thrown ends
// as one line on stderr and a failing exit code.
int main(int count, char** arguments) try {
    if (count < 4)
        throw std::invalid_argument("usage: app-icons ICON.svg FOLDER SIZE...");
    const std::filesystem::path source = arguments[1], folder = arguments[2];
    std::ifstream input(source, std::ios::binary);
    std::ostringstream text;
    // Inserting a buffer that yields no characters sets the fail bit, so an empty file is refused
    // like an unreadable one.
    if (!(text << input.rdbuf()))
        throw std::runtime_error(fmt::format("cannot read {}", source.string()));
    const Sprite::Shape shape = Svg::ReadShape(text.str(), source);

    for (int i = 3; i < count; ++i) {
        const std::string_view given = arguments[i];
        int side = 0;
        // The parse must reach the end of the argument: "64px" stops after 64 and is refused. An
        // empty or overflowing number leaves `side` at 0, which the range check catches.
        if (std::from_chars(given.data(), given.data() + given.size(), side).ptr !=
                given.data() + given.size() ||
            side < 1 || side > 1024)
            throw std::invalid_argument(fmt::format("'{}' is not a size in pixels", given));
        const std::filesystem::path target = folder / fmt::format("{0}x{0}", side) / "apps" / "reedmere.png";
        std::filesystem::create_directories(target.parent_path());
        std::ofstream file(target, std::ios::binary);
        file << Svg::Paint(text.str(), source, shape.size, {side, side}).EncodePng();
        // Flushed here because the destructor would swallow a late write error. A file that did
        // not open fails here too.
        if (!file.flush())
            throw std::runtime_error(fmt::format("cannot write {}", target.string()));
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "app-icons: {}\n", error.what());
    return EXIT_FAILURE;
}
