#pragma once

#include <string>
#include <string_view>

namespace server {

/// 256 random bits, as text that is safe in a URL.
std::string NewToken();

/// What is stored in place of a token.
std::string HashToken(std::string_view token);

/// What is stored in place of a password: a random salt and the scrypt key.
std::string HashPassword(std::string_view password);

/// Whether a password is the one that `HashPassword` was given.
bool VerifyPassword(std::string_view password, std::string_view stored);

/// Compares two secrets in a time that says nothing of where they differ.
bool SecretsMatch(std::string_view first, std::string_view second);

} // namespace server
