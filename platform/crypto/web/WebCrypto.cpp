// The browser's cryptography under the save record (see CryptoBackend.h): PortableCrypto, with
// randomness from crypto.getRandomValues.
#include <emscripten.h>

#include "data/CryptoBackend.h"
#include "data/PortableCrypto.h"
#include "data/Security.h"

// crypto.getRandomValues fills at most 65,536 bytes a call. Answers 0 when it is missing.
// clang-format off
EM_JS(int, gunsim_get_random_values, (std::uint8_t * bytes, int count), {
    if (typeof crypto == "undefined" || !crypto.getRandomValues) return 0;
    for (let done = 0; done < count; done += 65536) {
        crypto.getRandomValues(HEAPU8.subarray(bytes + done, bytes + Math.min(count, done + 65536)));
    }
    return 1;
});
// clang-format on

namespace game::crypto {

void DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
               std::span<std::uint8_t> key) {
    Pbkdf2HmacSha1(std::span(reinterpret_cast<const std::uint8_t*>(passPhrase.data()), passPhrase.size()),
                   salt, iterations, key);
}

void FillRandom(std::span<std::uint8_t> bytes) {
    if (gunsim_get_random_values(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw Security::Error("the random source failed");
    }
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    return Base64Encode(bytes);
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    auto bytes = Base64Decode(text);
    if (!bytes) throw Security::Error("the record is not Base64");
    return std::move(*bytes);
}

}  // namespace game::crypto
