/*
 * Holds the simplest server commands: one that runs a given call, one that fetches the platform's
 * settings, and one that sends nothing. The settings command keeps the parsed document, and its
 * error checks look at that as well as at the answer. `CacheStatus` must therefore have seen an
 * answer before it is judged.
 */
#include "platform/commands/BasicCommands.h"

#include "platform/IPlatformServer.h"
#include "platform/settings/PlatformSettingsData.h"

namespace platform {

RequestCommand::RequestCommand(std::string name, CommandSetup setup, Send send)
    : ServerCommand(std::move(name), std::move(setup)), _send(std::move(send)) {}

void RequestCommand::DoExecute() {
    _send(Server(), Respond());
}

GetSettings::GetSettings(CommandSetup setup) : ServerCommand("GetSettings", std::move(setup)) {}

bool GetSettings::MaintenanceActive() const {
    return _settings && _settings->maintenance;
}

void GetSettings::DoExecute() {
    Server().GetSettings(Respond());
}

void GetSettings::CacheStatus(const ReturnedData& answer) {
    // Cleared first, so that an empty or unreadable answer does not leave the previous settings in
    // place.
    _settings = nullptr;
    // The cast is to a reference, so an answer of another type throws `std::bad_cast`.
    const std::string& text = dynamic_cast<const JsonData&>(answer).jsonString;
    if (text.empty()) {
        return;
    }
    try {
        _settings = ReadJson<std::shared_ptr<PlatformSettingsData>>(ParseObject(text));
    } catch (const JsonError& error) {
        Log::Warning("The platform's settings could not be read: {}", error.what());
    }
}

bool GetSettings::IsError(const ReturnedData& answer) const {
    // Maintenance counts both as an error and as a reason to restart, even when the request itself
    // succeeded.
    return ServerCommand::IsError(answer) || !HasJSON() || MaintenanceActive();
}

bool GetSettings::ContainsRestartWorthyError(const ReturnedData& answer) const {
    return ServerCommand::ContainsRestartWorthyError(answer) || MaintenanceActive();
}

EmptyCommand::EmptyCommand(CommandCallback onSuccess)
    : ServerCommand("EmptyCommand", {.onSuccess = std::move(onSuccess)}) {}

void EmptyCommand::DoExecute() {
    RunCallback(Setup().onSuccess);
}

} // namespace platform
