#include "app/RunningGame.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

int main(int argc, char** argv) try {
    app::GameOptions options;
    std::string size = "1280x720";
    CLI::App command("Reedmere: a calm game about keeping a pond.");
    command.add_option("--data-dir", options.dataDir, "Where saves and settings are kept")->type_name("DIR");
    command.add_option("--server", options.serverUrl, "A platform server to use in place of the local one")
        ->type_name("URL");
    command.add_option("--size", size, "The size of the window")->type_name("WxH")->capture_default_str();
    CLI11_PARSE(command, argc, argv);
    options.size = app::ParseWindowSize(size);

    app::AssembleGame(options)->application->Run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "reedmere: {}\n", error.what());
    // A game started from the desktop has nobody reading its output, so it says so in a window too,
    // where there is a display to show one.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Reedmere", error.what(), nullptr);
    return EXIT_FAILURE;
}
