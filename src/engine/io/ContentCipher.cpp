/*
 * Packs the vector in front of the Base64 ciphertext, so that decryption needs only the stored
 * text and the key.
 */
#include "engine/io/ContentCipher.h"

#include "engine/io/Crypto.h"

#include <fmt/format.h>

namespace engine::ContentCipher {
namespace {

constexpr size_t IV_LENGTH = 16;
constexpr size_t HEADER_LENGTH = IV_LENGTH + 2;

} // namespace

std::string Encrypt(std::string_view content, std::string_view key) {
    // The first 16 hex digits serve as characters, not as 8 decoded bytes, which gives the 16
    // bytes that AES needs.
    const std::string iv = Crypto::Sha256Hex(std::string(key).append(content)).substr(0, IV_LENGTH);
    return fmt::format("x{}x{}", iv, Crypto::Base64Encode(Crypto::AesEncrypt(content, key, iv)));
}

std::string Decrypt(std::string_view stored, std::string_view key) {
    if (stored.size() < HEADER_LENGTH)
        throw Crypto::Error("The text is too short to be enciphered content");
    // The vector is at 1 to 16 and the ciphertext starts at 18.
    return Crypto::AesDecrypt(Crypto::Base64Decode(stored.substr(HEADER_LENGTH)), key,
                              stored.substr(1, IV_LENGTH));
}

} // namespace engine::ContentCipher
