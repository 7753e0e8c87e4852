/*
 * Makes random tokens and turns tokens and passwords into the text that is stored for them. A
 * token becomes a plain SHA-256 hash; a password goes through scrypt with a salt of its own, and
 * checking it repeats that derivation with the salt read back from the stored text.
 */
#include "server/store/Secrets.h"

#include "engine/io/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace server {

namespace {

constexpr size_t TOKEN_BYTES = 32;
constexpr size_t SALT_BYTES = 16;

// The first three constants shape the key but are not stored with it, so changing one makes
// existing password rows fail to verify. Scrypt needs about 128 * 32768 * 8 bytes, 32 MiB, which
// fits the 64 MiB limit; a COST of 1 << 16 would exceed it and throw.
std::string DeriveKey(std::string_view password, std::string_view salt) {
    constexpr uint64_t COST = 1 << 15;
    constexpr uint64_t BLOCK_SIZE = 8;
    constexpr uint64_t PARALLELISM = 3;
    constexpr uint64_t MEMORY_LIMIT = 64 << 20;

    std::string key(32, '\0');
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                       salt.size(), COST, BLOCK_SIZE, PARALLELISM, MEMORY_LIMIT,
                       reinterpret_cast<unsigned char*>(key.data()), key.size()) != 1) {
        throw std::runtime_error("scrypt failed");
    }
    return engine::Crypto::ToHex(key);
}

} // namespace

std::string NewToken() {
    return engine::Crypto::ToHex(engine::Crypto::RandomBytes(TOKEN_BYTES));
}

std::string HashToken(std::string_view token) {
    return engine::Crypto::Sha256Hex(token);
}

std::string HashPassword(std::string_view password) {
    // The salt that scrypt gets is this hex text, not the raw bytes, and hex holds no colon, so
    // the first colon ends it.
    const std::string salt = engine::Crypto::ToHex(engine::Crypto::RandomBytes(SALT_BYTES));
    return salt + ":" + DeriveKey(password, salt);
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    const size_t colon = stored.find(':');
    return colon != std::string_view::npos &&
           SecretsMatch(DeriveKey(password, stored.substr(0, colon)), stored.substr(colon + 1));
}

bool SecretsMatch(std::string_view first, std::string_view second) {
    // Hashing first gives both sides one length, which CRYPTO_memcmp needs, as it takes a single
    // size.
    const std::string firstHash = HashToken(first);
    const std::string secondHash = HashToken(second);
    return CRYPTO_memcmp(firstHash.data(), secondHash.data(), firstHash.size()) == 0;
}

} // namespace server
