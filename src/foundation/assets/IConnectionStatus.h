#pragma once

namespace foundation {

/// What the client of the platform server knows of the connection.
class IConnectionStatus {
public:
    virtual ~IConnectionStatus() = default;

    virtual bool IsDeviceConnectedToANetwork() const = 0;
    /// Before a login, whether the device has a network.
    virtual bool IsOnline() const = 0;
    /// Asks the server whether it is there, and goes online or offline by its answer.
    virtual void CheckConnectionStatus() = 0;
};

} // namespace foundation
