/*
 * Runs one script against the game, or checks all its content, and tells through the exit code
 * whether that held. The command line is parsed into the game's options, then the data folder, the
 * layout check and the extra content roots are set, and only after that does Play or the content
 * check start. Play joins a session to a player and turns a failed script into a printed report
 * and a false result. Other standard exceptions end in main's own handler, which also exits with
 * failure.
 */
#include "driver/ContentCheck.h"
#include "driver/Player.h"
#include "engine/io/Paths.h"
#include "engine/ui/Layout.h"

#include <CLI/CLI.hpp>

namespace {

/// A data folder for one run, so that a script never touches a player's own.
struct ScratchFolder {
    // mkdtemp swaps the X's for a unique ending in the string itself, so path names the real
    // folder afterwards. If it fails, the constructor throws and the destructor never runs.
    ScratchFolder() : path(std::filesystem::temp_directory_path() / "reedmere-drive-XXXXXX") {
        if (!mkdtemp(path.data()))
            throw std::runtime_error("Cannot make " + path);
    }
    // The overload with an error code does not throw over a file it cannot remove; an exception
    // leaving a destructor would end the program.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;
};

struct Tracing {
    std::filesystem::path file;
    int every = 60;
};

bool Play(const std::string& script, const app::GameOptions& options, driver::Seed seed, double reaction,
          const std::string& failureShot, const Tracing& tracing) {
    // Stands outside the try so that the handler can still read its log and take its picture.
    driver::Session session(options, seed.value);
    try {
        if (!tracing.file.empty())
            session.TraceTo(tracing.file, tracing.every);
        driver::Player player(session, seed, reaction);
        player.Play(script);
        // Closing is inside the try too, so a Failure thrown here also fails the run.
        session.Close();
        player.ReportWaits();
        return true;
    } catch (const driver::Failure& failure) {
        fmt::print(stderr, "{}\nThe last lines of the log:\n{}", failure.what(), session.RecentLog());
        if (!failureShot.empty() && session.HasStarted())
            std::ofstream(failureShot, std::ios::binary) << session.App().Screenshot().EncodePng();
        return false;
    }
}

} // namespace

int main(int argc, char** argv) try {
    app::GameOptions options;
    std::string script, failureShot, size = "1280x720";
    std::vector<std::filesystem::path> overlays;
    driver::Seed seed;
    double reaction = 0;
    Tracing tracing;
    bool checkContent = false, window = false, checkLayout = false;

    CLI::App command(
        "Plays Reedmere from a script, by default without a window. docs/driver.md lists the lines.");
    command.add_option("--data-dir", options.dataDir, "Where saves are kept; by default an empty folder")
        ->type_name("DIR");
    command.add_option("--server", options.serverUrl, "A platform server to use in place of the local one")
        ->type_name("URL");
    command.add_option("--size", size, "The size of the screen")->type_name("WxH")->capture_default_str();
    const auto* seedOption =
        command.add_option("--seed", seed.value, "Repeats a run exactly; holds over a script's seed line")
            ->capture_default_str();
    command
        .add_option("--reaction", reaction,
                    "Each press aims where its target was drawn so many seconds before, as a person's "
                    "hand follows the eye (about 0.25)")
        ->type_name("S")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--failure-shot", failureShot, "Where to put a picture of the screen if a line fails")
        ->type_name("FILE");
    command.add_flag("--window", window, "Play in a real window, which needs a display");
    command
        .add_option("--trace", tracing.file,
                    "Write a line every so many frames, with digests of the save and of the screen, to FILE")
        ->type_name("FILE");
    command.add_option("--trace-every", tracing.every, "The frames between two lines of the trace")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    command.add_flag(
        "--check-layout", checkLayout,
        "Lay each settled screen out whole again every frame, and fail if that changes anything");
    command
        .add_option("--content", overlays, "A folder laid over content/, as a script's first `content` lines")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    // Exactly one of the two must be given: a script together with --check-content is refused, and
    // so is neither.
    auto* task = command.add_option_group("What to do")->require_option(1);
    task->add_flag("--check-content", checkContent, "Load all content and list what is wrong");
    task->add_option("script", script, "The script, or - for standard input");
    // Returns from main on --help or a bad argument, before a scratch folder is made.
    CLI11_PARSE(command, argc, argv);

    // Counts the option rather than comparing values, so --seed given with the default's own value
    // is still fixed.
    seed.isFixed = seedOption->count() > 0;
    // Made even when --data-dir is given, but only this folder is removed at the end, so one the
    // user named stays. It has to live until the run is over.
    const ScratchFolder scratch;
    if (options.dataDir.empty())
        options.dataDir = scratch.path;
    options.size = app::ParseWindowSize(size);
    options.offscreen = !window;
    engine::SetLayoutChecked(checkLayout);
    engine::Paths::SetData(options.dataDir);
    for (const auto& folder : overlays)
        engine::Content::AddRoot(std::filesystem::canonical(folder));
    const bool held = checkContent ? driver::ContentCheck::RunAll()
                                   : Play(script, options, seed, reaction, failureShot, tracing);
    return held ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "reedmere-drive: {}\n", error.what());
    return EXIT_FAILURE;
}
