#pragma once
// PortableCrypto: the pieces of cryptography the save record needs (SHA-1, HMAC-SHA1,
// PBKDF2-HMAC-SHA1, Base64) written out in plain C++, for builds without OpenSSL such as the
// browser's. They give the same bytes as OpenSSL's, so a record written by one build reads in
// the other.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::crypto {

using Sha1Digest = std::array<std::uint8_t, 20>;

// SHA-1 (FIPS 180-4), fed in pieces.
class Sha1 {
  public:
    static constexpr std::size_t BlockSize = 64;
    Sha1();
    void Update(std::span<const std::uint8_t> data);
    // The digest of everything fed; the hash is spent afterwards.
    Sha1Digest Final();
    static Sha1Digest Of(std::span<const std::uint8_t> data);

  private:
    void Compress(const std::uint8_t* block);
    std::array<std::uint32_t, 5> _state;
    std::array<std::uint8_t, BlockSize> _pending{};
    std::size_t _pendingSize = 0;
    std::uint64_t _length = 0;
};

// HMAC (RFC 2104) over SHA-1.
Sha1Digest HmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// PBKDF2 (RFC 8018) with HMAC-SHA1: fills `key` from the password and salt.
void Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                    int iterations, std::span<std::uint8_t> key);

// Base64, standard alphabet with "=" padding (RFC 4648).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Nothing when the text is not Base64: a length that is not a multiple of 4, a character outside
// the alphabet, or padding anywhere but in the last two places.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace game::crypto
