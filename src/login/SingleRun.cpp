#include "login/SingleRun.h"

#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Application.h"
#include "engine/task/Pace.h"
#include "login/persistence/PersistenceManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

namespace login {
namespace {

constexpr char LOCK_FILE[] = ".lock";
/// Three seconds of frames.
constexpr int CLOSING_SAVE_FRAMES = 180;
/// How long the save may wait for any one answer of the server's before the game closes without it. A
/// stepped game, the driver's, waits for it however long it takes.
constexpr std::chrono::seconds CLOSING_ANSWER_LIMIT{3};

/// The folders that this process holds, by their canonical path. The locks last until the process ends.
std::map<std::filesystem::path, int>& HeldFolders() {
    static std::map<std::filesystem::path, int> held;
    return held;
}

/// Lives with the application's services, and so ends the subscription with them.
class SaveOnClose final : public Object {
public:
    void Wait(Application& application) {
        Context& root = application.GetStage().Root();
        if (root.Offers<PersistenceManager>())
            FinishSaving(root.Resolve<PersistenceManager>(), [&application] { application.Step(); });
    }
};

} // namespace

bool HasRoomToSave(const std::filesystem::path& folder, uintmax_t roomNeeded) {
    std::error_code unknown;
    const std::filesystem::space_info space = std::filesystem::space(folder, unknown);
    return unknown || space.available >= roomNeeded;
}

void ClaimDataFolder(const std::filesystem::path& folder, uintmax_t roomNeeded) {
    try {
        Files::ClaimFolder(folder);
    } catch (const std::filesystem::filesystem_error& error) {
        throw UnusableFolder(
            fmt::format("The data folder {} cannot be made: {}. Choose another with --data-dir.",
                        folder.string(), error.code().message()));
    }
    const std::filesystem::path canonical = std::filesystem::canonical(folder);
    if (HeldFolders().contains(canonical))
        return;
    if (!HasRoomToSave(canonical, roomNeeded)) {
        throw UnusableFolder(fmt::format("The disk of the data folder {} is full: the game needs {} MB free "
                                         "to save, and {} KB are left. Nothing in it was changed; make room, "
                                         "and start again.",
                                         canonical.string(), roomNeeded >> 20,
                                         std::filesystem::space(canonical).available >> 10));
    }
    const std::filesystem::path file = canonical / LOCK_FILE;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw UnusableFolder(fmt::format("The data folder {} cannot be written to: {}. Nothing in it was "
                                         "changed; make it writable, or choose another with --data-dir.",
                                         canonical.string(), std::strerror(errno)));
    }

    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        throw AlreadyRunning("Reedmere is already running with the data folder " + canonical.string() +
                             ". Close that copy first.");
    }
    HeldFolders()[canonical] = descriptor;
}

void FinishSaving(const Ref<PersistenceManager>& persistence, const std::function<void()>& step) {
    // Between frames the save's answers and files are waited for, rather than frames let pass while they
    // are on their way: on a slow or busy machine the save then takes the frames that it takes on a fast
    // one, and the game's clock and chance stand where they would.
    for (int frame = 0; frame < CLOSING_SAVE_FRAMES && persistence && persistence->IsEmergencySaveRunning();
         ++frame) {
        const RealTimeLimit giveUp(CLOSING_ANSWER_LIMIT);
        bool unanswered = false;
        Http::WaitForOpenRequests([&] { return unanswered = giveUp.HasPassed(); });
        if (unanswered)
            return;
        Files::FinishWriting();
        step();
    }
}

void FinishSavingOnClose(Application& application) {
    const auto saver = std::make_shared<SaveOnClose>();
    application.GetStage().Root().BindInstance(saver);
    Application* app = &application;
    application.OnClosing.Add(saver.get(), [saver = saver.get(), app] { saver->Wait(*app); });
}

} // namespace login
