#pragma once
// Rijndael256: the Rijndael block cipher with a 256-bit block and a 256-bit key.
// This is not AES (AES fixes the block at 128 bits). Save records of existing users are
// stored in this form and no well-kept library offers the 256-bit block, so we carry it:
// 14 rounds, rows shifted by 0, 1, 3 and 4 columns, the round keys expanded from 8 words.
#include <array>
#include <cstdint>
#include <span>

namespace game {

class Rijndael256 {
  public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;
    using Block = std::array<std::uint8_t, BlockSize>;

    // Expands the key into the round keys of all 14 rounds.
    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);

    // Enciphers one 32-byte block.
    Block EncryptBlock(const Block& plain) const;
    // Deciphers one 32-byte block.
    Block DecryptBlock(const Block& cipher) const;

  private:
    static constexpr int Rounds = 14;
    std::array<std::uint8_t, BlockSize*(Rounds + 1)> _roundKeys{};
};

}  // namespace game
