#include "login/SingleRun.h"

#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Application.h"
#include "login/persistence/PersistenceManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

namespace login {
namespace {

constexpr char LOCK_FILE[] = ".lock";
constexpr double CLOSING_SAVE_SECONDS = 3;

/// The folders that this process holds, by their canonical path. The locks last until the process ends.
std::map<std::filesystem::path, int>& HeldFolders() {
    static std::map<std::filesystem::path, int> held;
    return held;
}

/// Lives with the application's services, and so ends the subscription with them.
class SaveOnClose final : public Object {
public:
    void Wait(Application& application) {
        const Ref<PersistenceManager> persistence =
            application.GetStage().Root().Offers<PersistenceManager>()
                ? application.GetStage().Root().Resolve<PersistenceManager>()
                : Ref<PersistenceManager>();
        if (!persistence)
            return;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(CLOSING_SAVE_SECONDS);
        while (persistence && persistence->IsEmergencySaveRunning() &&
               std::chrono::steady_clock::now() < deadline) {
            application.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

} // namespace

void ClaimDataFolder(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    const std::filesystem::path canonical = std::filesystem::canonical(folder);
    if (HeldFolders().contains(canonical))
        return;
    const std::filesystem::path file = canonical / LOCK_FILE;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("The data folder " + canonical.string() + " cannot be used");
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        throw AlreadyRunning("Reedmere is already running with the data folder " + canonical.string() +
                             ". Close that copy first.");
    }
    HeldFolders()[canonical] = descriptor;
}

void FinishSavingOnClose(Application& application) {
    const auto saver = std::make_shared<SaveOnClose>();
    application.GetStage().Root().BindInstance(saver);
    Application* app = &application;
    application.OnClosing.Add(saver.get(), [saver = saver.get(), app] { saver->Wait(*app); });
}

} // namespace login
