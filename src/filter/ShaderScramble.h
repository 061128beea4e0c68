// The scrambling scheme of the stored fragment programs, shared by the
// library (unscrambling at run time) and by the build tool that stores the
// texts.  A text is worked through in 64-byte blocks and a tail; each byte is
// mixed with the key byte of its position and its block number, then rotated.
// The 64-byte key is derived at run time from a few seeds, so it never stands
// whole in the binary.
#ifndef OLPO_FILTER_SHADER_SCRAMBLE_H
#define OLPO_FILTER_SHADER_SCRAMBLE_H

#include <cstdint>

namespace shader_scramble {

constexpr int kBlockSize = 64;

// Fills key[0..63].
inline void BuildKey(uint8_t* key) {
    uint32_t state = 0x2C1B3C6Du ^ (0x1F123BB5u << 3);
    const uint32_t stir[4] = {0x9E3779B9u, 0x7F4A7C15u, 0x94D049BBu, 0xBF58476Du};
    for (int i = 0; i < kBlockSize; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        state += stir[i & 3];
        key[i] = static_cast<uint8_t>((state >> 11) ^ (state >> 24));
    }
}

inline uint8_t Mask(const uint8_t* key, int block, int position) {
    return static_cast<uint8_t>(key[position] ^ static_cast<uint8_t>(block * 0x9D + position * 0x3B + 0x5A));
}

inline int Rotation(int position) { return position % 7 + 1; }

inline uint8_t ScrambleByte(const uint8_t* key, int block, int position, uint8_t plain) {
    const uint8_t mixed = static_cast<uint8_t>(plain ^ Mask(key, block, position));
    const int r = Rotation(position);
    return static_cast<uint8_t>((mixed << r) | (mixed >> (8 - r)));
}

inline uint8_t UnscrambleByte(const uint8_t* key, int block, int position, uint8_t stored) {
    const int r = Rotation(position);
    const uint8_t mixed = static_cast<uint8_t>((stored >> r) | (stored << (8 - r)));
    return static_cast<uint8_t>(mixed ^ Mask(key, block, position));
}

}  // namespace shader_scramble

#endif  // OLPO_FILTER_SHADER_SCRAMBLE_H
