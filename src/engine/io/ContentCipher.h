#pragma once

#include <string>
#include <string_view>

/// The form in which content is served and stored: a filler character, a 16-character vector, another
/// filler, and then the AES ciphertext in Base64. The key has 16 characters.
namespace engine::ContentCipher {

/// The same content always gives the same text, so a manifest can list the digest of that too.
std::string Encrypt(std::string_view content, std::string_view key);
/// Throws `Crypto::Error` for a text that is damaged or was made with another key.
std::string Decrypt(std::string_view stored, std::string_view key);

} // namespace engine::ContentCipher
