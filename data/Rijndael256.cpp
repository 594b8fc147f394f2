#include "data/Rijndael256.h"

namespace game {
namespace {

using Byte = std::uint8_t;
using State = Rijndael256::Block;  // byte (row r, column c) sits at r + 4 * c
constexpr int Columns = 8;

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr Byte xtime(Byte b) {
    return static_cast<Byte>((b << 1) ^ ((b & 0x80) ? 0x1b : 0));
}

constexpr Byte mul(Byte a, Byte b) {
    Byte product = 0;
    for (; b != 0; b >>= 1, a = xtime(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

constexpr Byte rotl(Byte b, int n) {
    return static_cast<Byte>((b << n) | (b >> (8 - n)));
}

// The S-box is built from its definition (inverse in GF(2^8), then the affine map) rather
// than typed in, so there is no table to mistype. The inverses come from walking the powers of
// the generator 3: the inverse of 3^k is 3^(255-k). That is 255 steps, few enough for every
// compiler's constant-evaluation limit.
constexpr std::array<Byte, 256> MakeSBox() {
    std::array<Byte, 256> power{};  // power[k] = 3^k
    Byte p = 1;
    for (int k = 0; k < 255; ++k) {
        power[k] = p;
        p = mul(p, 3);
    }
    std::array<Byte, 256> inverses{};  // inverses[0] stays 0
    for (int k = 0; k < 255; ++k)
        inverses[power[k]] = power[(255 - k) % 255];
    std::array<Byte, 256> box{};
    for (int i = 0; i < 256; ++i) {
        const Byte inverse = inverses[i];
        box[i] = inverse ^ rotl(inverse, 1) ^ rotl(inverse, 2) ^ rotl(inverse, 3) ^ rotl(inverse, 4) ^ 0x63;
    }
    return box;
}

constexpr std::array<Byte, 256> MakeInverse(const std::array<Byte, 256>& box) {
    std::array<Byte, 256> inverse{};
    for (int i = 0; i < 256; ++i)
        inverse[box[i]] = static_cast<Byte>(i);
    return inverse;
}

constexpr std::array<Byte, 256> SBox = MakeSBox();
constexpr std::array<Byte, 256> InvSBox = MakeInverse(SBox);
static_assert(SBox[0x00] == 0x63 && SBox[0x01] == 0x7c && SBox[0x53] == 0xed && SBox[0xff] == 0x16);
static_assert(InvSBox[0x63] == 0x00 && InvSBox[0x16] == 0xff);

// How far each row moves left with a 256-bit block.
constexpr std::array<int, 4> RowShift = {0, 1, 3, 4};

void AddRoundKey(State& s, const Byte* roundKey) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] ^= roundKey[i];
}

void Substitute(State& s, const std::array<Byte, 256>& box) {
    for (Byte& b : s)
        b = box[b];
}

void ShiftRows(State& s, bool inverse) {
    const State before = s;
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const int moved = (c + RowShift[r]) % Columns;
            if (inverse) {
                s[r + 4 * moved] = before[r + 4 * c];
            } else {
                s[r + 4 * c] = before[r + 4 * moved];
            }
        }
    }
}

// Multiplies every column by the circulant matrix whose first row is `m`.
void MixColumns(State& s, const std::array<Byte, 4>& m) {
    for (int c = 0; c < Columns; ++c) {
        Byte* col = &s[4 * c];
        const std::array<Byte, 4> a = {col[0], col[1], col[2], col[3]};
        for (int r = 0; r < 4; ++r) {
            col[r] = mul(a[r], m[0]) ^ mul(a[(r + 1) % 4], m[1]) ^ mul(a[(r + 2) % 4], m[2]) ^
                     mul(a[(r + 3) % 4], m[3]);
        }
    }
}

constexpr std::array<Byte, 4> Mix = {2, 3, 1, 1};
constexpr std::array<Byte, 4> InvMix = {14, 11, 13, 9};

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key) {
    constexpr int keyWords = KeySize / 4;
    for (std::size_t i = 0; i < KeySize; ++i)
        _roundKeys[i] = key[i];
    Byte rcon = 1;
    for (std::size_t w = keyWords; w < _roundKeys.size() / 4; ++w) {
        std::array<Byte, 4> t = {_roundKeys[4 * w - 4], _roundKeys[4 * w - 3], _roundKeys[4 * w - 2],
                                 _roundKeys[4 * w - 1]};
        if (w % keyWords == 0) {
            t = {static_cast<Byte>(SBox[t[1]] ^ rcon), SBox[t[2]], SBox[t[3]], SBox[t[0]]};
            rcon = xtime(rcon);
        } else if (w % keyWords == 4) {
            for (Byte& b : t)
                b = SBox[b];
        }
        for (int i = 0; i < 4; ++i)
            _roundKeys[4 * w + i] = _roundKeys[4 * (w - keyWords) + i] ^ t[i];
    }
}

Rijndael256::Block Rijndael256::EncryptBlock(const Block& plain) const {
    State s = plain;
    AddRoundKey(s, &_roundKeys[0]);
    for (int round = 1; round <= Rounds; ++round) {
        Substitute(s, SBox);
        ShiftRows(s, false);
        if (round != Rounds) MixColumns(s, Mix);
        AddRoundKey(s, &_roundKeys[BlockSize * round]);
    }
    return s;
}

Rijndael256::Block Rijndael256::DecryptBlock(const Block& cipher) const {
    State s = cipher;
    AddRoundKey(s, &_roundKeys[BlockSize * Rounds]);
    for (int round = Rounds - 1; round >= 0; --round) {
        ShiftRows(s, true);
        Substitute(s, InvSBox);
        AddRoundKey(s, &_roundKeys[BlockSize * round]);
        if (round != 0) MixColumns(s, InvMix);
    }
    return s;
}

}  // namespace game
