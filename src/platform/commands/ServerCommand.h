#pragma once

#include "platform/records/ReturnedData.h"

namespace foundation {
struct BuildConfiguration;
}

namespace platform {

class IPlatformServer;
class ServerCommand;

enum class ServerCommandStatus {
    Undetermined,
    Executing,
    Success,
    RetrySilent, ///< Will execute itself again shortly.
    RetryNoisy,  ///< Waits for the player to ask for another attempt.
    Restart,     ///< The game must restart. Neither callback runs.
    Fail,
    Interrupted, ///< Abandoned. A late answer runs no callback.
};

using CommandPtr = std::shared_ptr<ServerCommand>;
/// May be empty. It outlives its caller, so wrap it in `WhileAlive`.
using CommandCallback = std::function<void(const CommandPtr&)>;

/// A callback that logs the prefix followed by the answer's codes, for a caller that only notes the outcome.
CommandCallback LogAnswer(LogType type, std::string prefix);

/// What every command is made from.
struct CommandSetup {
    CommandCallback onSuccess;
    CommandCallback onFail;
    Ref<IPlatformServer> platformServer;
    std::shared_ptr<BuildConfiguration> buildConfiguration;
};

/// One request to the server, with the policy for its errors: try again quietly, then ask the
/// player, then fail; or ask for a restart when the server says so.
///
/// A command keeps itself alive while it runs, so a caller may execute one and drop it.
class ServerCommand : public Object {
public:
    static constexpr int N_SILENT_RETRIES = 5;
    static constexpr int N_NOISY_RETRIES = 3;
    static constexpr int SILENT_RETRY_DELAY_MS = 100;

    /// Sends the request once more, whatever the status. Offline, the answer comes inside this call.
    void Execute();
    /// Executes, and ends once the command is complete. Cancelling interrupts it.
    Task<> ExecuteAsync(CancellationToken token = {});
    void Interrupt() { _status = ServerCommandStatus::Interrupted; }

    /// Makes an answer whose only errors are these a success, for the caller to look into.
    void AddPermissibleErrors(std::span<const Errors> codes);
    /// Makes an answer with any of these codes a failure at once: a refusal that no retry would change.
    void AddFinalErrors(std::span<const Errors> codes);

    const std::string& Name() const { return _name; }
    ServerCommandStatus Status() const { return _status; }
    bool IsComplete() const;
    int Attempts() const { return _attempts; }
    /// False when the last answer was made up offline.
    bool ExecutedOnline() const { return _executedOnline; }
    /// Whether the last answer carries the code.
    bool HasError(Errors code) const { return _data && _data->Contains(code); }

    /// The last answer; null before the first.
    const std::shared_ptr<ReturnedData>& Data() const { return _data; }
    /// Null, too, when the answer is not a `Record`.
    template <class Record>
    std::shared_ptr<Record> DataAs() const {
        return std::dynamic_pointer_cast<Record>(_data);
    }

    /// The attempts that are made before the player is asked, the first included.
    int nSilentRetries = N_SILENT_RETRIES;
    /// The attempts that the player may then ask for. While offline there is no limit.
    int nNoisyRetries = N_NOISY_RETRIES;

    /// Raised for every answer, once its status is set and before either callback.
    Event<CommandPtr> OnAfterExecution;

protected:
    using Responder = AnswerCallback<ReturnedData>;

    ServerCommand(std::string name, CommandSetup setup);

    /// Makes the command's one call, with `Respond()` as its callback.
    virtual void DoExecute() = 0;
    /// Lets a command read more out of an answer before it is judged.
    virtual void CacheStatus(const ReturnedData&) {}
    virtual bool IsError(const ReturnedData& answer) const;
    virtual bool ContainsRestartWorthyError(const ReturnedData& answer) const;

    IPlatformServer& Server() const { return *_setup.platformServer; }
    Responder Respond();
    void RunCallback(const CommandCallback& callback);
    const CommandSetup& Setup() const { return _setup; }

private:
    void HandleServerResponse(std::shared_ptr<ReturnedData> answer);
    void LogCommandReturned(const ReturnedData& answer) const;
    ServerCommandStatus Classify(const ReturnedData& answer) const;
    bool IsStuckOffline(const ReturnedData& answer) const;
    Task<> RetryAfterDelay();

    std::string _name;
    CommandSetup _setup;
    ServerCommandStatus _status = ServerCommandStatus::Undetermined;
    std::shared_ptr<ReturnedData> _data;
    int _attempts = 0;
    bool _executedOnline = false;
    std::vector<Errors> _permissibleAndOfflineErrors;
    std::vector<Errors> _finalErrors;
};

} // namespace platform
