#include "platform/records/SocialData.h"

#include "engine/io/Http.h"

namespace platform {

void FriendData::Describe(Fields<FriendData>& fields) {
    fields.Add("id", &FriendData::id);
    fields.Property<Json>("public", &FriendData::PublicJson, &FriendData::SetPublicJson);
    fields.Add("display_name", &FriendData::display_name);
    fields.Add("display_picture", &FriendData::display_picture);
}

void FriendsData::Describe(Fields<FriendsData>& fields) {
    fields.Add("friends", &FriendsData::friends);
}

void FriendCodeData::Describe(Fields<FriendCodeData>& fields) {
    fields.Add("code", &FriendCodeData::code);
    fields.Add("num_uses", &FriendCodeData::num_uses);
    fields.Add("expires", &FriendCodeData::expires);
}

void FriendCodeData::ProcessResponse(const HttpResponse& response) {
    if (response.IsSuccess()) {
        Log::Info("FriendCodeData:{}", response.body);
    }
    ReturnedData::ProcessResponse(response);
}

void SubscriptionData::Describe(Fields<SubscriptionData>& fields) {
    fields.Add("success", &SubscriptionData::success);
    fields.Add("message", &SubscriptionData::message);
}

} // namespace platform
