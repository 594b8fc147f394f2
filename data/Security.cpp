/*
 * Turns a text into a self-contained record and back. Encrypt draws a salt and a vector, derives
 * the key, pads the text and chains the blocks; Decrypt takes the salt and vector from the front
 * of the record, so the pass phrase is all it needs besides. Both go through DeriveCipher, which
 * keeps their keys alike. Failures surface as Security::Error, and no state outlives a call.
 */
#include "data/Security.h"

#include <algorithm>
#include <span>

#include "data/CryptoBackend.h"
#include "data/Rijndael256.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Block = Rijndael256::Block;
constexpr std::size_t SaltSize = Security::Keysize / 8;
// 32 bytes of salt and 32 of vector, so the ciphertext starts at byte 64.
constexpr std::size_t HeaderSize = SaltSize + Rijndael256::BlockSize;

Rijndael256 DeriveCipher(const std::string& passPhrase, std::span<const std::uint8_t> salt) {
    std::array<std::uint8_t, Security::Keysize / 8> key{};
    crypto::DeriveKey(passPhrase, salt, Security::DerivationIterations, key);
    return Rijndael256(key);
}

// The caller must make sure that a full 32 bytes follow `offset`; nothing is checked here.
Block BlockAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    Block block;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), block.size(), block.begin());
    return block;
}

void XorInto(Block& block, const Block& with) {
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] ^= with[i];
}

// Standard alphabet with "=" padding; blanks and line breaks are skipped, as the platform's
// own decoder did. The text is checked here, the same way on every build.
Bytes FromBase64(const std::string& text) {
    std::string packed;
    for (char ch : text) {
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') packed.push_back(ch);
    }
    const std::size_t padding = packed.ends_with("==") ? 2 : packed.ends_with("=") ? 1 : 0;
    const auto inAlphabet = [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
               ch == '+' || ch == '/';
    };
    // Only the one or two closing "=" are left out of the test, so "AB=C" fails on its third
    // character. Text of nothing but blanks passes as empty and is turned down by Decrypt's length
    // check.
    const bool alphabetOnly =
        std::all_of(packed.begin(), packed.end() - static_cast<std::ptrdiff_t>(padding), inAlphabet);
    if (packed.size() % 4 != 0 || !alphabetOnly) throw Security::Error("the record is not Base64");
    return crypto::DecodeBase64(packed);
}

}  // namespace

std::string Security::Encrypt(const std::string& plainText, const std::string& passPhrase) {
    // Both are drawn anew on every call, so encrypting the same text twice gives different
    // records.
    const Bytes salt = Generate256BitsOfRandomEntropy();
    const Bytes vector = Generate256BitsOfRandomEntropy();
    const Rijndael256 cipher = DeriveCipher(passPhrase, salt);

    // PKCS #7: always 1 to 32 bytes, each holding the count.
    const std::size_t padLength = Rijndael256::BlockSize - plainText.size() % Rijndael256::BlockSize;
    // A text of 45 bytes gets 19 bytes of padding and becomes 64; one of 64 bytes gets a whole
    // block of 32 and becomes 96. Decrypt relies on there always being a count to read.
    Bytes padded(plainText.begin(), plainText.end());
    padded.insert(padded.end(), padLength, static_cast<std::uint8_t>(padLength));

    Bytes record = salt;
    record.insert(record.end(), vector.begin(), vector.end());
    Block chain = BlockAt(vector, 0);
    for (std::size_t offset = 0; offset < padded.size(); offset += Rijndael256::BlockSize) {
        Block block = BlockAt(padded, offset);
        XorInto(block, chain);
        // Each ciphertext block is mixed into the next plain block, so the blocks must be
        // enciphered in order.
        chain = cipher.EncryptBlock(block);
        record.insert(record.end(), chain.begin(), chain.end());
    }
    return crypto::EncodeBase64(record);
}

std::string Security::Decrypt(const std::string& cipherText, const std::string& passPhrase) {
    const Bytes record = FromBase64(cipherText);
    // The shortest record is 96 bytes. Checking this first keeps the salt, the vector and every
    // block read below within bounds, and guarantees that `plain` is not empty when its last byte
    // is read.
    if (record.size() < HeaderSize + Rijndael256::BlockSize ||
        (record.size() - HeaderSize) % Rijndael256::BlockSize != 0) {
        throw Error("the record has the wrong length: " + std::to_string(record.size()) +
                    " bytes, expected 64 bytes of salt and vector and a positive multiple of 32");
    }
    const std::span<const std::uint8_t> bytes(record);
    const Rijndael256 cipher = DeriveCipher(passPhrase, bytes.first(SaltSize));

    Bytes plain;
    Block chain = BlockAt(bytes, SaltSize);
    for (std::size_t offset = HeaderSize; offset < record.size(); offset += Rijndael256::BlockSize) {
        const Block block = BlockAt(bytes, offset);
        Block clear = cipher.DecryptBlock(block);
        XorInto(clear, chain);
        plain.insert(plain.end(), clear.begin(), clear.end());
        // The chain carries the ciphertext block, not the deciphered one, matching what Encrypt
        // mixed in.
        chain = block;
    }

    const std::size_t padLength = plain.back();
    // The range test has to come first: a last byte of 200 in a 32-byte `plain` would otherwise
    // put the start of the comparison before the beginning of the buffer.
    const bool padded = padLength >= 1 && padLength <= Rijndael256::BlockSize &&
                        std::all_of(plain.end() - static_cast<std::ptrdiff_t>(padLength), plain.end(),
                                    [&](std::uint8_t b) { return b == padLength; });
    if (!padded) throw Error("bad padding or wrong pass phrase");
    return std::string(plain.begin(), plain.end() - static_cast<std::ptrdiff_t>(padLength));
}

// Supplies salt and vector alike, 32 bytes each. If the random source fails, FillRandom throws and
// Encrypt ends without a record.
Security::Bytes Security::Generate256BitsOfRandomEntropy() {
    Bytes bytes(Keysize / 8);
    crypto::FillRandom(bytes);
    return bytes;
}

}  // namespace game
