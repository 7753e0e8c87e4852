#pragma once

#include "login/Prelude.h"

namespace foundation {
class IServerGameData;
struct BuildConfiguration;
} // namespace foundation

namespace platform {
class IPlatformServer;
class ServerCommand;
struct ServerConstants;
} // namespace platform

namespace login {

class IPersistenceManager;

/// Listens to the log: keeps its last lines, reports each error to the server with them, and raises
/// `OnErrorRaised` for each exception, which brings up the game's error dialog.
class ErrorLoggingManager final : public Object {
public:
    static constexpr char SCREEN_POSITION_OUT_OF_FRUSTUM[] = "Screen position out of view frustum";
    static constexpr size_t MaxQueueLength = 100;

    ErrorLoggingManager();

    void HandleLog(const std::string& log, const std::string& stackTrace, LogType type);
    void HandleLogCallback(const std::string& condition, const std::string& stackTrace, LogType type);
    bool ShouldLogToServer(const std::string& condition, LogType type) const;
    void PauseLogging(bool isLoggingPaused) { _isLoggingPaused = isLoggingPaused; }
    static std::string GetFirstLineOfStackTrace(const std::string& stackTrace);
    void LogError(const std::string& errorMessage, const std::string& stackTrace, LogType type);

    /// The buffered lines, oldest first, each followed by a line break.
    std::string Console() const;

    /// With the exception's message and its trace.
    using OnErrorRaisedHandler = Event<std::string, std::string>;
    OnErrorRaisedHandler OnErrorRaised;

protected:
    void Inject(Injector& inject) override;

private:
    void RaiseError(const std::string& condition, const std::string& stackTrace, LogType type);
    void SendCrashReport(const std::string& errorMessage, const std::string& stackTrace);

    Ref<IPlatformServer> _platformServer;
    std::shared_ptr<IServerGameData> _gameServerData;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<IPersistenceManager> _persistenceManager;
    std::shared_ptr<ServerConstants> _serverConstants;

    std::deque<std::string> _logQueue;
    std::string _errorMessage;
    std::string _stackTrace;
    bool _isLoggingPaused = false;
    /// Set while a report is being made, so that an error in making it is not reported again.
    bool _isReporting = false;
    Subscription _listening;
};

/// Lets the game's error dialog hold saving off while it is shown.
class ErrorLoggingBlocker final : public Object {
public:
    void AddSaveBlocker(const void* thing);
    void RemoveSaveBlocker(const void* thing);

protected:
    void Inject(Injector& inject) override { inject.Optional(_persistenceManager); }

private:
    Ref<IPersistenceManager> _persistenceManager;
};

/// Chooses the text for a command that failed.
namespace LocalisationHelper {
std::string GetLocalisedServerErrorKey(const std::shared_ptr<ServerCommand>& command);
}

} // namespace login
