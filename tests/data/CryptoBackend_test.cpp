// The desktop's backend under the save record reads what the browser's decoder reads and fills
// whatever it is asked for with random bytes.
#include "data/CryptoBackend.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/PortableCrypto.h"
#include "data/Security.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A last symbol with bits set past the final byte: the browser's decoder drops them, so a record
// written so must open on the desktop too (stored records are read by both).
TEST(CryptoBackend, Base64DecodesAsTheBrowserDoesWhateverTheLastSymbolsSpareBits) {
    for (const char* text :
         {"", "QUJD", "QQ==", "QR==", "Q/==", "QUI=", "QUJ=", "QU/=", "QUJDRA==", "QUJDRP=="}) {
        SCOPED_TRACE(text);
        const auto expected = game::crypto::Base64Decode(text);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(game::crypto::DecodeBase64(text), *expected);
        EXPECT_EQ(game::crypto::EncodeBase64(*expected), game::crypto::Base64Encode(*expected));
    }
}

TEST(CryptoBackend, KeyDerivationRefusesNoRoundsOrNoKey) {
    const Bytes salt(32, 7);
    Bytes key(32);
    EXPECT_THROW(game::crypto::DeriveKey("plovert", salt, 0, key), game::Security::Error);
    EXPECT_THROW(game::crypto::DeriveKey("plovert", salt, 1000, std::span<std::uint8_t>()),
                 game::Security::Error);
}

// The kernel hands out at most 32 MiB - 1 a call: a larger request takes more than one.
TEST(CryptoBackend, RandomFillsEveryByteOfALargeRequest) {
    Bytes bytes(40u << 20, 0);
    game::crypto::FillRandom(bytes);
    const auto tail = bytes.end() - 4096;
    EXPECT_TRUE(std::any_of(tail, bytes.end(), [](std::uint8_t b) { return b != 0; }));
}

}  // namespace
