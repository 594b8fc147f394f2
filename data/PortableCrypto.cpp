/*
 * Builds each primitive on the one below it: SHA-1 compresses 64-byte blocks into five words, HMAC
 * runs two hashes that have already taken in the key, and PBKDF2 chains HMAC results into the
 * caller's span. A Sha1 takes any number of Update calls and then one Final, which pads through
 * Update itself. The Base64 pair stands apart from the hashing and shares only its alphabet.
 * Nothing is kept between calls outside the objects themselves.
 */
#include "data/PortableCrypto.h"

#include <algorithm>
#include <cstring>

namespace game::crypto {
namespace {

// `n` must lie between 1 and 31, as a shift by 32 is undefined; the calls here use 1, 5 and 30.
constexpr std::uint32_t Rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// HMAC's two keyed hashes, each with its padded key already absorbed, so that each of PBKDF2's
// rounds costs two compressions of its own.
struct KeyedSha1 {
    Sha1 inner;
    Sha1 outer;

    explicit KeyedSha1(std::span<const std::uint8_t> key) {
        std::array<std::uint8_t, Sha1::BlockSize> block{};
        // A key longer than 64 bytes is replaced by its 20-byte digest; a shorter one is followed
        // by the zeros already in `block`. A key of exactly 64 bytes is used as it is.
        if (key.size() > Sha1::BlockSize) {
            const Sha1Digest digest = Sha1::Of(key);
            std::copy(digest.begin(), digest.end(), block.begin());
        } else {
            std::copy(key.begin(), key.end(), block.begin());
        }
        std::array<std::uint8_t, Sha1::BlockSize> pad{};
        for (std::size_t i = 0; i < pad.size(); ++i)
            pad[i] = block[i] ^ 0x36;
        inner.Update(pad);
        for (std::size_t i = 0; i < pad.size(); ++i)
            pad[i] = block[i] ^ 0x5c;
        outer.Update(pad);
    }

    // Works on copies of both hashes, so the keyed states stay untouched and one object can serve
    // any number of messages.
    Sha1Digest Mac(std::span<const std::uint8_t> message) const {
        Sha1 first = inner;
        first.Update(message);
        const Sha1Digest innerDigest = first.Final();
        Sha1 second = outer;
        second.Update(innerDigest);
        return second.Final();
    }
};

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Answers -1 for anything outside the alphabet, "=" included, so padding has to be handled by the
// caller.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Sha1::Sha1() : _state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0} {}

void Sha1::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 80> w;
    for (int t = 0; t < 16; ++t) {
        // Words are assembled high byte first by shifting, which gives the same result whatever
        // the machine's byte order.
        w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16 |
               std::uint32_t{block[4 * t + 2]} << 8 | std::uint32_t{block[4 * t + 3]};
    }
    for (int t = 16; t < 80; ++t)
        w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    // These are copies: `_state` must keep its old values until the rounds are done, because the
    // results are added to it at the end.
    auto [a, b, c, d, e] = _state;
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t next = Rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = next;
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
}

void Sha1::Update(std::span<const std::uint8_t> data) {
    if (data.empty()) return;  // which may have no storage at all, not even for memcpy
    _length += data.size();
    // Tops up a block left unfinished by an earlier call. With 40 bytes pending and 100 arriving,
    // 24 complete the block, 64 are compressed straight from the input and 12 are left pending.
    if (_pendingSize > 0) {
        const std::size_t take = std::min(BlockSize - _pendingSize, data.size());
        std::memcpy(_pending.data() + _pendingSize, data.data(), take);
        _pendingSize += take;
        data = data.subspan(take);
        if (_pendingSize < BlockSize) return;
        Compress(_pending.data());
        _pendingSize = 0;
    }
    for (; data.size() >= BlockSize; data = data.subspan(BlockSize))
        Compress(data.data());
    // Fewer than 64 bytes remain here, so they fit, and `_pendingSize` is below BlockSize whenever
    // Update returns.
    std::memcpy(_pending.data(), data.data(), data.size());
    _pendingSize = data.size();
}

Sha1Digest Sha1::Final() {
    // Taken before the tail is fed, since Update adds the tail's own bytes to `_length`.
    const std::uint64_t bits = _length * 8;
    // A single 1 bit, zeros up to 8 bytes short of a block, then the length in bits.
    std::array<std::uint8_t, BlockSize + 8> tail{0x80};
    // This count includes the 0x80 byte. With 10 bytes pending it is 46, and the 8 length bytes
    // end the block at 64; with 60 pending the length no longer fits, so it is 60 and the tail
    // ends at 128. The longest tail, at 56 pending, is 72 bytes, just the array's size.
    const std::size_t zeros = (_pendingSize < 56 ? 56 : 120) - _pendingSize;
    for (int i = 0; i < 8; ++i)
        tail[zeros + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Update(std::span(tail).first(zeros + 8));
    Sha1Digest digest;
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<std::uint8_t>(_state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

Sha1Digest Sha1::Of(std::span<const std::uint8_t> data) {
    Sha1 hash;
    hash.Update(data);
    return hash.Final();
}

Sha1Digest HmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    return KeyedSha1(key).Mac(message);
}

void Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                    int iterations, std::span<std::uint8_t> key) {
    // The password is absorbed once here and reused for every round of every output block.
    const KeyedSha1 mac(password);
    std::vector<std::uint8_t> first(salt.begin(), salt.end());
    first.resize(salt.size() + 4);
    // Each pass yields up to 20 bytes, and the block number, counted from 1 and stored high byte
    // first after the salt, makes the passes differ. A 32-byte key takes 20 bytes from block 1 and
    // 12 from block 2.
    for (std::uint32_t index = 1; !key.empty(); ++index) {
        for (int i = 0; i < 4; ++i)
            first[salt.size() + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(index >> (24 - 8 * i));
        Sha1Digest u = mac.Mac(first);
        Sha1Digest block = u;
        // The first MAC above counts as round one, so 1000 iterations run this loop 999 times.
        for (int round = 1; round < iterations; ++round) {
            u = mac.Mac(u);
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] ^= u[i];
        }
        const std::size_t take = std::min(block.size(), key.size());
        std::copy_n(block.begin(), take, key.begin());
        key = key.subspan(take);
    }
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (count > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (count > 2) group |= bytes[i + 2];
        for (std::size_t sextet = 0; sextet < 4; ++sextet) {
            // A group of `count` bytes needs count + 1 symbols. The single byte 4D gives "T" and
            // "Q", then two "=".
            text.push_back(sextet <= count ? Alphabet[(group >> (18 - 6 * sextet)) & 0x3f] : '=');
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    // Empty text passes this test and decodes to an empty vector, which is distinct from nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding places count as zero bits so that the group still fills 24 bits. Only the
            // last group has them; an "=" anywhere else reaches SextetOf and is refused.
            const int sextet = j < symbols ? SextetOf(text[i + j]) : 0;
            if (sextet < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(sextet);
        }
        // 4, 3 or 2 symbols yield 3, 2 or 1 bytes.
        for (std::size_t j = 0; j + 1 < symbols; ++j)
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * j)));
    }
    return bytes;
}

}  // namespace game::crypto
