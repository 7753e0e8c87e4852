#pragma once

#include <stdexcept>

namespace server {

/// The numbers that an answer carries in "errors".
enum class ErrorCode {
    SessionUnknown = 1,
    RecipientNotFound = 8,
    ParametersIncorrect = 16,
    GameInMaintenance = 23,
    Reload = 25,
    AccountBelongsToAnother = 36,
    ExternalLoginFailed = 44,
    FriendLimitExceeded = 45,
    DuplicatedFriend = 46,
    InvalidFriendCode = 47,
    FriendCodeExhausted = 48,
    CouponInvalid = 49,
    CouponExpired = 50,
    CouponExhausted = 51,
    EmailLoginFailed = 53,
    DuplicateAccountType = 54,
};

/// Ends a request with an error code, undoing whatever it has changed.
struct Refusal : std::runtime_error {
    explicit Refusal(ErrorCode reason) : runtime_error("The request was refused"), code(reason) {}

    ErrorCode code;
};

/// Refuses the request unless the condition holds.
inline void Require(bool condition, ErrorCode otherwise = ErrorCode::ParametersIncorrect) {
    if (!condition) {
        throw Refusal(otherwise);
    }
}

} // namespace server
