#pragma once

#include "platform/records/ReturnedData.h"
#include "platform/records/UserData.h"

namespace platform {

struct FriendData : PublicDataHolder {
    static void Describe(Fields<FriendData>& fields);

    /// The friend's user id.
    std::string id;
    std::string display_name;
    std::string display_picture;
};

struct FriendsData final : PopulatedData<FriendsData> {
    static void Describe(Fields<FriendsData>& fields);

    std::vector<FriendData> friends;
};

/// The code that another player enters to become this one's friend.
struct FriendCodeData final : PopulatedData<FriendCodeData> {
    static void Describe(Fields<FriendCodeData>& fields);

    void ProcessResponse(const HttpResponse& response) override;

    std::string code;
    int num_uses = 0;
    /// A date and time in ISO 8601.
    std::string expires;
};

/// The answer to a newsletter subscription.
struct SubscriptionData final : PopulatedData<SubscriptionData> {
    static void Describe(Fields<SubscriptionData>& fields);

    bool success = false;
    std::string message;
};

} // namespace platform
