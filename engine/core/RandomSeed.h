#pragma once
// RandomSeed: a seed for a random source, from the system's entropy. On Linux it is one
// getentropy call; std::random_device probes the processor for its own instructions each time
// it is made, which costs more than the read itself when a program starts.
#include <cstdint>

namespace engine {

std::uint32_t RandomSeed();

}  // namespace engine
