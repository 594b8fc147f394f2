/*
 * Reads the seed with getentropy on Linux; other platforms, or a failed read there, fall through
 * to std::random_device.
 */
#include "engine/core/RandomSeed.h"

#include <random>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace engine {

std::uint32_t RandomSeed() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::uint32_t seed = 0;
    if (::getentropy(&seed, sizeof seed) == 0) return seed;
#endif
    return std::random_device{}();
}

}  // namespace engine
