#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// Digests, a cipher and real randomness. Bytes travel in strings.
namespace engine::Crypto {

/// A key of the wrong length, or text that was not made with that key or in that encoding.
class Error final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Lower-case.
std::string ToHex(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

std::string Base64Encode(std::string_view bytes);
/// Passes over white space.
std::string Base64Decode(std::string_view text);

/// AES-128 in CBC mode with PKCS#7 padding. The key and the vector have 16 bytes each.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// From the system, not from the game's seeded source.
std::string RandomBytes(size_t count);
/// A random UUID in its 36 lower-case characters.
std::string NewUuid();
/// Sixteen bytes written as a UUID is: 36 lower-case characters, in groups of 8, 4, 4, 4 and 12 digits.
std::string UuidText(std::string_view sixteenBytes);

} // namespace engine::Crypto
