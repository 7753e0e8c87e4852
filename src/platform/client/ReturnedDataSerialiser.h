#pragma once

#include "engine/io/Files.h"
#include "platform/Constants.h"
#include "platform/Prelude.h"

namespace platform {

struct ServerConstants;

/// Thrown on reading a cache file that is missing or damaged.
class InvalidDataError final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Reads and writes the files in the data folder that hold the server's answers. A file is its text
/// under AES, each byte written as three decimal digits.
class ReturnedDataSerialiser {
public:
    explicit ReturnedDataSerialiser(const ServerConstants& constants, bool encrypt = Constants::ENCRYPT_CACHE)
        : _constants(constants), _encrypt(encrypt) {}

    /// A failure is logged, and leaves the file as it was.
    void Serialise(const std::string& text, const std::string& fileName) const;
    /// The same in the background, enciphering there too, so that a save does not hold up a frame. The
    /// failure is logged later, from the writing thread, and `done` hears the outcome there.
    void SerialiseInBackground(std::string text, const std::string& fileName,
                               Files::WriteDone done = {}) const;

    /// A file that begins with "{" is plain. One that cannot be read is set aside, and
    /// `InvalidDataError` is thrown.
    std::string Deserialise(const std::string& fileName) const;

private:
    const ServerConstants& _constants;
    bool _encrypt;
};

} // namespace platform
