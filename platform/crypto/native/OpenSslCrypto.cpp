// The desktop's cryptography under the save record (see CryptoBackend.h): OpenSSL.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "data/CryptoBackend.h"
#include "data/Security.h"

namespace game::crypto {

// The length of `key` decides how many bytes are derived. The same pass phrase, salt, iteration
// count and key length give the same key again, so a change to one of them yields a different key.
void DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
               std::span<std::uint8_t> key) {
    // OpenSSL answers 1 on success. It takes lengths as int, so each size must fit in one.
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(key.size()),
                               key.data()) != 1) {
        throw Security::Error("key derivation failed");
    }
}

void FillRandom(std::span<std::uint8_t> bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw Security::Error("the random source failed");
    }
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    // Four characters for each group of three bytes begun: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// OpenSSL's block decoder counts the padding as zero bytes; they are dropped here.
std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    // Room for three bytes per four characters, the padding's included, since the decoder writes
    // those too.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) throw Security::Error("the record is not Base64");
    // "QQ==" decodes to 3 bytes, of which 2 are padding, leaving 1.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

}  // namespace game::crypto
