#pragma once
// HostOptions: the command line of the app's executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

struct HostOptions {
    bool headless = false;
    bool help = false;
    std::filesystem::path dataDir;  // empty: the user's data directory under gunsim
    std::optional<std::filesystem::path> script;
    std::optional<double> seconds;  // stop after this much simulated time
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0;

    // Throws std::invalid_argument naming the word that is wrong.
    static HostOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace hosts
