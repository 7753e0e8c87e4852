/*
 * Turns text into cache files and back, through AES and then decimal digits when encryption is on.
 * Both ways of writing log a failure instead of throwing it, and only the background one reports
 * it to its caller. Reading does throw, after setting the bad file aside, so a damaged file is not
 * met twice.
 */
#include "platform/client/ReturnedDataSerialiser.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "platform/ServerConstants.h"

#include <charconv>

namespace platform {

namespace {

constexpr size_t DIGITS_PER_BYTE = 3;

std::string ToDigits(std::string_view bytes) {
    std::string digits;
    digits.reserve(bytes.size() * DIGITS_PER_BYTE);
    for (const unsigned char byte : bytes) {
        // Each byte takes exactly three digits: 7 becomes "007" and 255 becomes "255". The fixed
        // width lets `FromDigits` split the text without separators.
        digits += static_cast<char>('0' + byte / 100);
        digits += static_cast<char>('0' + byte / 10 % 10);
        digits += static_cast<char>('0' + byte % 10);
    }
    return digits;
}

std::string FromDigits(std::string_view digits) {
    if (digits.empty() || digits.size() % DIGITS_PER_BYTE != 0) {
        throw InvalidDataError("The file is empty or cut short");
    }
    std::string bytes;
    for (; !digits.empty(); digits.remove_prefix(DIGITS_PER_BYTE)) {
        const char* end = digits.data() + DIGITS_PER_BYTE;
        uint8_t byte = 0;
        const auto [stop, error] = std::from_chars(digits.data(), end, byte);
        // "256" does not fit a byte and gives an error, while "1a2" stops after one digit.
        // Checking `stop` catches the second case, which `from_chars` counts as a success.
        if (error != std::errc() || stop != end) {
            throw InvalidDataError("The file holds something other than bytes");
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string Encipher(const std::string& text, const std::string& key, const std::string& iv) {
    return ToDigits(Crypto::AesEncrypt(text, key, iv));
}

} // namespace

void ReturnedDataSerialiser::Serialise(const std::string& text, const std::string& fileName) const {
    const std::filesystem::path path = _constants.cachedDataPath / fileName;
    Log::Info("{}", path.string());
    try {
        // Enciphering happens inside the `try` and before the write, so a failure there leaves the
        // old file untouched.
        Files::Write(path, _encrypt ? Encipher(text, _constants.CACHE_KEY, _constants.CACHE_IV) : text);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

void ReturnedDataSerialiser::SerialiseInBackground(std::string text, const std::string& fileName,
                                                   Files::WriteDone done) const {
    const std::filesystem::path path = _constants.cachedDataPath / fileName;
    Log::Info("{}", path.string());
    // Everything is captured by value, because this object may be gone when the writing thread
    // runs the function; `CacheStore` uses a temporary one.
    auto contents = [text = std::move(text), encrypt = _encrypt, key = _constants.CACHE_KEY,
                     iv = _constants.CACHE_IV] { return encrypt ? Encipher(text, key, iv) : text; };
    auto report = [done = std::move(done)](const std::exception_ptr& failure) {
        if (failure) {
            try {
                // An `exception_ptr` has no message of its own, so it is thrown again here just to
                // log its text. `done` is called on success too, with a null pointer.
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                Log::Error("{}", error.what());
            }
        }
        if (done) {
            done(failure);
        }
    };
    Files::WriteInBackground(path, std::move(contents), std::move(report));
}

std::string ReturnedDataSerialiser::Deserialise(const std::string& fileName) const {
    const std::filesystem::path path = _constants.cachedDataPath / fileName;
    try {
        // A missing file reads as empty text. With encryption on, `FromDigits` rejects that, so it
        // ends in `InvalidDataError` like a damaged one.
        const std::string stored = Files::Read(path).value_or("");
        // Enciphered files hold only digits, so a leading brace cannot be mistaken for one.
        if (stored.starts_with('{') || !_encrypt) {
            return stored;
        }
        return Crypto::AesDecrypt(FromDigits(stored), _constants.CACHE_KEY, _constants.CACHE_IV);
    } catch (const std::exception& error) {
        Log::Warning("{}: {}", path.string(), error.what());
    }
    Files::SetAside(path);
    throw InvalidDataError("Failed to deserialise. File is deleted.");
}

} // namespace platform
