#pragma once

#include "platform/commands/ServerCommand.h"

namespace platform {

struct PlatformSettingsData;

/// A command that is one call of the client and nothing more, as most are.
class RequestCommand final : public ServerCommand {
public:
    /// Makes the call, with the given callback.
    using Send = std::function<void(IPlatformServer&, Responder)>;

    RequestCommand(std::string name, CommandSetup setup, Send send);

private:
    void DoExecute() override;

    Send _send;
};

/// Fetches the settings. A document that cannot be read is an error, and maintenance is a restart.
class GetSettings final : public ServerCommand {
public:
    explicit GetSettings(CommandSetup setup);

    bool HasJSON() const { return _settings != nullptr; }
    bool MaintenanceActive() const;
    /// Null unless the last answer held the document.
    const std::shared_ptr<PlatformSettingsData>& Settings() const { return _settings; }

private:
    void DoExecute() override;
    void CacheStatus(const ReturnedData& answer) override;
    bool IsError(const ReturnedData& answer) const override;
    bool ContainsRestartWorthyError(const ReturnedData& answer) const override;

    std::shared_ptr<PlatformSettingsData> _settings;
};

/// Stands where a command is expected and no request is due. Executing it calls `onSuccess` at
/// once; it never completes, so it must not be awaited.
class EmptyCommand final : public ServerCommand {
public:
    explicit EmptyCommand(CommandCallback onSuccess);

private:
    void DoExecute() override;
};

} // namespace platform
