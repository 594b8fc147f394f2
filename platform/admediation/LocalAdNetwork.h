#pragma once
// LocalAdNetwork: the house-ad network that the local ad SDKs share. It decides by the
// configuration whether a load fills and whether a showing fails (with a random source that a
// test can seed), hands out each format's house ads in turn, and runs delayed steps on the
// engine clock.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/core/RandomSeed.h"
#include "platform/admediation/LocalAdNetworkConfig.h"

namespace platform {

class LocalAdNetwork {
  public:
    explicit LocalAdNetwork(LocalAdNetworkConfig config, std::uint32_t seed = engine::RandomSeed());

    const LocalAdNetworkConfig& config() const { return _config; }
    // True when the unit is configured with this format ("interstitial", "native"...).
    bool Serves(const std::string& adUnitId, const std::string& format) const;
    // Whether a load fills. Without a network connection nothing does, as with a real network.
    bool Fills(const LocalAdFormat& format);
    // Whether the device reaches a network.
    static bool Online();
    // Every load fills (true) or none does (false) whatever the configuration says, until
    // cleared with nullopt; scripted sessions switch the network's fill this way.
    void SetFillOverride(std::optional<bool> fill) { _fillOverride = fill; }
    bool FailsToDisplay(const LocalAdFormat& format);
    // The format's next house ad, or nullptr when it has none.
    const LocalAdCreative* NextCreative(const LocalAdFormat& format);

    // Runs `step` on the main loop after this much unscaled engine time (at least one frame).
    static void After(double milliseconds, std::function<void()> step);

  private:
    bool Chance(double probability);

    LocalAdNetworkConfig _config;
    std::mt19937 _random;
    std::optional<bool> _fillOverride;
    std::map<const LocalAdFormat*, std::size_t> _nextCreative;
};

}  // namespace platform
