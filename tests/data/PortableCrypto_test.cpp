// The portable SHA-1, HMAC, PBKDF2 and Base64 of the browser build give OpenSSL's bytes, so a save
// record written by either build reads in the other.
#include "data/PortableCrypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;
using game::crypto::Sha1Digest;

Bytes RandomBytes(std::mt19937& random, std::size_t size) {
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

Sha1Digest OpenSslSha1(const Bytes& data) {
    Sha1Digest digest;
    SHA1(data.data(), data.size(), digest.data());
    return digest;
}

Sha1Digest OpenSslHmac(const Bytes& key, const Bytes& message) {
    Sha1Digest digest;
    unsigned length = 0;
    // OpenSSL takes a missing key for "the key of the last call": an empty one must be given.
    static const std::uint8_t none = 0;
    const bool made = HMAC(EVP_sha1(), key.empty() ? &none : key.data(), static_cast<int>(key.size()),
                           message.data(), message.size(), digest.data(), &length) != nullptr;
    EXPECT_TRUE(made);
    return digest;
}

std::string OpenSslBase64(const Bytes& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                         bytes.data(), static_cast<int>(bytes.size()))));
    return text;
}

// Sizes around the 64-byte block and its 56-byte padding edge, the empty input and long inputs.
const std::vector<std::size_t> kSizes = {0, 1, 2, 3, 20, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100000};

TEST(PortableCrypto, Sha1AndHmacAgreeWithOpenSslOnRandomInputsOfEverySize) {
    std::mt19937 random(7);
    for (std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        const Bytes data = RandomBytes(random, size);
        EXPECT_EQ(game::crypto::Sha1::Of(data), OpenSslSha1(data));
        // Keys shorter than, equal to and longer than the block (which are hashed first).
        for (std::size_t keySize : {0, 16, 64, 65, 200}) {
            const Bytes key = RandomBytes(random, keySize);
            EXPECT_EQ(game::crypto::HmacSha1(key, data), OpenSslHmac(key, data)) << "key of " << keySize;
        }
    }
}

TEST(PortableCrypto, Sha1FedInPiecesEqualsTheWholeDigest) {
    std::mt19937 random(11);
    const Bytes data = RandomBytes(random, 1000);
    game::crypto::Sha1 hash;
    for (std::size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 97 + 1)
        hash.Update(std::span(data).subspan(at, std::min(step, data.size() - at)));
    EXPECT_EQ(hash.Final(), OpenSslSha1(data));
}

TEST(PortableCrypto, Pbkdf2AgreesWithOpenSsl) {
    std::mt19937 random(13);
    struct Case {
        std::size_t password, salt;
        int iterations;
        std::size_t key;
    };
    // The save record's own shape first (32-byte salt, 1000 rounds, 32-byte key: two blocks).
    for (const Case& c :
         std::vector<Case>{{12, 32, 1000, 32}, {0, 0, 1, 20}, {100, 8, 3, 61}, {64, 32, 2, 1}}) {
        const Bytes password = RandomBytes(random, c.password);
        const Bytes salt = RandomBytes(random, c.salt);
        Bytes expected(c.key), actual(c.key);
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()),
                                         static_cast<int>(password.size()), salt.data(),
                                         static_cast<int>(salt.size()), c.iterations, static_cast<int>(c.key),
                                         expected.data()),
                  1);
        game::crypto::Pbkdf2HmacSha1(password, salt, c.iterations, actual);
        EXPECT_EQ(actual, expected) << c.password << "/" << c.salt << "/" << c.iterations << "/" << c.key;
    }
}

TEST(PortableCrypto, Base64AgreesWithOpenSslAndReadsBack) {
    std::mt19937 random(17);
    for (std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        const Bytes bytes = RandomBytes(random, size);
        const std::string text = game::crypto::Base64Encode(bytes);
        EXPECT_EQ(text, OpenSslBase64(bytes));
        EXPECT_EQ(game::crypto::Base64Decode(text), bytes);
    }
}

TEST(PortableCrypto, Base64RefusesWhatIsNotBase64) {
    for (const char* text : {"A", "AB=C", "A===", "=AAA", "AAAA=AAA", "AA*A", "AAA\n"}) {
        EXPECT_EQ(game::crypto::Base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
