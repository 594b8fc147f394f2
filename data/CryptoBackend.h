#pragma once
// The cryptography under the save record's cipher (Security): GNU Nettle on the desktop,
// PortableCrypto and crypto.getRandomValues in the browser. Failures throw Security::Error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::crypto {

// PBKDF2-HMAC-SHA1 of the pass phrase over the salt, filling `key`.
void DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
               std::span<std::uint8_t> key);
// Bytes from the system's cryptographic random source.
void FillRandom(std::span<std::uint8_t> bytes);
// Base64 with "=" padding.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// The bytes of Base64 text already checked to be of the alphabet, in groups of 4, padded at the
// end only.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace game::crypto
