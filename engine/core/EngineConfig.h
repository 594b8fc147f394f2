#pragma once
// EngineConfig: what a host tells the engine when it makes it. Kept apart from Engine.h so
// that the code that only runs inside a frame does not compile <filesystem>.
#include <filesystem>

namespace engine {

struct EngineConfig {
    // Where the settings store and other files of the app live; empty keeps the store in memory.
    std::filesystem::path dataDir;
};

}  // namespace engine
