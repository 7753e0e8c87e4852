/*
 * Wraps OpenSSL's digests, Base64, AES-128-CBC and random bytes in functions that carry raw bytes
 * in strings. The helpers cast those strings for the C interface, and `Check` turns a failed call
 * into an `Error`. Both AES directions share one routine, and the UUID functions build on the
 * random bytes and the hex form.
 */
#include "engine/io/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine::Crypto {
namespace {

constexpr size_t AES_BLOCK = 16;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void Check(bool succeeded, const char* problem) {
    if (!succeeded) {
        throw Error(problem);
    }
}

std::string DigestHex(const EVP_MD* kind, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    Check(EVP_Digest(bytes.data(), bytes.size(), Buffer(digest), nullptr, kind, nullptr) == 1,
          "The digest is not available");
    return ToHex(digest);
}

std::string Aes(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
    // OpenSSL gets bare pointers and reads 16 bytes from each, so a shorter string would be read
    // past its end.
    Check(key.size() == AES_BLOCK && iv.size() == AES_BLOCK,
          "The key and the vector must have 16 bytes each");
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes to 32.
    std::string output(input.size() + AES_BLOCK, '\0');
    int length = 0;
    int lastLength = 0;
    // The calls must run in this order, and `&&` stops at the first failure, a null context
    // included. When decrypting, the final call checks the padding, which is where a wrong key
    // normally shows.
    Check(context &&
              EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt) ==
                  1 &&
              EVP_CipherUpdate(context.get(), Buffer(output), &length, Bytes(input),
                               static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(context.get(), Buffer(output) + length, &lastLength) == 1,
          "The text is damaged, or was enciphered with another key");
    output.resize(length + lastLength);
    return output;
}

} // namespace

std::string ToHex(std::string_view bytes) {
    // The bytes are read as unsigned, so 0xff prints as "ff" and not as a negative number.
    return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(EVP_md5(), bytes);
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(EVP_sha256(), bytes);
}

std::string Base64Encode(std::string_view bytes) {
    // `EVP_EncodeBlock` also writes a terminating zero, hence the extra byte: 4 bytes need 8
    // characters and a buffer of 9, which is then cut to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Buffer(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string Base64Decode(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](unsigned char c) { return std::isspace(c) != 0; });
    // Without a "=", `find` gives `npos`, which `min` turns into a padding of 0. For "TQ==" it is
    // 4 - 2 = 2.
    const size_t padding = packed.size() - std::min(packed.find('='), packed.size());
    std::string bytes(packed.size() / 4 * 3, '\0');
    Check(packed.size() % 4 == 0 && padding <= 2 && (padding == 0 || packed.back() == '=') &&
              EVP_DecodeBlock(Buffer(bytes), Bytes(packed), static_cast<int>(packed.size())) ==
                  std::ssize(bytes),
          "The text is not Base64");
    // `EVP_DecodeBlock` counts padding as zero bytes, so "TQ==" decodes to 3 bytes, of which 1 is
    // kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Aes(true, plain, key, iv);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Aes(false, cipher, key, iv);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Check(RAND_bytes(Buffer(bytes), static_cast<int>(count)) == 1, "The system has no randomness to give");
    return bytes;
}

std::string NewUuid() {
    std::string bytes = RandomBytes(16);
    // Sets the version to 4 and, in byte 8, the top two bits to the variant 10; the other 122 bits
    // stay random.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    return UuidText(bytes);
}

std::string UuidText(std::string_view sixteenBytes) {
    if (sixteenBytes.size() != 16)
        throw std::invalid_argument(fmt::format("A UUID has 16 bytes, not {}", sixteenBytes.size()));
    std::string text = ToHex(sixteenBytes);
    // The positions count the hyphens already inserted, so they must go in ascending order.
    for (const size_t position : {8, 13, 18, 23})
        text.insert(position, 1, '-');
    return text;
}

} // namespace engine::Crypto
