#include "engine/io/Paths.h"
#include "server/LocalServer.h"

#include <CLI/CLI.hpp>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

namespace {

// From standard input and unechoed, so that it shows neither on the screen nor among the processes.
std::string ReadPassword() {
    termios original{};
    const bool isTerminal = tcgetattr(STDIN_FILENO, &original) == 0;
    if (isTerminal) {
        termios quiet = original;
        quiet.c_lflag = (quiet.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::cerr << "Password: ";
    }
    std::string password;
    std::getline(std::cin, password);
    if (isTerminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &original);
    }
    return password;
}

void ServeUntilStopped(const server::ServerOptions& options) {
    // Blocked before the server's threads begin, so that these signals reach only the wait below.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    const server::LocalServer server(options);
    std::cout << "Listening at " << server.Url() << std::endl;
    int signal = 0;
    sigwait(&stops, &signal);
}

} // namespace

int main(int argc, char** argv) try {
    server::ServerOptions options{.dataFolder = engine::Paths::Data() / "server", .port = 8700};
    std::filesystem::path keysFolder = engine::Paths::Config();
    std::string email;

    CLI::App command("Reedmere's platform server, for this machine only.");
    command.add_option("--data-dir", options.dataFolder, "Where the store and the outbox are kept")
        ->type_name("DIR");
    command.add_option("--port", options.port, "The port of 127.0.0.1; 0 for any free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    command.add_option("--content-dir", options.contentFolder, "A folder to use in place of content/server")
        ->check(CLI::ExistingDirectory);
    command.add_option("--keys-dir", keysFolder, "Where the keys shared with the game are kept")
        ->type_name("DIR");
    const auto* setPassword =
        command
            .add_option("--set-password", email,
                        "Read a password for this address from standard input, and exit")
            ->type_name("EMAIL");
    CLI11_PARSE(command, argc, argv);
    options.keys = server::SharedKeys::Load(keysFolder);

    if (*setPassword) {
        // Any port will do, and the usual one may be taken by a server on the same store.
        options.port = 0;
        server::LocalServer(options).SetPassword(email, ReadPassword());
    } else {
        ServeUntilStopped(options);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "reedmere-server: {}\n", error.what());
    return EXIT_FAILURE;
}
