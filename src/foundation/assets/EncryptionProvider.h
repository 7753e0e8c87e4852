#pragma once

#include "engine/io/ContentCipher.h"

namespace foundation {

/// Deciphers downloaded files. Whoever assembles the game binds one, with the content server's key.
class EncryptionProvider {
public:
    explicit EncryptionProvider(std::string key) : _key(std::move(key)) {}

    /// Gives text or any other bytes. Throws for what is damaged or was enciphered with another key.
    std::string Decrypt(std::string_view encryptedString) const {
        return engine::ContentCipher::Decrypt(encryptedString, _key);
    }

private:
    std::string _key;
};

} // namespace foundation
