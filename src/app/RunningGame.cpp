/*
 * Puts the parts of a game together and takes them down again. `AssembleGame` sets the data folder
 * first, since the cache, the claim on that folder and the local server's folder follow from it.
 * Then come the application, the connection to a server and the first scene. The `RunningGame` it
 * returns owns the application and, where there is one, the local server. Window sizes given as
 * text are checked here too.
 */
#include "app/RunningGame.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprites.h"
#include "engine/scene/NodeBuilder.h"
#include "engine/scene/Stage.h"
#include "login/SingleRun.h"
#include "platform/Installers.h"

#include <charconv>

namespace app {
namespace {

using namespace engine;

constexpr int MIN_WINDOW_SIDE = 200;
constexpr int MAX_WINDOW_SIDE = 8192;

// `from_chars` stops at the first character that does not belong to a number, so the end is
// checked too: "720px" reads as 720 but stops short and is refused. Empty text and a number too
// large for an int come back as errors.
std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    const bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && side >= MIN_WINDOW_SIDE && side <= MAX_WINDOW_SIDE ? std::optional(side) : std::nullopt;
}

// Painted art is painted again when it cannot be kept, so a cache that cannot be had costs only time.
void ClaimCacheFolder(const std::filesystem::path& folder) {
    try {
        Files::ClaimFolder(folder);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::Info("Painted art is not being kept: {}", error.what());
    }
}

/// Into the root, so that what its installers bind is the application's context.
void LoadBootstrapScene() {
    Scene& root = Stage::Current().Root();
    NodeBuilder builder(root);
    builder.Build(Content::Require("scenes", "Bootstrap", ".xml"), {});
    builder.Start(root);
}

// A server that runs on its own has its own data folder, so the keys are among the user's settings.
platform::ServerConnection ConnectToServer(RunningGame& game, const std::string& url) {
    if (!url.empty()) {
        const auto keys = server::SharedKeys::Load(Paths::Config());
        return {url, keys.clientSecret, keys.contentKey};
    }
    const std::filesystem::path folder = Paths::Data() / "server";
    const auto keys = server::SharedKeys::Load(folder);
    // The game has to own the server, because the connection returned below carries its address
    // and keys but does not keep it running.
    game.localServer =
        std::make_unique<server::LocalServer>(server::ServerOptions{.dataFolder = folder, .keys = keys});
    return {game.localServer->Url(), keys.clientSecret, keys.contentKey};
}

} // namespace

RunningGame::~RunningGame() {
    // Reset by hand because members end after this body has run, and `FinishWriting` has to come
    // after anything they write as they close.
    application.reset();
    localServer.reset();
    Files::FinishWriting();
}

std::unique_ptr<RunningGame> AssembleGame(const GameOptions& options) {
    Paths::SetData(options.dataDir);
    ClaimCacheFolder(Paths::Cache());
    Sprites::SetCacheFolder(Paths::Cache() / "art");

    login::ClaimDataFolder(Paths::Data());
    auto game = std::make_unique<RunningGame>();
    game->application = std::make_unique<Application>(WindowOptions{
        .title = "Reedmere", .icon = "Icons/App", .size = options.size, .offscreen = options.offscreen});
    login::FinishSavingOnClose(*game->application);
    Context& root = game->application->GetStage().Root();
    platform::InstallPlatformConfiguration(root, Paths::Data(), ConnectToServer(*game, options.serverUrl));
    // Needs the application, whose stage it builds on, and follows the platform configuration,
    // which goes into the same root context.
    LoadBootstrapScene();
    return game;
}

Vec2Int ParseWindowSize(std::string_view text) {
    const size_t cross = text.find('x');
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = cross == text.npos ? std::nullopt : ParseSide(text.substr(cross + 1));
    if (!width || !height) {
        throw std::invalid_argument(
            fmt::format("\"{}\" is not a size such as 1280x720, with sides from {} to {}", text,
                        MIN_WINDOW_SIDE, MAX_WINDOW_SIDE));
    }
    return {*width, *height};
}

} // namespace app
