// The desktop's cryptography under the save record (see CryptoBackend.h): GNU Nettle's PBKDF2 and
// Base64, with randomness from the kernel's getrandom(2).
#include <nettle/base64.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "data/CryptoBackend.h"
#include "data/Security.h"

namespace game::crypto {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

void DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
               std::span<std::uint8_t> key) {
    // Nettle asserts on no rounds or no key where OpenSSL reported a failure.
    if (iterations < 1 || key.empty()) throw Security::Error("key derivation failed");
    pbkdf2_hmac_sha1(passPhrase.size(), reinterpret_cast<const std::uint8_t*>(passPhrase.data()),
                     static_cast<unsigned>(iterations), salt.size(), salt.data(), key.size(), key.data());
}

// getrandom(2) without flags waits for the kernel's pool to be seeded and never answers weak
// bytes; a call may fill less than asked (over 256 bytes) or be cut short by a signal.
void FillRandom(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            throw Security::Error(std::string("the random source failed: ") +
                                  (got < 0 ? std::strerror(errno) : "no bytes"));
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

// Nettle refuses a last symbol whose bits past the final byte are set, where the browser's decoder
// (and the records' first reader, OpenSSL) drops them: they are cleared before Nettle reads it.
std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    std::string symbols(text);
    const std::size_t padding = symbols.ends_with("==") ? 2 : symbols.ends_with("=") ? 1 : 0;
    if (padding > 0 && symbols.size() > padding) {
        char& last = symbols[symbols.size() - padding - 1];
        const std::size_t sextet = kAlphabet.find(last);
        if (sextet == std::string_view::npos) throw Security::Error("the record is not Base64");
        last = kAlphabet[sextet & (padding == 2 ? 0x30 : 0x3C)];
    }
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(symbols.size()));
    std::size_t decoded = 0;
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    if (!base64_decode_update(&decoder, &decoded, bytes.data(), symbols.size(), symbols.data()) ||
        !base64_decode_final(&decoder)) {
        throw Security::Error("the record is not Base64");
    }
    bytes.resize(decoded);
    return bytes;
}

}  // namespace game::crypto
