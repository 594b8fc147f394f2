#pragma once
// The independent reference for the save cipher: libmcrypt's "rijndael-256", plus the
// record layout built by hand from OpenSSL's PBKDF2 and Base64, so that tests can produce
// and open records without going through our own code.
#include <mcrypt.h>
#include <openssl/evp.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace reference {

using Bytes = std::vector<std::uint8_t>;

// Runs libmcrypt's Rijndael-256 in `mode` ("ecb" or "cbc") over whole blocks.
inline Bytes Mcrypt(const char* mode, const Bytes& key, const Bytes& iv, Bytes data, bool encrypt) {
    MCRYPT td =
        mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>(mode), nullptr);
    if (td == MCRYPT_FAILED) throw std::runtime_error("libmcrypt has no rijndael-256");
    Bytes ivCopy = iv;
    if (mcrypt_generic_init(td, const_cast<std::uint8_t*>(key.data()), static_cast<int>(key.size()),
                            iv.empty() ? nullptr : ivCopy.data()) < 0) {
        mcrypt_module_close(td);
        throw std::runtime_error("libmcrypt init failed");
    }
    const int size = static_cast<int>(data.size());
    const int rc = encrypt ? mcrypt_generic(td, data.data(), size) : mdecrypt_generic(td, data.data(), size);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    if (rc != 0) throw std::runtime_error("libmcrypt failed");
    return data;
}

inline Bytes DeriveKey(const std::string& passPhrase, const Bytes& salt) {
    Bytes key(32);
    PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                           static_cast<int>(salt.size()), 1000, 32, key.data());
    return key;
}

inline std::string Base64(const Bytes& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                         bytes.data(), static_cast<int>(bytes.size()))));
    return text;
}

inline Bytes FromBase64(const std::string& text) {
    Bytes bytes(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) throw std::runtime_error("not Base64");
    const std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(n) - pad);
    return bytes;
}

// A record laid out as salt | vector | ciphertext of `padded`, which the caller has already
// padded (or deliberately mis-padded) to whole blocks.
inline std::string SealPadded(const Bytes& padded, const std::string& passPhrase, const Bytes& salt,
                              const Bytes& iv) {
    Bytes record = salt;
    record.insert(record.end(), iv.begin(), iv.end());
    const Bytes cipher = Mcrypt("cbc", DeriveKey(passPhrase, salt), iv, padded, true);
    record.insert(record.end(), cipher.begin(), cipher.end());
    return Base64(record);
}

inline Bytes Pkcs7(const std::string& plain) {
    Bytes padded(plain.begin(), plain.end());
    const std::size_t pad = 32 - plain.size() % 32;
    padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
    return padded;
}

// Opens a record with libmcrypt; returns the plain text with its padding removed.
inline std::string Open(const std::string& text, const std::string& passPhrase) {
    const Bytes record = FromBase64(text);
    const Bytes salt(record.begin(), record.begin() + 32);
    const Bytes iv(record.begin() + 32, record.begin() + 64);
    const Bytes plain =
        Mcrypt("cbc", DeriveKey(passPhrase, salt), iv, Bytes(record.begin() + 64, record.end()), false);
    return std::string(plain.begin(), plain.end() - plain.back());
}

inline Bytes Sequence(std::uint8_t first, std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

}  // namespace reference
