/*
 * Checks the encryption of save records against an independent cipher, one direction at a time,
 * and then the record's lengths, its fresh randomness and its error messages. A record is the
 * Base64 of a 32-byte salt, a 32-byte vector and the text encrypted in padded 32-byte blocks.
 * Decrypt reports a bad record by throwing Security::Error, whose message tells which check
 * failed.
 */
#include "data/Security.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/data/McryptReference.h"

namespace {

using game::Security;
using reference::Bytes;

const std::string Phrase = "plovert";

TEST(Security, RecordsOpenWithTheIndependentCipherAndBack) {
    // The last text has 6 characters but 9 bytes, so its padding must be counted in bytes: 23, not
    // 26.
    const std::string plains[] = {
        "",
        R"({"unlockedGunList":[]})",
        R"({"unlockedGunList":["special_4"]})",
        std::string(32, 'x'),  // a whole block of text still gets a whole block of padding
        "caf\xc3\xa9 \xe2\x9c\x93",
    };
    for (const std::string& plain : plains) {
        EXPECT_EQ(reference::Open(Security::Encrypt(plain, Phrase), Phrase), plain);
        const std::string sealed = reference::SealPadded(
            reference::Pkcs7(plain), Phrase, reference::Sequence(7, 32), reference::Sequence(99, 32));
        EXPECT_EQ(Security::Decrypt(sealed, Phrase), plain);
    }
}

TEST(Security, RecordLengthsFollowTheLayout) {
    struct Case {
        std::string json;
        std::size_t bytes, base64;
    };
    // The first JSON has 22 bytes and pads to 32; with the 64 of salt and vector that is 96, or
    // 128 characters. The second has 33, pads to 64 and gives 128 bytes: 43 groups of three, or
    // 172 characters.
    const Case cases[] = {
        {R"({"unlockedGunList":[]})", 96, 128},
        {R"({"unlockedGunList":["special_4"]})", 128, 172},
    };
    for (const Case& c : cases) {
        const std::string text = Security::Encrypt(c.json, Phrase);
        EXPECT_EQ(text.size(), c.base64);
        EXPECT_EQ(reference::FromBase64(text).size(), c.bytes);
    }
}

TEST(Security, EverySaveUsesFreshSaltAndVectorAndAlwaysDecrypts) {
    const std::string json = R"({"unlockedGunList":["special_1"]})";
    std::set<std::string> headers;
    for (int i = 0; i < 40; ++i) {
        const std::string text = Security::Encrypt(json, Phrase);
        // 85 characters carry 510 of the 512 bits of salt and vector; the 86th would already mix
        // in bits of the encrypted text.
        headers.insert(text.substr(0, 85));  // Base64 of salt and vector only
        ASSERT_EQ(Security::Decrypt(text, Phrase), json);
        ASSERT_EQ(reference::Open(text, Phrase), json);
    }
    EXPECT_EQ(headers.size(), 40u);
}

TEST(Security, DecryptSaysWhatIsWrong) {
    const Bytes salt = reference::Sequence(1, 32);
    const Bytes iv = reference::Sequence(50, 32);
    // Seals one block that ends in the given bytes without adding padding, so length and
    // encryption are right and only the padding is wrong. The tail must not exceed 32 bytes, or
    // the subtraction wraps.
    const auto sealedWithLastBytes = [&](Bytes tail) {
        Bytes padded(32 - tail.size(), 'a');
        padded.insert(padded.end(), tail.begin(), tail.end());
        return reference::SealPadded(padded, Phrase, salt, iv);
    };
    const std::string good = reference::SealPadded(reference::Pkcs7("{}"), Phrase, salt, iv);
    struct Case {
        std::string record, passPhrase, message;
    };
    // A padding count must lie in 1 to 32, which rules out 0 and 33, and each padding byte must
    // repeat it, which rules out 'b' before a 2. The fixed salt and vector make the wrong phrase
    // give the same garbage on each run, so it cannot pass as padding by chance.
    const Case cases[] = {
        {"not base64!", Phrase, "not Base64"},
        {"QUJD=A==", Phrase, "not Base64"},
        {"QUJ", Phrase, "not Base64"},
        {"", Phrase, "wrong length"},
        {reference::Base64(Bytes(64, 1)), Phrase, "wrong length"},
        {reference::Base64(Bytes(64 + 31, 1)), Phrase, "wrong length"},
        {sealedWithLastBytes({0}), Phrase, "bad padding"},
        {sealedWithLastBytes({33}), Phrase, "bad padding"},
        {sealedWithLastBytes({'b', 2}), Phrase, "bad padding"},
        {good, "plover", "bad padding or wrong pass phrase"},
    };
    for (const Case& c : cases) {
        try {
            Security::Decrypt(c.record, c.passPhrase);
            ADD_FAILURE() << "accepted " << c.record;
        } catch (const Security::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Security::Decrypt(good, Phrase), "{}");
}

TEST(Security, LineBreaksInTheTextAreSkipped) {
    const std::string json = R"({"unlockedGunList":[]})";
    std::string text = Security::Encrypt(json, Phrase);
    // The breaks bring 128 characters to 131, no multiple of four, so they must not count towards
    // the text's length.
    text.insert(64, "\r\n");
    EXPECT_EQ(Security::Decrypt(text + "\n", Phrase), json);
}

}  // namespace
