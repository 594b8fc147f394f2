#include "data/Rijndael256.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/data/McryptReference.h"

namespace {

using reference::Bytes;

Bytes Hex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

game::Rijndael256::Block ToBlock(const Bytes& bytes) {
    game::Rijndael256::Block block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

Bytes ToBytes(const game::Rijndael256::Block& block) {
    return Bytes(block.begin(), block.end());
}

game::Rijndael256 CipherFor(const Bytes& key) {
    return game::Rijndael256(std::span<const std::uint8_t, 32>(key.data(), 32));
}

// Known answers for 256-bit block and key, taken from libmcrypt's rijndael-256 and pinned
// here so the cipher stays fixed even where that library is not at hand.
TEST(Rijndael256, MatchesKnownAnswers) {
    struct Case {
        Bytes key, plain;
        std::string cipher;
    };
    const Case cases[] = {
        {Bytes(32, 0), Bytes(32, 0), "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
        {reference::Sequence(0, 32), reference::Sequence(0, 32),
         "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
    };
    for (const Case& c : cases) {
        const game::Rijndael256 cipher = CipherFor(c.key);
        EXPECT_EQ(ToBytes(cipher.EncryptBlock(ToBlock(c.plain))), Hex(c.cipher));
        EXPECT_EQ(ToBytes(cipher.DecryptBlock(ToBlock(Hex(c.cipher)))), c.plain);
    }
}

// Random keys and blocks exercise every S-box entry and key-schedule branch against the
// independent implementation, in both directions.
TEST(Rijndael256, AgreesWithLibmcryptOnRandomBlocks) {
    std::mt19937 random(20240611);
    const auto randomBytes = [&] {
        Bytes bytes(32);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        return bytes;
    };
    for (int i = 0; i < 200; ++i) {
        const Bytes key = randomBytes();
        const Bytes plain = randomBytes();
        const game::Rijndael256 cipher = CipherFor(key);
        const Bytes expected = reference::Mcrypt("ecb", key, {}, plain, true);
        ASSERT_EQ(ToBytes(cipher.EncryptBlock(ToBlock(plain))), expected) << "case " << i;
        ASSERT_EQ(ToBytes(cipher.DecryptBlock(ToBlock(expected))), plain) << "case " << i;
    }
}

}  // namespace
