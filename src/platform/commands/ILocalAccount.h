#pragma once

#include "platform/records/UserData.h"

namespace platform {

/// What the command factory needs of the login layer's account provider.
class ILocalAccount {
public:
    virtual ~ILocalAccount() = default;

    /// The account's record, whose `user` and `userGame` are the provider's own and never null.
    virtual UserData GetLocalUserData() = 0;
    virtual uint32_t GetLocalSaveUserGameID() const = 0;
    virtual void SetLocalSaveUserGameID(uint32_t userGameID) = 0;

    /// The factory answers this by deleting the client's caches.
    Event<> OnLogoutRequested;
};

} // namespace platform
