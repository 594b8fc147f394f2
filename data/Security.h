#pragma once
// Security: the cipher of the save record. The stored text is Base64 of
//   salt (32 bytes) | initialisation vector (32 bytes) | ciphertext (32 * n bytes, n >= 1)
// where the key is PBKDF2-HMAC-SHA1 of the pass phrase over the salt, and the ciphertext is
// Rijndael with a 256-bit block in CBC mode over the PKCS #7-padded UTF-8 plain text.
// Records already on users' phones are in exactly this form; it must not change.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class Security {
  public:
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    // Raised by Decrypt, with a message that says which part of the record is wrong.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Encrypts under a fresh salt and vector and returns the Base64 text.
    static std::string Encrypt(const std::string& plainText, const std::string& passPhrase);
    // Reverses Encrypt; throws Error on text that is not Base64, a ciphertext whose length is
    // not a positive multiple of 32, or a padding that does not check (often a wrong pass phrase).
    static std::string Decrypt(const std::string& cipherText, const std::string& passPhrase);

  private:
    using Bytes = std::vector<std::uint8_t>;
    static Bytes Generate256BitsOfRandomEntropy();
};

}  // namespace game
