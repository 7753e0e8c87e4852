/*
 * Runs one server request and decides what its answer leads to. Execute counts the attempt and
 * calls DoExecute, whose request comes back to HandleServerResponse by way of Respond. That stores
 * the answer, lets the subclass read it, has Classify pick a status, raises OnAfterExecution, and
 * then runs a callback or schedules a silent retry. _status ties the steps together: Interrupted
 * keeps a late answer from running callbacks, and a delayed retry executes only if it still finds
 * RetrySilent.
 */
#include "platform/commands/ServerCommand.h"

#include "foundation/config/BuildConfiguration.h"

namespace platform {

namespace {

constexpr Errors ERRORS_REQUIRING_RESTART[] = {
    Errors::ERROR_SESSION_REGAINED,
    Errors::ERROR_GAME_SETTINGS_NOT_FOUND,
    Errors::ERROR_GAME_IN_MAINTENANCE,
    Errors::ERROR_USER_MAINTENANCE,
    Errors::ERROR_RELOAD,
    Errors::ERROR_USERGAME_MAINTENANCE,
    Errors::ERROR_SAVING_CERT,
    Errors::ERROR_LOADING_CERT,
    Errors::ERROR_FACEBOOK_LOGIN_FAILED,
};
constexpr Errors OFFLINE_ERRORS[] = {Errors::OFFLINE_ERROR, Errors::OFFLINE_NOPE, Errors::OFFLINE_OK};
// OFFLINE_OK is left out, as it is the one offline code that a build allowing offline play
// accepts.
constexpr Errors OFFLINE_NOT_ALLOWED[] = {Errors::OFFLINE_ERROR, Errors::OFFLINE_NOPE};

bool ContainsAny(const ReturnedData& answer, std::span<const Errors> codes) {
    return std::ranges::find_first_of(answer.errors, codes) != answer.errors.end();
}

bool IsOnline(const ReturnedData& answer) {
    return !ContainsAny(answer, OFFLINE_ERRORS);
}

} // namespace

CommandCallback LogAnswer(LogType type, std::string prefix) {
    return [type, prefix = std::move(prefix)](const CommandPtr& command) {
        const std::shared_ptr<ReturnedData>& answer = command->Data();
        Log::Write(type, prefix + (answer ? answer->DebugErrorInformation() : std::string("no answer")));
    };
}

ServerCommand::ServerCommand(std::string name, CommandSetup setup)
    : _name(std::move(name)), _setup(std::move(setup)) {
    // Offline codes are not errors in themselves; IsStuckOffline judges them apart, together with
    // the build's setting.
    AddPermissibleErrors(OFFLINE_ERRORS);
}

void ServerCommand::Execute() {
    // An offline answer arrives inside DoExecute and may release the last outside reference, so
    // this one keeps the members valid until the end.
    const CommandPtr keptAlive = Shared(this);
    ++_attempts;
    _status = ServerCommandStatus::Executing;
    Log::Info("ServerCommand Execute {}, status:{}, Attempt:{}", _name, EnumName(_status), _attempts);
    DoExecute();
}

Task<> ServerCommand::ExecuteAsync(CancellationToken token) {
    Execute();
    // Runs on cancellation too, when the coroutine is unwound at the wait. RetryNoisy is not
    // complete, so the wait lasts while the player decides.
    const ScopeExit abandon([this] {
        if (!IsComplete()) {
            Interrupt();
        }
    });
    co_await WaitUntil([this] { return IsComplete(); }, token);
}

void ServerCommand::AddPermissibleErrors(std::span<const Errors> codes) {
    for (const Errors code : codes) {
        if (std::ranges::count(_permissibleAndOfflineErrors, code) == 0) {
            _permissibleAndOfflineErrors.push_back(code);
        }
    }
}

void ServerCommand::AddFinalErrors(std::span<const Errors> codes) {
    _finalErrors.insert(_finalErrors.end(), codes.begin(), codes.end());
}

bool ServerCommand::IsComplete() const {
    using enum ServerCommandStatus;
    return _status == Success || _status == Restart || _status == Fail || _status == Interrupted;
}

bool ServerCommand::IsError(const ReturnedData& answer) const {
    return answer.HasErrors(_permissibleAndOfflineErrors) || IsStuckOffline(answer);
}

bool ServerCommand::ContainsRestartWorthyError(const ReturnedData& answer) const {
    return ContainsAny(answer, ERRORS_REQUIRING_RESTART);
}

ServerCommand::Responder ServerCommand::Respond() {
    // The bound pointer shares ownership, so the command lives at least as long as the responder
    // that the server call holds.
    return std::bind_front(&ServerCommand::HandleServerResponse, Shared(this));
}

void ServerCommand::RunCallback(const CommandCallback& callback) {
    if (callback) {
        callback(Shared(this));
    }
}

void ServerCommand::HandleServerResponse(std::shared_ptr<ReturnedData> answer) {
    Log::Info("ServerCommand GotServerResponse {} => {}, status:{}, Attempts:{}", _name,
              answer ? answer->DebugErrorInformation() : "", EnumName(_status), _attempts);
    _data = answer;
    if (answer) {
        LogCommandReturned(*answer);
        _executedOnline = IsOnline(*answer);
        CacheStatus(*answer);
    } else {
        Log::Warning("{} returned with null data", _name);
    }

    // No answer at all is judged like a request that got none.
    const ServerCommandStatus outcome = Classify(answer ? *answer : ReturnedData());
    _status = outcome;
    // Handlers may change _status, so the callbacks below go by the local outcome. An interruption
    // made here still stops a silent retry, which checks _status again after its delay.
    OnAfterExecution.Raise(Shared(this));
    if (outcome == ServerCommandStatus::Success) {
        RunCallback(_setup.onSuccess);
    } else if (outcome == ServerCommandStatus::Fail) {
        RunCallback(_setup.onFail);
    } else if (outcome == ServerCommandStatus::RetrySilent) {
        RetryAfterDelay().Forget();
    }
}

void ServerCommand::LogCommandReturned(const ReturnedData& answer) const {
    Log::Info("{} returned with status code: {}{}", _name, answer.StatusName(),
              answer.errors.empty() ? "" : ", errors: " + answer.JoinErrors(", "));
}

ServerCommandStatus ServerCommand::Classify(const ReturnedData& answer) const {
    using enum ServerCommandStatus;
    if (_status == Interrupted) {
        Log::Info("{} returned but was interrupted - skipping success / failure / retry callbacks.", _name);
        return Interrupted;
    }
    if (!IsError(answer)) {
        return Success;
    }
    if (ContainsRestartWorthyError(answer)) {
        Log::Info("{} contains restart worthy error.", _name);
        return Restart;
    }
    // A restart wins over a refusal: an answer with both kinds of code has already returned above.
    if (ContainsAny(answer, _finalErrors)) {
        Log::Info("{} was refused for good.", _name);
        return Fail;
    }
    // With the defaults of 5 and 3, attempts 1 to 4 retry silently, 5 to 7 wait for the player and
    // the 8th fails, unless it is stuck offline, where the player may go on asking.
    if (_attempts < nSilentRetries) {
        Log::Info("{} silent retry.", _name);
        return RetrySilent;
    }
    if (_attempts < nSilentRetries + nNoisyRetries || IsStuckOffline(answer)) {
        Log::Info("{} noisy retry.", _name);
        return RetryNoisy;
    }
    Log::Info("{} fail.", _name);
    return Fail;
}

bool ServerCommand::IsStuckOffline(const ReturnedData& answer) const {
    // With offline play allowed, OFFLINE_OK alone passes, while OFFLINE_ERROR or OFFLINE_NOPE is
    // stuck in every build.
    const bool isAllowedOffline =
        _setup.buildConfiguration->AllowOfflinePlay() && !ContainsAny(answer, OFFLINE_NOT_ALLOWED);
    return !IsOnline(answer) && !isAllowedOffline;
}

Task<> ServerCommand::RetryAfterDelay() {
    co_await Delay(SILENT_RETRY_DELAY_MS / 1000.0f);

    // A restart or a logout may have interrupted the command meanwhile.
    if (_status == ServerCommandStatus::RetrySilent) {
        Execute();
    }
}

} // namespace platform
