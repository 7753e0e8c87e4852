/*
 * Turns log lines into error reports. Each line first enters a short buffer; an error or exception
 * then goes through `RaiseError`, which tells listeners about exceptions and, if
 * `ShouldLogToServer` agrees, writes a crash line to the log and sends the server a report with
 * the buffer attached. A flag held for the length of that work keeps it from starting itself
 * again. The save blocker and the choice of error text at the end stand apart from this path.
 */
#include "login/persistence/ErrorLogging.h"

#include "foundation/CLog.h"
#include "foundation/config/ApplicationVersion.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/IServerGameData.h"
#include "login/persistence/IPersistenceManager.h"
#include "platform/IPlatformServer.h"
#include "platform/ServerConstants.h"
#include "platform/commands/ServerCommand.h"

#include <ranges>

namespace login {

ErrorLoggingManager::ErrorLoggingManager() {
    // The engine hands every line over on the main thread, so both halves of the work happen there.
    _listening = Log::OnLine().Subscribe([this](const LogLine& line) {
        // Buffered first, so that the console text sent with a report already contains the line
        // that caused it.
        HandleLog(line.text, line.trace, line.type);
        HandleLogCallback(line.text, line.trace, line.type);
    });
}

void ErrorLoggingManager::Inject(Injector& inject) {
    // Each is optional, so that the log is heard from the start, also in a program without a server.
    inject.Optional(_platformServer);
    inject.Optional(_gameServerData);
    inject.Optional(_buildConfiguration);
    inject.Optional(_persistenceManager);
    inject.Optional(_serverConstants);
}

void ErrorLoggingManager::HandleLog(const std::string& log, const std::string&, LogType) {
    _logQueue.push_back(log);
    // The 101st line pushes out the oldest, which keeps the buffer at `MaxQueueLength`.
    if (_logQueue.size() > MaxQueueLength)
        _logQueue.pop_front();
}

void ErrorLoggingManager::HandleLogCallback(const std::string& condition, const std::string& stackTrace,
                                            LogType type) {
    if ((type == LogType::Error || type == LogType::Exception) && !_isReporting)
        RaiseError(condition, stackTrace, type);
}

// A pause or the frustum message overrules the type. After that an exception always qualifies,
// while a plain error needs the server constants to be present and to ask for it.
bool ErrorLoggingManager::ShouldLogToServer(const std::string& condition, LogType type) const {
    if (_isLoggingPaused || condition.find(SCREEN_POSITION_OUT_OF_FRUSTUM) != std::string::npos)
        return false;
    if (type == LogType::Exception)
        return true;
    return type == LogType::Error && _serverConstants && _serverConstants->sendNonExceptionErrorsToServer;
}

std::string ErrorLoggingManager::GetFirstLineOfStackTrace(const std::string& stackTrace) {
    const size_t lineBreak = stackTrace.find('\n');
    // "a\nb" gives "a". A trace with no line break, or with one as its very first character, comes
    // back whole.
    return lineBreak != std::string::npos && lineBreak > 0 ? stackTrace.substr(0, lineBreak) : stackTrace;
}

std::string ErrorLoggingManager::Console() const {
    std::string console;
    for (const std::string& line : _logQueue)
        console += line + "\n";
    return console;
}

void ErrorLoggingManager::RaiseError(const std::string& condition, const std::string& stackTrace,
                                     LogType type) {
    _isReporting = true;
    // Clears the flag on every way out, the early returns included; left set, it would silence all
    // later errors.
    const ScopeExit reported([this] { _isReporting = false; });
    CLog::Log("Caught error: " + condition + " with StackTrace:\n" + stackTrace);
    // A cancelled operation is noted in the log and goes no further: no event and no report.
    if (condition.find("OperationCanceledException") != std::string::npos)
        return;
    // Without a listener the work ends here, before the server report as well.
    if (!OnErrorRaised.HasListeners()) {
        CLog::LogWarning("No subscribers to ErrorManager.OnErrorRaised");
        return;
    }
    // Decided before the listeners run, so one that calls `PauseLogging` affects later errors and
    // not this one.
    const bool toServer = ShouldLogToServer(condition, type);
    if (type == LogType::Exception)
        OnErrorRaised.RaiseGuarded(condition, stackTrace);
    _errorMessage = condition + " @ " + GetFirstLineOfStackTrace(stackTrace);
    _stackTrace = stackTrace;
    if (toServer) {
        CLog::LogFormat("Logging {0} to server {1}", type == LogType::Exception ? "Exception" : "Error",
                        condition);
        SendCrashReport(condition, stackTrace);
        LogError(_errorMessage, _stackTrace, type);
    }
}

void ErrorLoggingManager::SendCrashReport(const std::string& errorMessage, const std::string& stackTrace) {
    // The crash reports of a desktop are lines of the log.
    const std::string userID = _persistenceManager ? _persistenceManager->GetUserID() : "0";
    CLog::Log("[CrashReport] user " + userID + ", AppVersion " + ApplicationVersion() + ", StackTrace " +
              GetFirstLineOfStackTrace(stackTrace) + ": " + errorMessage);
}

void ErrorLoggingManager::LogError(const std::string& errorMessage, const std::string& stackTrace,
                                   LogType type) {
    // Without a server the report is dropped, not kept for later. The other parts may be missing
    // too and fall back to version 0 or empty user data.
    if (!_platformServer)
        return;
    ErrorLog report;
    report.msg = errorMessage;
    report.trace = stackTrace;
    report.version = _buildConfiguration ? _buildConfiguration->androidVersionCode : 0;
    report.android = true;
    report.userdata = _gameServerData ? _gameServerData->ToJson() : "";
    report.console = Console();
    report.build = ApplicationVersion();
    report.model = "Desktop";
    report.logType = type;
    _platformServer->LogError(report);
}

void ErrorLoggingBlocker::AddSaveBlocker(const void* thing) {
    if (_persistenceManager)
        _persistenceManager->BlockSaving(thing);
}

void ErrorLoggingBlocker::RemoveSaveBlocker(const void* thing) {
    if (_persistenceManager)
        _persistenceManager->UnblockSaving(thing);
}

namespace LocalisationHelper {

std::string GetLocalisedServerErrorKey(const std::shared_ptr<ServerCommand>& command) {
    const std::shared_ptr<ReturnedData> answer = command ? command->Data() : nullptr;
    // A null command, an answer that is missing and an empty error list all end in this general
    // text, which also makes `front()` below valid.
    if (!answer || answer->errors.empty())
        return "ERROR_TEXT_23";
    const auto offline = [](Errors code) {
        return code == Errors::OFFLINE_OK || code == Errors::OFFLINE_ERROR || code == Errors::OFFLINE_NOPE;
    };
    // An offline code anywhere in the list wins over the first error; otherwise the first code's
    // number completes the key, so a code of 7 gives "SERVER_ERROR_TEXT_7".
    if (std::ranges::any_of(answer->errors, offline))
        return "ERROR_TEXT_25";
    return "SERVER_ERROR_TEXT_" + std::to_string(static_cast<int>(answer->errors.front()));
}

} // namespace LocalisationHelper
} // namespace login
