// Downloaded content as it is stored: anything may come from the disk or the network.
#include "engine/io/ContentCipher.h"
#include "engine/io/Crypto.h"

#include <cstdint>
#include <cstdlib>

using namespace engine;

namespace {

constexpr std::string_view KEY = "0123456789abcdef";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        ContentCipher::Decrypt(input, KEY);
    } catch (const Crypto::Error&) {
    }
    try {
        Crypto::Base64Decode(input);
    } catch (const Crypto::Error&) {
    }
    // Whatever is enciphered must come back as it was.
    if (ContentCipher::Decrypt(ContentCipher::Encrypt(input, KEY), KEY) != input) {
        std::abort();
    }
    return 0;
}
